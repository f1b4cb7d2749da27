#pragma once
// An obstacle segment seen as the aircraft meets it: every row that can cost life becomes a
// blocker, the region it may occupy while the aircraft passes, and every torpedo row becomes
// the stretch where its torpedo can meet the aircraft. Coordinates are relative to the
// segment's start. Movers are judged conservatively: blades and barrier blades block the disc
// they sweep, fish-mines and big fish the whole path they swim, tower shots their whole flight;
// a depth bomb blocks where it can be at the time the aircraft arrives, for every speed of the
// run and every screen width.
#include <string>
#include <vector>

#include "game/run/LevelData.hpp"
#include "tests/game/run/course/Course.hpp"
#include "tests/game/run/course/Shapes.hpp"

namespace course {

struct Blocker {
  std::string what;  ///< "row 3 (mine)"
  Shape shape;       ///< the region, or the bomb at its start for a falling blocker
  Bounds reach;      ///< every place it can be while it matters
  bool falling = false;

  /// The region it may occupy while the aircraft's centre is at `aircraftX`.
  Shape at(double aircraftX) const;

  // A falling blocker's timing: it starts falling when the aircraft is `lead` px before the
  // segment start, and the aircraft flies at `slowest` to `fastest` px/s meanwhile.
  double leadMin = 0, leadMax = 0, slowest = 0, fastest = 0, fallSpeed = 0;
};

/// Where a torpedo row's torpedo can meet the aircraft: the aircraft's x from `fromX` to `toX`.
struct TorpedoMeet {
  std::string what;
  double fromX = 0;
  double toX = 0;
};

struct SegmentCourse {
  double journey = 0;
  std::vector<Blocker> blockers;
  std::vector<TorpedoMeet> torpedoes;
};

/// The rows of `segment` as blockers and torpedo meets. `spawnLine` is the screen x that an
/// end marker passes to lay out the next segment.
SegmentCourse courseOf(const game::run::ObstacleSegment& segment, const CourseModel& model, double spawnLine);

/// The aircraft's screen x once the camera follows it, on a screen `width` wide.
double aircraftScreenX(double width);

}  // namespace course
