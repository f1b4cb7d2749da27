/*
 * Reads skill levels, bonuses and prices out of the `fingure` record and applies an upgrade to it.
 * The readers turn a missing or damaged entry into 0, an empty text or nothing, so callers need no
 * checks of their own. Only upgradeSkill writes: it runs its refusals first, then takes the coins,
 * then raises the level.
 */
#include "game/menus/figure/Skills.hpp"

#include <algorithm>
#include <cmath>

#include "game/shell/Scenes.hpp"
#include "game/shell/Wallet.hpp"

namespace game::figure {

namespace {

const engine::Value& character(const engine::Value& fingure, int k) { return fingure.get("player").get(k); }

// A whole number from a record entry, or nothing.
std::optional<int> wholeNumber(const engine::Value& v) {
  if (!v.isNumber()) return std::nullopt;
  const double n = v.asNumber();
  // The 1e9 limit keeps the cast below within int's range: 3.5, an infinity and 2e9 give nothing.
  if (!std::isfinite(n) || n != std::floor(n) || std::fabs(n) > 1e9) return std::nullopt;
  return static_cast<int>(n);
}

}  // namespace

bool isOwned(const engine::Value& fingure, int k) { return character(fingure, k).get("isPay").truthy(); }

int skillLevel(const engine::Value& fingure, int k, int skill) {
  const std::optional<int> level = wholeNumber(character(fingure, k).get("skill").get(skill));
  // A stored 12 reads as 10, while -3 or 2.5 reads as 0.
  return level && *level > 0 ? std::min(*level, kMaxSkillLevel) : 0;
}

double skillBonus(const engine::Value& fingure, int k, int skill) {
  const engine::Value& bonus = character(fingure, k).get("equipment").get(skill);
  return bonus.isNumber() && std::isfinite(bonus.asNumber()) ? bonus.asNumber() : 0;
}

std::string bonusText(const engine::Value& fingure, int k, int skill) {
  const engine::Value& words = fingure.get("skill").get(skill);
  auto text = [](const engine::Value& v) { return v.isText() ? v.asText() : std::string(); };
  return text(words.get("equipment")) + engine::formatNumber(skillBonus(fingure, k, skill)) +
         text(words.get("equipment1"));
}

double skillRowHeight(const engine::Value& fingure, int k, int skill) {
  // Compared with 0 rather than tested for above 0, because a negative bonus has a line to show
  // too.
  return skillBonus(fingure, k, skill) != 0 ? kBonusRowHeight : kPlainRowHeight;
}

std::optional<double> nextLevelPrice(const engine::Value& fingure, int skill, int level) {
  if (level < 0 || level >= kMaxSkillLevel) return std::nullopt;
  // The list is indexed by the level being bought: at level 3 the entry at 4 is read.
  const engine::Value& price = fingure.get("skill").get(skill).get("skill_money").get(level + 1);
  if (!price.isNumber() || !std::isfinite(price.asNumber()) || price.asNumber() < 0) return std::nullopt;
  return price.asNumber();
}

Upgrade upgradeSkill(engine::Value& game, engine::Value& fingure, int k, int skill, bool owned) {
  const int level = skillLevel(fingure, k, skill);
  if (level >= kMaxSkillLevel) return Upgrade::Full;
  if (!owned) return Upgrade::Locked;
  const std::optional<double> price = nextLevelPrice(fingure, skill, level);
  // Checked before spending, so that coins are not taken when there is no skill table to write the
  // new level to.
  if (!price || !character(fingure, k).get("skill").isTable()) return Upgrade::NoPrice;
  // Spending is both the last test and the payment, so the level may rise only after it succeeds.
  if (!Wallet(game.at("data")).spend(*price)) return Upgrade::TooFewCoins;
  fingure.at("player").at(k).at("skill").set(skill, level + 1);
  return Upgrade::Bought;
}

Back backTarget(const std::string& previousScene) {
  if (previousScene == Scenes::SceneGameOver) return Back::Results;
  if (previousScene == Scenes::SceneChallengeOver) return Back::ChallengeResult;
  return Back::Welcome;
}

std::optional<int> currentCharacter(const engine::Value& game) {
  const std::optional<int> k = wholeNumber(game.get("data").get("player"));
  if (!k || *k < 1 || *k > kCharacterCount) return std::nullopt;
  return k;
}

}  // namespace game::figure
