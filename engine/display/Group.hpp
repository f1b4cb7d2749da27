#pragma once
// A node that holds children, drawn in order (the last on top).
#include <memory>
#include <vector>

#include "engine/display/Node.hpp"

namespace engine {

class Group : public Node {
 public:
  explicit Group(Display& display, NodeKind kind = NodeKind::Group) : Node(display, kind) {}
  static bool accepts(NodeKind kind) { return kind == NodeKind::Group || kind == NodeKind::ImageStack; }

  size_t numChildren() const { return children_.size(); }
  /// The i-th child (0-based), or nullptr past the end.
  Node* child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
  const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
  /// Index of a direct child, or -1.
  int indexOf(const Node* node) const;

  /// Moves a node (from wherever it is) to the top of this group; false when the node is gone,
  /// is this group or one of its ancestors.
  bool insert(Handle<Node> node);
  /// Moves a node to position index (0 = bottom; clamped).
  bool insert(size_t index, Handle<Node> node);
  /// Removes every child (as removeSelf on each).
  void removeChildren();

  Box localBox() const override;

 private:
  friend class Node;
  friend class Display;
  std::unique_ptr<Node> detach(Node* child);
  void attach(size_t index, std::unique_ptr<Node> node);
  std::vector<std::unique_ptr<Node>> children_;
};

}  // namespace engine
