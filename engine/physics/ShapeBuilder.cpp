/*
 * Checks outlines given in pixels and writes them in metres into Box2D shapes. On refusal each
 * builder sets the reason, returns false and leaves the output shape untouched. Polygons get the
 * longest check: near-duplicate points are merged, then the convex hull of the rest must enclose
 * an area.
 */
#include "engine/physics/ShapeBuilder.hpp"

#include <algorithm>
#include <cmath>

#include <box2d/b2_common.h>

#include "engine/physics/PhysicsScale.hpp"

namespace engine::physics {
namespace {

bool finite(double v) { return std::isfinite(v); }

double cross(const b2Vec2& o, const b2Vec2& a, const b2Vec2& b) {
  return double(a.x - o.x) * (b.y - o.y) - double(a.y - o.y) * (b.x - o.x);
}

// Twice the area of the convex hull of the points (monotone chain; collinear points dropped).
double hullDoubleArea(std::vector<b2Vec2> pts, std::size_t& hullSize) {
  std::sort(pts.begin(), pts.end(),
            [](const b2Vec2& a, const b2Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  std::vector<b2Vec2> hull(2 * pts.size());
  std::size_t k = 0;
  for (const auto& p : pts) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
    hull[k++] = p;
  }
  // The upper chain runs back over the sorted points, and its limit keeps it from popping the
  // lower chain. It ends by repeating the first point, hence the k - 1 below. Points (0,0), (1,0),
  // (2,0) end with k = 3 and a hull size of 2, which buildPolygon refuses.
  for (std::size_t i = pts.size() - 1, lower = k + 1; i > 0; --i) {
    const auto& p = pts[i - 1];
    while (k >= lower && cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
    hull[k++] = p;
  }
  hullSize = k > 0 ? k - 1 : 0;
  double area = 0;
  for (std::size_t i = 0; i < hullSize; ++i) {
    const auto& a = hull[i];
    const auto& b = hull[(i + 1) % hullSize];
    area += double(a.x) * b.y - double(b.x) * a.y;
  }
  return std::abs(area);
}

}  // namespace

bool buildPolygon(const std::vector<Vec>& pointsPx, b2PolygonShape& out, std::string& reason) {
  if (pointsPx.size() < 3 || pointsPx.size() > b2_maxPolygonVertices) {
    reason = "a polygon needs 3 to " + std::to_string(b2_maxPolygonVertices) + " points, not " +
             std::to_string(pointsPx.size());
    return false;
  }
  // The solver welds points closer than half its slop; count what survives the same way.
  const float weld = 0.5f * b2_linearSlop;
  std::vector<b2Vec2> distinct;
  for (const auto& p : pointsPx) {
    if (!finite(p.x) || !finite(p.y)) {
      reason = "a polygon point is not a finite number";
      return false;
    }
    b2Vec2 m(float(toMetres(p.x)), float(toMetres(p.y)));
    bool unique = std::none_of(distinct.begin(), distinct.end(),
                               [&](const b2Vec2& q) { return b2DistanceSquared(m, q) < weld * weld; });
    if (unique) distinct.push_back(m);
  }
  std::size_t hullSize = 0;
  double doubleArea = distinct.size() >= 3 ? hullDoubleArea(distinct, hullSize) : 0;
  // With fewer than three distinct points the hull size is still 0 and fails here too. The limit
  // is on twice the area in square metres, so it equals about 0.00045 square pixels.
  if (hullSize < 3 || doubleArea < 1e-6) {
    reason = "the polygon's points enclose no area";
    return false;
  }
  // Set computes its own hull from these points, which is why winding does not matter and a dent
  // in the outline is filled.
  out.Set(distinct.data(), int(distinct.size()));
  return true;
}

bool buildCircle(const CircleOutline& circle, b2CircleShape& out, std::string& reason) {
  // The finite test is needed for the radius as well, because NaN <= 0 is false.
  if (!finite(circle.radius) || !finite(circle.centre.x) || !finite(circle.centre.y) || circle.radius <= 0) {
    reason = "a circle needs a positive radius";
    return false;
  }
  out.m_radius = float(toMetres(circle.radius));
  out.m_p.Set(float(toMetres(circle.centre.x)), float(toMetres(circle.centre.y)));
  return true;
}

bool buildBox(const Bounds& b, b2PolygonShape& out, std::string& reason) {
  if (!finite(b.xMin) || !finite(b.xMax) || !finite(b.yMin) || !finite(b.yMax)) {
    reason = "the object's size is not a finite number";
    return false;
  }
  // Only the size is clamped, not the centre, so a flat side grows evenly: xMin = xMax = 5 gives a
  // box from 4.5 to 5.5 pixels.
  const double width = std::max(b.xMax - b.xMin, 1.0);
  const double height = std::max(b.yMax - b.yMin, 1.0);
  const double cx = (b.xMin + b.xMax) / 2;
  const double cy = (b.yMin + b.yMax) / 2;
  out.SetAsBox(float(toMetres(width / 2)), float(toMetres(height / 2)),
               b2Vec2(float(toMetres(cx)), float(toMetres(cy))), 0.0f);
  return true;
}

}  // namespace engine::physics
