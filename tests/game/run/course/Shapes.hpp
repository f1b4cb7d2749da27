#pragma once
// Convex shapes for the course checks: the convex hull of a few points, grown by a radius.
// One point and a radius is a circle, two points a capsule, more a rounded polygon; a radius
// of 0 keeps the polygon sharp.
#include <vector>

namespace course {

struct Vec {
  double x = 0;
  double y = 0;
};

struct Bounds {
  double minX, maxX, minY, maxY;
};

struct Shape {
  std::vector<Vec> points;  ///< in order around the hull (either direction)
  double radius = 0;

  Bounds bounds() const;
};

Shape circle(Vec centre, double radius);
Shape capsule(Vec from, Vec to, double radius);
/// A rectangle of half extents (hw, hh) about `centre`, turned by `degrees` (clockwise on screen).
Shape box(Vec centre, double hw, double hh, double degrees = 0);
/// The same points moved by `offset`.
Shape moved(Shape shape, Vec offset);

/// True when the gap between the shapes is less than `clearance`; overlapping shapes always are.
bool closerThan(const Shape& a, const Shape& b, double clearance);

}  // namespace course
