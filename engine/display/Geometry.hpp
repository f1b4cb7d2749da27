#pragma once
// Points, boxes and 2D affine transforms in content units.
#include <algorithm>
#include <cmath>

namespace engine {

struct Point {
  double x = 0;
  double y = 0;
};

/// An axis-aligned box by its edges.
struct Box {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;

  double width() const { return right - left; }
  double height() const { return bottom - top; }
  double centerX() const { return (left + right) / 2; }
  double centerY() const { return (top + bottom) / 2; }
  bool empty() const { return !(right > left && bottom > top); }
  /// Edges included.
  bool contains(Point p) const { return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom; }
  bool overlaps(const Box& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
  Box united(const Box& o) const {
    return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right), std::max(bottom, o.bottom)};
  }
  Box intersected(const Box& o) const {
    return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
  }
};

/// x' = a*x + c*y + tx ; y' = b*x + d*y + ty
struct Affine {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  /// Translate, then rotate (degrees, clockwise on screen), then scale.
  static Affine of(double x, double y, double rotationDeg, double sx, double sy) {
    const double r = rotationDeg * M_PI / 180.0;
    const double cs = std::cos(r), sn = std::sin(r);
    return {cs * sx, sn * sx, -sn * sy, cs * sy, x, y};
  }
  Affine operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  double determinant() const { return a * d - b * c; }
  /// The inverse; a degenerate transform (a zero scale) inverts to itself.
  Affine inverse() const {
    const double det = determinant();
    if (det == 0) return *this;
    const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  /// The bounding box of a local box after the transform.
  Box mapBox(const Box& box) const {
    Point p[4] = {apply({box.left, box.top}), apply({box.right, box.top}), apply({box.right, box.bottom}),
                  apply({box.left, box.bottom})};
    Box out{p[0].x, p[0].y, p[0].x, p[0].y};
    for (auto& q : p) out = out.united({q.x, q.y, q.x, q.y});
    return out;
  }
};

struct Color {
  double r = 1, g = 1, b = 1, a = 1;
};

}  // namespace engine
