#include "engine/display/Group.hpp"

#include <algorithm>

#include "engine/display/Display.hpp"

namespace engine {

int Group::indexOf(const Node* node) const {
  for (size_t i = 0; i < children_.size(); ++i) {
    if (children_[i].get() == node) return static_cast<int>(i);
  }
  return -1;
}

bool Group::insert(Handle<Node> node) { return insert(children_.size(), node); }

bool Group::insert(size_t index, Handle<Node> handle) {
  Node* node = handle.get();
  if (!node || !node->parent_) return false;
  for (const Node* p = this; p; p = p->parent_) {
    if (p == node) return false;  // a node cannot hold itself
  }
  const bool sameParent = node->parent_ == this;
  auto owned = node->parent_->detach(node);
  if (sameParent) index = std::min(index, children_.size());
  attach(std::min(index, children_.size()), std::move(owned));
  return true;
}

void Group::removeChildren() {
  while (!children_.empty()) children_.back()->removeSelf();
}

std::unique_ptr<Node> Group::detach(Node* child) {
  // From the top down: removeChildren takes the top child each time, and the nodes removed most
  // are the ones added last.
  auto it = std::find_if(children_.rbegin(), children_.rend(), [&](auto& c) { return c.get() == child; });
  if (it == children_.rend()) return nullptr;
  std::unique_ptr<Node> owned = std::move(*it);
  children_.erase(std::next(it).base());
  // The parent stays recorded until attach; toFront/toBack read it back.
  return owned;
}

void Group::attach(size_t index, std::unique_ptr<Node> node) {
  node->parent_ = this;
  children_.insert(children_.begin() + static_cast<long>(std::min(index, children_.size())), std::move(node));
}

Box Group::localBox() const {
  Box box;
  bool any = false;
  for (auto& child : children_) {
    if (!child->isVisible) continue;
    Box b = child->localTransform().mapBox(child->localBox());
    box = any ? box.united(b) : b;
    any = true;
  }
  return box;
}

}  // namespace engine
