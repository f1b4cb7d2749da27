/*
 * Three node types that add geometry and colours to Node, each passing its own kind up from the
 * constructor and testing for that same kind in accepts(). Rect and Circle derive their local box
 * from their size through anchoredBox, while Line keeps a list of points.
 */
#pragma once
// Vector shapes: rectangles, circles and lines.
#include <vector>

#include "engine/display/Node.hpp"

namespace engine {

class Rect : public Node {
 public:
  explicit Rect(Display& display) : Node(display, NodeKind::Rect) {}
  static bool accepts(NodeKind kind) { return kind == NodeKind::Rect; }
  double width = 0, height = 0;
  Color fill{1, 1, 1, 1};
  Color stroke{0, 0, 0, 0};
  double strokeWidth = 0;
  void setFillColor(double r, double g, double b, double a = 1) { fill = {r, g, b, a}; }
  Box localBox() const override { return anchoredBox(width, height); }
};

class Circle : public Node {
 public:
  explicit Circle(Display& display) : Node(display, NodeKind::Circle) {}
  static bool accepts(NodeKind kind) { return kind == NodeKind::Circle; }
  double radius = 0;
  Color fill{1, 1, 1, 1};
  Color stroke{0, 0, 0, 0};
  double strokeWidth = 0;
  void setFillColor(double r, double g, double b, double a = 1) { fill = {r, g, b, a}; }
  // The box spans the full diameter both ways: radius 10 gives 20 x 20.
  Box localBox() const override { return anchoredBox(2 * radius, 2 * radius); }
  bool hitsContentPoint(Point p) const override;
};

/// A polyline through points given in the node's own space (the first point at its origin).
class Line : public Node {
 public:
  explicit Line(Display& display) : Node(display, NodeKind::Line) {}
  static bool accepts(NodeKind kind) { return kind == NodeKind::Line; }
  std::vector<Point> points;
  Color color{1, 1, 1, 1};
  double strokeWidth = 1;
  // Stores the point relative to the node's current position: with x = 100 and y = 50, append(130,
  // 70) keeps (30, 20). Set the position first, because points already stored are not recomputed
  // when x or y changes.
  void append(double px, double py) { points.push_back({px - x, py - y}); }
  void setStrokeColor(double r, double g, double b, double a = 1) { color = {r, g, b, a}; }
  Box localBox() const override;
};

}  // namespace engine
