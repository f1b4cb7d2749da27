#pragma once
// The character attributes of one run (`playerType`): how long each power-up lasts, how much
// ammunition the aircraft carries, how often a coin is gold, how fast the distance counts and
// what a revive and a head-start dash cost. Computed once at every run start from the character
// record `Fingure` and never changed during the run.
#include <string>

#include "engine/storage/Value.hpp"

namespace game::run {

struct PlayerType {
  double magnet = 0;              ///< magnet duration, seconds
  double double_ = 0;             ///< double-coins duration, seconds (`double`)
  double shield = 0;              ///< shield duration, seconds
  double showTime = 0;            ///< speed-up duration, seconds
  double recover_adv = 0;         ///< ammunition at the start and its cap, shots
  double gold = 0;                ///< chance that a random coin is gold, percent
  double revive = 1;              ///< factor of the revive price
  double reviveequipment = 0;     ///< addend of the revive price, coins
  double fast = 1;                ///< factor of the metres counted per 100 px flown
  double fastequipment = 0;       ///< addend to the distance before it is counted, px
  double headstart = 1;           ///< factor of the head-start dash price
  double headstartequipment = 0;  ///< addend of the head-start dash price, coins

  /// `type`: the attributes of the current character, which is always `player` of the game
  /// record's `data` (whatever number a caller has at hand). `fingure` is the character record.
  /// When the character or one of its numbers is missing, the missing numbers count as 0 and
  /// *problem (when given) says what was missing, so the caller can log it.
  static PlayerType type(const engine::Value& fingure, const engine::Value& game, std::string* problem = nullptr);

  /// The attributes of character `figure` (1 to 10), with the same rules.
  static PlayerType ofCharacter(const engine::Value& fingure, int figure, std::string* problem = nullptr);
};

}  // namespace game::run
