#pragma once
// When bosses and their previews come: a boss every 700 metres from 500 metres on, each announced
// by a silhouette 300 metres earlier. The first point of each is taken only on a frame whose metre
// count is exactly on it, each later one on the first frame that has passed it. A point that finds
// the way blocked (a boss already due or on, a silhouette still crossing, a dash under way) is
// skipped, not deferred; so a dash skips every point it carries the count over.
#include <cstdint>

namespace game::run {

struct BossTimes {
  static constexpr int64_t kFirstBoss = 500;
  static constexpr int64_t kInterval = 700;
  static constexpr int64_t kFirstPreview = 200;
  /// The silhouette's crossing, the first one and every later one, in ms.
  static constexpr double kFirstCrossingMs = 18000;
  static constexpr double kCrossingMs = 20000;
};

struct ScheduleStep {
  /// The point is taken on this frame.
  bool fires = false;
  /// The index of the next point to wait for.
  int nextIndex = 1;
};

/// One frame of a schedule whose points lie at first, first + interval, first + 2 × interval …,
/// at metre count `m`, waiting for point `nextIndex` (1 first). `blocked`: the point, if due now,
/// cannot be taken.
ScheduleStep scheduleStep(int64_t m, int64_t first, int64_t interval, int nextIndex, bool blocked);

/// The boss schedule's frame: a boss becomes due unless one is due or on, or a dash is under way.
inline ScheduleStep bossStep(int64_t m, int nextBossIndex, bool bossDueOrOn, bool dashing) {
  return scheduleStep(m, BossTimes::kFirstBoss, BossTimes::kInterval, nextBossIndex, bossDueOrOn || dashing);
}

/// The preview schedule's frame: a silhouette starts unless one is crossing or a dash is under way.
inline ScheduleStep previewStep(int64_t m, int nextPreviewIndex, bool showing, bool dashing) {
  return scheduleStep(m, BossTimes::kFirstPreview, BossTimes::kInterval, nextPreviewIndex, showing || dashing);
}

/// How long a silhouette started at metre count m crosses the background.
inline double crossingMs(int64_t m) {
  return m <= BossTimes::kFirstPreview ? BossTimes::kFirstCrossingMs : BossTimes::kCrossingMs;
}

}  // namespace game::run
