#pragma once
// Which day of the daily-reward ladder a launch offers, from the last claim's day and the time
// since the start of that claim's day.
#include <cstdint>
#include <optional>

#include "engine/storage/Value.hpp"

namespace game {

/// The ladder's last day; every further consecutive day offers it again.
inline constexpr int kLadderDays = 8;
inline constexpr int64_t kDaySeconds = 86400;

struct DayDecision {
  /// The ladder day the tiles show (1 to 8; the claimed one when nothing is claimable).
  int ladderDay = 1;
  /// The day can be claimed now.
  bool claimable = false;
  /// What `dayNum` becomes in memory (7 after day 8, so day 8 repeats; 0 when the ladder starts
  /// again); nothing when it stays.
  std::optional<int> newDayNum;
};

/// The decision, tested in this order: no claim yet (dayNum 0): day 1; a day or more but less than
/// two since the claim's day began: the next day (at most 8); two days or more: day 1 again;
/// otherwise (also a negative time) the claimed day, not claimable.
DayDecision decideDay(int dayNum, int64_t elapsedSeconds);

/// `dayNum` as saved: a whole number from 0 to 8. Anything else (a damaged or edited record)
/// counts as 0, so the ladder starts again rather than offering a day it does not have.
int savedDayNum(const engine::Value& dayNum);

/// Real seconds from a stored `dayTime` (network scale) to a real moment (epoch seconds). The
/// scale's months all have 31 days; counting in real time keeps 30 April to 1 May one day apart.
int64_t realSecondsSince(int64_t dayTime, int64_t realNow);

}  // namespace game
