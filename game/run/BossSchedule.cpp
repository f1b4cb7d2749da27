#include "game/run/BossSchedule.hpp"

namespace game::run {

namespace {
// floor(a / b) for a positive b, also for negative a.
int64_t floorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
}  // namespace

ScheduleStep scheduleStep(int64_t m, int64_t first, int64_t interval, int nextIndex, bool blocked) {
  ScheduleStep step;
  step.nextIndex = nextIndex;
  if (m > first) {
    const int64_t passed = floorDiv(m - first, interval);
    step.fires = passed == nextIndex && !blocked;
    // The index follows the count whether or not the point was taken.
    step.nextIndex = static_cast<int>(passed + 1);
  } else {
    // Up to the first point only the exact count takes it (floor(m / first) is 1 only there).
    step.fires = floorDiv(m, first) == nextIndex && !blocked;
  }
  return step;
}

}  // namespace game::run
