/*
 * Measures how near two convex shapes come, each held as hull points plus a radius. closerThan
 * first rules out pairs whose bounds are far apart, then tests the bare hulls for overlap, and
 * only for separate hulls measures the gap and compares it with both radii plus the clearance. The
 * box builder lists its corners in order around the hull, which the overlap test relies on. A
 * shape needs at least one point.
 */
#include "tests/game/run/course/Shapes.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace course {
namespace {

double cross(Vec o, Vec a, Vec b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

double pointSegmentDistance(Vec p, Vec a, Vec b) {
  double dx = b.x - a.x, dy = b.y - a.y;
  double length2 = dx * dx + dy * dy;
  // The clamp keeps the nearest point on the edge: for (5, 3) and an edge from (0, 0) to (4, 0), t
  // is 1.25, becomes 1, and the end (4, 0) is used. A zero-length edge would divide by zero.
  double t = length2 == 0 ? 0 : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

bool segmentsCross(Vec a, Vec b, Vec c, Vec d) {
  double d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
  // Edges that only touch or lie on one line do not count as crossing; hullDistance is left to
  // find the gap of 0.
  return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)) && d1 != 0 && d2 != 0 && d3 != 0 && d4 != 0;
}

bool insideConvex(Vec p, const std::vector<Vec>& hull) {
  if (hull.size() < 3) return false;
  bool positive = false, negative = false;
  for (std::size_t i = 0; i < hull.size(); ++i) {
    double c = cross(hull[i], hull[(i + 1) % hull.size()], p);
    positive = positive || c > 0;
    negative = negative || c < 0;
  }
  // A zero cross product sets neither flag, so a point on the border counts as inside, and the
  // hull may run in either direction.
  return !(positive && negative);
}

// The hull's edges as point pairs; a single point is one degenerate edge.
template <class Visit>
void forEachEdge(const std::vector<Vec>& hull, Visit visit) {
  if (hull.size() == 1) {
    visit(hull[0], hull[0]);
    return;
  }
  std::size_t edges = hull.size() == 2 ? 1 : hull.size();
  for (std::size_t i = 0; i < edges; ++i) visit(hull[i], hull[(i + 1) % hull.size()]);
}

bool hullsIntersect(const std::vector<Vec>& a, const std::vector<Vec>& b) {
  // One vertex of each is enough: when no edges cross, a hull lies wholly inside the other or
  // wholly outside it.
  if (insideConvex(b[0], a) || insideConvex(a[0], b)) return true;
  bool crossing = false;
  forEachEdge(a, [&](Vec p, Vec q) {
    forEachEdge(b, [&](Vec r, Vec s) { crossing = crossing || segmentsCross(p, q, r, s); });
  });
  return crossing;
}

// Distance between two convex hulls that do not intersect: it is reached between a vertex of
// one and an edge of the other.
double hullDistance(const std::vector<Vec>& a, const std::vector<Vec>& b) {
  double best = INFINITY;
  for (Vec p : a) forEachEdge(b, [&](Vec r, Vec s) { best = std::min(best, pointSegmentDistance(p, r, s)); });
  for (Vec p : b) forEachEdge(a, [&](Vec r, Vec s) { best = std::min(best, pointSegmentDistance(p, r, s)); });
  return best;
}

}  // namespace

Bounds Shape::bounds() const {
  Bounds b{INFINITY, -INFINITY, INFINITY, -INFINITY};
  for (Vec p : points) {
    b.minX = std::min(b.minX, p.x - radius);
    b.maxX = std::max(b.maxX, p.x + radius);
    b.minY = std::min(b.minY, p.y - radius);
    b.maxY = std::max(b.maxY, p.y + radius);
  }
  return b;
}

Shape circle(Vec centre, double radius) { return {{centre}, radius}; }

Shape capsule(Vec from, Vec to, double radius) {
  if (from.x == to.x && from.y == to.y) return circle(from, radius);
  return {{from, to}, radius};
}

Shape box(Vec centre, double hw, double hh, double degrees) {
  double r = degrees * std::numbers::pi / 180, c = std::cos(r), s = std::sin(r);
  Shape shape;
  for (Vec corner : {Vec{-hw, -hh}, Vec{hw, -hh}, Vec{hw, hh}, Vec{-hw, hh}}) {
    shape.points.push_back({centre.x + corner.x * c - corner.y * s, centre.y + corner.x * s + corner.y * c});
  }
  return shape;
}

Shape moved(Shape shape, Vec offset) {
  for (Vec& p : shape.points) {
    p.x += offset.x;
    p.y += offset.y;
  }
  return shape;
}

bool closerThan(const Shape& a, const Shape& b, double clearance) {
  double reach = a.radius + b.radius + clearance;
  Bounds ba = a.bounds(), bb = b.bounds();
  // The bounds already hold the radii, so only the clearance is added.
  if (ba.maxX + clearance < bb.minX || bb.maxX + clearance < ba.minX || ba.maxY + clearance < bb.minY ||
      bb.maxY + clearance < ba.minY) {
    return false;
  }
  // This must come before the distance, because a small hull deep inside a large one is still some
  // way from its edges.
  if (hullsIntersect(a.points, b.points)) return true;
  // Two circles of radius 5 with a clearance of 8 have a reach of 18: centres 17 apart are too
  // close, 18 apart are not.
  return hullDistance(a.points, b.points) < reach;
}

}  // namespace course
