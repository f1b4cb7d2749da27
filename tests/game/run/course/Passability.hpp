#pragma once
// Can the aircraft get through a segment without touching anything that costs life?
//
// The aircraft flies forward on its own and the player only chooses its climb or dive angle,
// at most 60 degrees either way, changed at once by a touch. Its path is therefore any line
// whose slope stays within tan 60 degrees, with the centre kept within the heights the
// steering reaches (40 to 600). Along the path the aircraft's body, a diamond turned by the
// path's angle, must keep the model's clearance from every blocker. The search walks columns
// 7 px apart over heights 4 px apart, so the steepest step it takes (3 rows) is a little below
// 60 degrees. The segment is entered and left at any height: the segments around an obstacle
// segment hold none.
//
// A torpedo aims at the aircraft's height; it can always be dodged where the band is open, so
// the stretch where it can meet the aircraft (and a short run-up before it) must be free of
// blockers at every height.
#include <string>
#include <vector>

#include "tests/game/run/course/Blockers.hpp"

namespace course {

struct Verdict {
  bool passable = false;
  std::string reason;    ///< why not: where the way closes, or which torpedo is cornered
  std::string map;       ///< a picture of the segment: # blocked, . reachable, space unreachable
  double mapStartX = 0;  ///< the x of the picture's first column (one column per 28 px, one line per 16 px)

  /// For a passable segment: the least room the aircraft's centre has on its way through, the
  /// height of the narrowest stretch of the widest way (px, 0 for a way one height wide).
  double narrowest = 0;

  /// Whether the aircraft's centre can get to (x, y) on some way in from the segment's start;
  /// heights beyond the steering's reach count as the nearest one it reaches.
  bool reachable(double x, double y) const;

  // The search's grid: reach[column][row] for columns 7 px apart from startX, rows 4 px
  // apart from the top height.
  double startX = 0;
  std::vector<std::vector<char>> reach;
};

Verdict checkPassable(const SegmentCourse& segment, const CourseModel& model);

}  // namespace course
