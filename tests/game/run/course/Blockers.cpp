#include "tests/game/run/course/Blockers.hpp"

#include <algorithm>
#include <cmath>

namespace course {
namespace {

using game::run::ObstacleRow;

constexpr double kSin60 = 0.86602540378443864676;
constexpr double kFrame = 1.0 / 60;
// A tower shot climbs or drops this far from the tower's centre.
constexpr double kShotFlight = 230;
// The arms of the cross are this thick on each side of its axes.
constexpr double kCrossArm = 18;
// The hidden torpedo trigger: a circle of radius 5.
constexpr double kTriggerSize = 10;

Bounds unite(Bounds a, Bounds b) {
  return {std::min(a.minX, b.minX), std::max(a.maxX, b.maxX), std::min(a.minY, b.minY), std::max(a.maxY, b.maxY)};
}

// The default anchoring: the object's bottom-left corner at (x + w/2, y - h/2), so its centre
// lies at (x + w, y - h).
Vec defaultCentre(const ObstacleRow& row, Size size) { return {row.x + size.w, row.y - size.h}; }

Vec centredCentre(const ObstacleRow& row, Size size) { return {row.x + size.w / 2, row.y - size.h / 2}; }

double spinFactor(const ObstacleRow& row) { return row.number() ? *row.number() : 1; }

Blocker fixed(std::string what, Shape shape) {
  Blocker b;
  b.what = std::move(what);
  b.reach = shape.bounds();
  b.shape = std::move(shape);
  return b;
}

void addRow(const ObstacleRow& row, const std::string& what, const CourseModel& model, double spawnLine,
            SegmentCourse& out) {
  const std::string& type = row.type;
  auto add = [&](Shape shape) { out.blockers.push_back(fixed(what, std::move(shape))); };

  if (type == "mine") {
    if (const game::run::Offset* path = row.pair()) {
      Size s = model.frame("fish02_01");
      Vec c = defaultCentre(row, s);
      add(capsule(c, {c.x + path->dx, c.y + path->dy}, s.h / 2));
    } else if (row.number()) {
      Size s = model.frame("fish_01");
      Vec c = defaultCentre(row, s);
      Shape patrol;
      if (*row.number() == 3) {
        double t = model.triangleside;
        patrol.points = {c, {c.x + t, c.y}, {c.x + t / 2, c.y - t * kSin60}};
      } else {
        double q = model.squareside;
        patrol.points = {c, {c.x + q, c.y}, {c.x + q, c.y - q}, {c.x, c.y - q}};
      }
      patrol.radius = s.h / 2;
      add(patrol);
    } else {
      Size s = model.frame("mine");
      add(circle(defaultCentre(row, s), s.h / 2));
    }
  } else if (type == "bigfish") {
    Size s = model.frame("bigfish_01");
    Vec c = defaultCentre(row, s);
    add(capsule(c, {c.x + row.pair()->dx, c.y + row.pair()->dy}, s.h / 2));
  } else if (type == "propeller1") {
    Size s = model.frame(row.barrier ? "verticalsensorsmall1" : "propeller1_1");
    Vec c = defaultCentre(row, s);
    add(spinFactor(row) == 0 ? box(c, s.w / 2, s.h / 2) : circle(c, std::hypot(s.w / 2, s.h / 2)));
  } else if (type == "propeller2") {
    // Anchored by its left edge's midpoint; its body reaches one blade height above the centre.
    Size s = model.frame("propeller2_1");
    Vec c{row.x + s.w / 2, row.y};
    add(spinFactor(row) == 0 ? box({c.x, c.y - s.h / 2}, s.w / 2, s.h / 2) : circle(c, std::hypot(s.w / 2, s.h)));
  } else if (type == "propeller3") {
    Size s = model.frame("propeller3_1");
    add(circle(defaultCentre(row, s), std::max(std::hypot(s.w / 2, kCrossArm), std::hypot(s.h / 2, kCrossArm))));
  } else if (type == "verticalsensor") {
    Size s = model.frame("verticalsensor" + *row.text() + "1");
    add(box(defaultCentre(row, s), s.w / 2, s.h / 2));
  } else if (type == "horizontalsensor") {
    // Turned a quarter: the frame a wide and b high lies b wide and a high.
    Size s = model.frame("verticalsensor" + *row.text() + "1");
    double a = s.w, b = s.h;
    add(box({row.x + 1.5 * b - a, row.y + (b - a) / 2}, b / 2, a / 2));
  } else if (type == "land") {
    bool hanging = row.text() && *row.text() == "top";
    Size s = model.frame(hanging ? "paota02" : "paota01");
    Vec c = defaultCentre(row, s);
    add(box(c, s.w / 2, s.h / 2));
    Size shot = model.frame("fire01");
    double dy = hanging ? kShotFlight : -kShotFlight;
    add(box({c.x + 20, c.y + dy / 2}, shot.w / 2, (std::fabs(dy) + shot.h) / 2));
  } else if (type == "delaymine") {
    // Touching the ring lights the fuse; staying out of it is the only sure way.
    Size s = model.frame("delaymineradius_01");
    add(circle(centredCentre(row, s), s.h / 2));
  } else if (type.starts_with("wall")) {
    Size s = model.frame(type);
    Size drawn{2 * s.w, 2 * s.h};
    add(box(centredCentre(row, drawn), drawn.w / 2, drawn.h / 2));
  } else if (type == "depthbomb") {
    Size s = model.frame("depthbomb");
    Blocker b = fixed(what, circle(defaultCentre(row, s), s.h / 2));
    b.falling = true;
    b.fallSpeed = model.depthbombSpeed;
    b.slowest = model.speed;
    b.fastest = model.maxspeed;
    // The segment is laid out (and the bomb starts falling) when its start passes the spawn
    // line, up to a frame late.
    b.leadMin = spawnLine - aircraftScreenX(model.maxWidth) - model.maxspeed * kFrame;
    b.leadMax = spawnLine - aircraftScreenX(model.minWidth);
    Vec c = b.shape.points[0];
    double r = b.shape.radius;
    double near = r + std::hypot(model.aircraft.w, model.aircraft.h) / 2 + model.clearance;
    Bounds first = b.at(c.x - near).bounds(), last = b.at(c.x + near).bounds();
    b.reach = unite(first, last);
    b.reach.minX = c.x - r;
    b.reach.maxX = c.x + r;
    out.blockers.push_back(std::move(b));
  } else if (type == "torpedo") {
    // The trigger's watch fires within 100 ms of its reaching the screen's right edge; the
    // warning follows the aircraft for 1000 ms; the torpedo then starts a screen width ahead
    // and covers 1.5 screen widths in 2000 ms towards the aircraft.
    double triggerX = row.x + kTriggerSize;
    double halfLengths = model.aircraft.w / 2 + model.frame("torpedo_01").w / 2;
    TorpedoMeet meet{what, INFINITY, -INFINITY};
    for (int wi = 0; wi <= 4; ++wi) {
      double width = model.minWidth + (model.maxWidth - model.minWidth) * wi / 4;
      for (int si = 0; si <= 8; ++si) {
        double speed = model.speed + (model.maxspeed - model.speed) * si / 8;
        double closing = 0.75 * width + speed;
        double overlap = speed * halfLengths / closing;
        for (double delay : {0.0, 0.1}) {
          double seen = triggerX - width + aircraftScreenX(width) + speed * delay;
          double launch = seen + speed * 1.0;
          double meetX = launch + speed * width / closing;
          meet.fromX = std::min(meet.fromX, meetX - overlap);
          meet.toX = std::max(meet.toX, meetX + overlap);
        }
      }
    }
    out.torpedoes.push_back(meet);
  }
}

}  // namespace

double aircraftScreenX(double width) { return width / 2 - 300; }

Shape Blocker::at(double aircraftX) const {
  if (!falling) return shape;
  // Seconds since the bomb started falling, for the slowest and the fastest arrival.
  double early = std::max(0.0, (aircraftX + leadMin) / fastest - 2 * kFrame);
  double late = std::max(0.0, (aircraftX + leadMax) / slowest + 2 * kFrame);
  Vec c = shape.points[0];
  return capsule({c.x, c.y + fallSpeed * early}, {c.x, c.y + fallSpeed * late}, shape.radius);
}

SegmentCourse courseOf(const game::run::ObstacleSegment& segment, const CourseModel& model, double spawnLine) {
  SegmentCourse out;
  out.journey = segment.journey;
  for (std::size_t i = 0; i < segment.rows.size(); ++i) {
    const ObstacleRow& row = segment.rows[i];
    addRow(row, "row " + std::to_string(i + 1) + " (" + row.type + ")", model, spawnLine, out);
  }
  return out;
}

}  // namespace course
