#pragma once
// The character screen's rules over the records: a character's skill levels and flat bonuses,
// the price of a skill's next level, buying it, and where the back button leads.
#include <optional>
#include <string>

#include "engine/storage/Value.hpp"

namespace game::figure {

constexpr int kCharacterCount = 10;
constexpr int kSkillCount = 9;
constexpr int kMaxSkillLevel = 10;
/// The height of a skill row with the character's bonus line, and without.
constexpr double kBonusRowHeight = 248;
constexpr double kPlainRowHeight = 190;

/// Whether character k (1 to 10) is owned (`isPay`).
bool isOwned(const engine::Value& fingure, int character);
/// Skill k's level (0 to 10) for a character; a missing or odd entry reads as 0.
int skillLevel(const engine::Value& fingure, int character, int skill);
/// The character's flat bonus for a skill (`equipment`); 0 means none.
double skillBonus(const engine::Value& fingure, int character, int skill);
/// The bonus line: the skill's `equipment` words, the value and its `equipment1` words.
std::string bonusText(const engine::Value& fingure, int character, int skill);
/// 248 with a bonus (negative ones too), 190 without.
double skillRowHeight(const engine::Value& fingure, int character, int skill);
/// The price of the level after `level` (`skill_money` at position level + 1); nothing when the
/// list holds no usable price there (level 10 has none).
std::optional<double> nextLevelPrice(const engine::Value& fingure, int skill, int level);

enum class Upgrade {
  /// The skill is at level 10 already: nothing happens.
  Full,
  /// The character is not owned: refused.
  Locked,
  /// The price is above the balance: nothing is bought.
  TooFewCoins,
  /// The records hold no usable price for the next level: nothing is bought.
  NoPrice,
  /// The level rose by one and the price left the balance.
  Bought,
};

/// `upgradeSkill` over the records: for an owned character below level 10 whose next level costs
/// at most `game.data.coin`, raises the level by one and takes the price from the coins; in
/// every other case both records stay as they were.
Upgrade upgradeSkill(engine::Value& game, engine::Value& fingure, int character, int skill, bool owned);

/// Where the back button leads, by the scene the screen was entered from.
enum class Back { Results, ChallengeResult, Welcome };
Back backTarget(const std::string& previousScene);

/// The current character `data.player` when it names one of the ten, else nothing.
std::optional<int> currentCharacter(const engine::Value& game);

}  // namespace game::figure
