/*
 * Turns a saved claim day and the seconds passed since into the ladder day on offer, without
 * keeping state or reading a clock.
 */
#include "game/menus/dialyreward/DayDecision.hpp"

#include <cmath>

#include "game/menus/dialyreward/NetworkScale.hpp"

namespace game {

DayDecision decideDay(int dayNum, int64_t elapsed) {
  DayDecision d;
  if (dayNum == 0) {
    d.ladderDay = 1;
    d.claimable = true;
  } else if (elapsed >= kDaySeconds && elapsed < 2 * kDaySeconds) {
    d.claimable = true;
    d.ladderDay = dayNum + 1;
    // dayNum 7 gives 8 and leaves newDayNum empty; dayNum 8 gives 9, which is cut to 8.
    if (d.ladderDay > kLadderDays) {
      d.ladderDay = kLadderDays;
      d.newDayNum = kLadderDays - 1;
    }
  } else if (elapsed >= 2 * kDaySeconds) {
    d.ladderDay = 1;
    d.claimable = true;
    d.newDayNum = 0;
  } else {
    d.ladderDay = dayNum;
    d.claimable = false;
  }
  return d;
}

int savedDayNum(const engine::Value& dayNum) {
  if (!dayNum.isNumber()) return 0;
  const double n = dayNum.asNumber();
  // NaN fails the floor comparison and infinity the range, so the cast only sees 0 to 8.
  if (n != std::floor(n) || n < 0 || n > kLadderDays) return 0;
  return static_cast<int>(n);
}

int64_t realSecondsSince(int64_t dayTime, int64_t realNow) { return realNow - epochOfNetworkScale(dayTime); }

}  // namespace game
