/*
 * Searches a segment for a way the aircraft can fly without coming too close to a blocker.
 * checkPassable lays a grid over the segment, walks it forward column by column to mark the
 * heights that can be reached, then walks it backward to keep those that lead on to the end. Both
 * walks ask Grid::step, whose clearance tests are cached in the grid, so its size and origin must
 * be set before the first question. Torpedoes are judged only once a way through is known.
 */
#include "tests/game/run/course/Passability.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>
#include <vector>

namespace course {
namespace {

constexpr double kColumn = 7;
constexpr double kRow = 4;
constexpr int kMaxRise = 3;  // rows per column: atan(12 / 7) is just under 60 degrees
constexpr double kTop = 40;
constexpr double kBottom = 600;
constexpr double kRunUp = 120;  // room to start dodging a torpedo before it can arrive

// The aircraft's body at (x, y) turned by `degrees`: a diamond from the flight frame's size.
Shape aircraftAt(const CourseModel& model, double x, double y, double degrees) {
  // The diamond is inset from the frame by 4 px at the front tip and 6 px at the other three. A
  // frame of 100 by 60 gives x from -44 to 46 and y from -24 to 24 before turning.
  double w = model.aircraft.w, h = model.aircraft.h;
  double r = degrees * std::numbers::pi / 180, c = std::cos(r), s = std::sin(r);
  Shape body;
  for (Vec p : {Vec{-w / 2 + 6, 0}, Vec{0, -h / 2 + 6}, Vec{w / 2 - 4, 0}, Vec{0, h / 2 - 6}}) {
    body.points.push_back({x + p.x * c - p.y * s, y + p.x * s + p.y * c});
  }
  return body;
}

struct Grid {
  Grid(const SegmentCourse& s, const CourseModel& m) : segment(s), model(m) {}

  const SegmentCourse& segment;
  const CourseModel& model;
  double startX = 0;
  int columns = 0;
  int rows = 0;
  double reachOfAircraft = 0;

  double x(int column) const { return startX + column * kColumn; }
  double y(int row) const { return kTop + row * kRow; }

  // The blockers near a column, and whether the aircraft at (column, row) with the angle of a
  // rise of `rise` rows per column stays clear of them.
  std::vector<const Blocker*> near(int column) const {
    std::vector<const Blocker*> out;
    double cx = x(column);
    for (const Blocker& b : segment.blockers) {
      // reachOfAircraft is half the frame's diagonal, so no turn of the body can bring a blocker
      // left out here within the clearance.
      if (b.reach.maxX + reachOfAircraft + model.clearance >= cx &&
          b.reach.minX - reachOfAircraft - model.clearance <= cx) {
        out.push_back(&b);
      }
    }
    return out;
  }

  bool clear(const std::vector<const Blocker*>& blockers, int column, int row, int rise) const {
    if (blockers.empty()) return true;
    double degrees = std::atan2(rise * kRow, kColumn) * 180 / std::numbers::pi;
    Shape body = aircraftAt(model, x(column), y(row), degrees);
    for (const Blocker* b : blockers) {
      if (closerThan(body, b->at(x(column)), model.clearance)) return false;
    }
    return true;
  }

  // clear() for (column, row, rise), each worked out once: both passes ask for it repeatedly.
  mutable std::vector<std::vector<const Blocker*>> nearby;
  mutable std::vector<signed char> known;

  bool clearAt(int column, int row, int rise) const {
    if (known.empty()) {
      nearby.resize(columns);
      for (int c = 0; c < columns; ++c) nearby[c] = near(c);
      known.assign(static_cast<std::size_t>(columns) * rows * (2 * kMaxRise + 1), -1);
    }
    // Each cell has seven slots, one per rise from -3 to 3. With 141 rows, column 1, row 0, rise 0
    // is slot 141 * 7 + 3 = 990; -1 there means not worked out yet.
    signed char& slot = known[(static_cast<std::size_t>(column) * rows + row) * (2 * kMaxRise + 1) + rise + kMaxRise];
    if (slot < 0) slot = clear(nearby[column], column, row, rise) ? 1 : 0;
    return slot == 1;
  }

