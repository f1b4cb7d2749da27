#pragma once
// The challenge terms `odds`: what the player stakes, how far they promise to fly, what a win
// pays and the odds shown for it. The set-up makes them once, when play is pressed; the router
// carries them into the run and on to the challenge result as a list of four numbers.
#include "engine/storage/Value.hpp"

namespace game {

struct ChallengeTerms {
  /// Coins staked: a positive multiple of 100, at most the balance when it was set.
  double stake = 0;
  /// The target in metres: a positive multiple of 100.
  double distance = 0;
  /// Coins paid when the target is reached.
  double payout = 0;
  /// Payout per staked coin, cut to two decimals; shown only.
  double odds = 0;

  /// Terms for a stake and a distance, with their payout and odds.
  static ChallengeTerms make(double stake, double distance);
  /// Reads the list {stake, distance, payout, odds}; a missing or odd entry reads as 0.
  static ChallengeTerms fromValue(const engine::Value& list);
  /// The list {stake, distance, payout, odds} the router carries.
  engine::Value toValue() const;
  /// A run of `metres` reached the target (an equal distance wins).
  bool wonBy(double metres) const { return metres >= distance; }
};

/// Far targets for a small stake pay better: 0.8 x distance + 1.1 x stake when the distance is
/// more than five times the stake, otherwise 0.6 x distance + 0.9 x stake.
double challengePayout(double stake, double distance);
/// floor(payout / stake x 100) / 100; 0 for no stake.
double challengeOdds(double payout, double stake);

}  // namespace game
