#include "game/menus/ChallengeTerms.hpp"

#include <cmath>

namespace game {
namespace {

constexpr int kStake = 1, kDistance = 2, kPayout = 3, kOdds = 4;

double entry(const engine::Value& list, int position) {
  const engine::Value& v = list.get(position);
  if (v.isText()) {
    double n = 0;
    return engine::readsAsNumber(v.asText(), &n) && std::isfinite(n) ? n : 0;
  }
  const double n = v.asNumber(0);
  return std::isfinite(n) ? n : 0;
}

}  // namespace

double challengePayout(double stake, double distance) {
  // Both amounts are multiples of 100, so either sum is a whole number; rounding only drops the
  // binary noise of 0.8, 1.1, 0.6 and 0.9.
  const double payout = distance > 5 * stake ? 0.8 * distance + 1.1 * stake : 0.6 * distance + 0.9 * stake;
  return std::round(payout);
}

double challengeOdds(double payout, double stake) {
  if (stake <= 0) return 0;
  // payout x 100 / stake is a quotient of whole numbers, exact whenever it is whole.
  return std::floor(payout * 100 / stake) / 100;
}

ChallengeTerms ChallengeTerms::make(double stake, double distance) {
  ChallengeTerms t;
  t.stake = stake;
  t.distance = distance;
  t.payout = challengePayout(stake, distance);
  t.odds = challengeOdds(t.payout, stake);
  return t;
}

ChallengeTerms ChallengeTerms::fromValue(const engine::Value& list) {
  ChallengeTerms t;
  if (!list.isTable()) return t;
  t.stake = entry(list, kStake);
  t.distance = entry(list, kDistance);
  t.payout = entry(list, kPayout);
  t.odds = entry(list, kOdds);
  return t;
}

engine::Value ChallengeTerms::toValue() const { return engine::Value::array({stake, distance, payout, odds}); }

}  // namespace game