  // The pose is tested at both ends with the same angle. A change of angle at a column therefore
  // needs two poses clear there, the one arriving and the one leaving.
  bool step(int column, int row, int rise) const {
    int to = row + rise;
    return to >= 0 && to < rows && clearAt(column, row, rise) && clearAt(column + 1, to, rise);
  }
};

std::string torpedoProblem(const SegmentCourse& segment, const CourseModel& model) {
  double reach = std::hypot(model.aircraft.w, model.aircraft.h) / 2 + model.clearance;
  for (const TorpedoMeet& t : segment.torpedoes) {
    for (const Blocker& b : segment.blockers) {
      // With a reach of 50, a torpedo from 500 to 700 is cornered by a blocker that ends at 330 or
      // later and begins at 750 or earlier. The run-up counts only ahead of the meeting.
      if (b.reach.maxX + reach >= t.fromX - kRunUp && b.reach.minX - reach <= t.toX) {
        std::ostringstream out;
        out << t.what << " can meet the aircraft between x " << std::lround(t.fromX) << " and " << std::lround(t.toX)
            << ", where " << b.what << " leaves no room to dodge";
        return out.str();
      }
    }
  }
  return "";
}

}  // namespace

bool Verdict::reachable(double x, double y) const {
  int column = static_cast<int>(std::lround((x - startX) / kColumn));
  // A y of 700 is clamped to 600 and gives row 140, the last one. The column needs its own check,
  // since reach stops where the way closed.
  int row = static_cast<int>(std::lround((std::clamp(y, kTop, kBottom) - kTop) / kRow));
  if (column < 0 || column >= static_cast<int>(reach.size())) return false;
  return reach[column][row] != 0;
}

Verdict checkPassable(const SegmentCourse& segment, const CourseModel& model) {
  Verdict verdict;
  Grid grid{segment, model};
  grid.reachOfAircraft = std::hypot(model.aircraft.w, model.aircraft.h) / 2;
  double endX = segment.journey;
  grid.startX = -model.aircraft.w;
  for (const Blocker& b : segment.blockers) {
    grid.startX = std::min(grid.startX, b.reach.minX - 2 * grid.reachOfAircraft);
    endX = std::max(endX, b.reach.maxX + 2 * grid.reachOfAircraft);
  }
  grid.columns = static_cast<int>(std::ceil((endX + model.aircraft.w - grid.startX) / kColumn)) + 1;
  grid.rows = static_cast<int>((kBottom - kTop) / kRow) + 1;

  // reach[row]: the aircraft can be at this height in the current column.
  std::vector<char> reach(grid.rows, 0), next(grid.rows, 0);
  std::vector<std::string> picture;
  for (int r = 0; r < grid.rows; ++r) reach[r] = grid.clearAt(0, r, 0);
  verdict.startX = grid.startX;
  verdict.reach.push_back(reach);
  int lastOpen = -1;
  for (int c = 0; c + 1 < grid.columns; ++c) {
    std::fill(next.begin(), next.end(), 0);
    for (int r = 0; r < grid.rows; ++r) {
      if (!reach[r]) continue;
      for (int rise = -kMaxRise; rise <= kMaxRise; ++rise) {
        int to = r + rise;
        if (to >= 0 && to < grid.rows && !next[to] && grid.step(c, r, rise)) next[to] = 1;
      }
    }
    // One text column per 4 grid columns (28 px), one line per 4 grid rows (16 px).
    if (c % 4 == 0) {
      std::string column;
      for (int r = 0; r < grid.rows; r += 4) column += reach[r] ? '.' : (grid.clearAt(c, r, 0) ? ' ' : '#');
      picture.push_back(column);
    }
    reach.swap(next);
    verdict.reach.push_back(reach);
    // The closed column is already stored, so c is the last one before it. A start blocked at
    // every height also ends here, with c at 0.
    if (std::find(reach.begin(), reach.end(), 1) == reach.end()) {
      lastOpen = c;
      break;
    }
  }

  std::string lines;
  for (std::size_t r = 0; !picture.empty() && r < picture[0].size(); ++r) {
    for (const std::string& column : picture) lines += column[r];
    lines += '\n';
  }
  verdict.map = lines;
  verdict.mapStartX = grid.startX;
  if (lastOpen >= 0) {
    std::ostringstream out;
    out << "no way on beyond x " << std::lround(grid.x(lastOpen));
    verdict.reason = out.str();
    return verdict;
  }
  verdict.reason = torpedoProblem(segment, model);
  verdict.passable = verdict.reason.empty();

  // Heights on some way right through: reachable from the start and leading on to the end.
  std::vector<std::vector<char>> through = verdict.reach;
  // The last column's heights all count as the end, so the walk starts one before it. Going
  // backward, column c + 1 is already reduced to heights that lead on.
  for (int c = static_cast<int>(through.size()) - 2; c >= 0; --c) {
    for (int r = 0; r < grid.rows; ++r) {
      if (!through[c][r]) continue;
      bool onward = false;
      for (int rise = -kMaxRise; rise <= kMaxRise && !onward; ++rise) {
        int to = r + rise;
        onward = to >= 0 && to < grid.rows && through[c + 1][to] && grid.step(c, r, rise);
      }
      through[c][r] = onward;
    }
  }
  verdict.narrowest = kBottom - kTop;
  for (const std::vector<char>& column : through) {
    int widest = 0, run = 0;
    for (char open : column) {
      run = open ? run + 1 : 0;
      widest = std::max(widest, run);
    }
    // Ten open rows in a run span nine gaps, 36 px; a single row gives 0.
    verdict.narrowest = std::min(verdict.narrowest, (widest - 1) * kRow);
  }
  return verdict;
}

}  // namespace course
