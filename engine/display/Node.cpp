/*
 * Implements what display objects share: identity through slots, reordering within the parent, and
 * the transforms, masks, visibility and alpha that build up along the ancestors. The geometry and
 * visibility queries cache nothing but walk the parent_ links on each call, so direct writes to
 * fields such as x, alpha or mask count from the next query on. Hit tests and bounds combine
 * contentTransform, which leads out of local space, with contentClip, which gathers the masks.
 */
#include "engine/display/Node.hpp"

#include "engine/display/Display.hpp"

namespace engine {

const char* kindName(NodeKind kind) {
  switch (kind) {
    case NodeKind::Group: return "group";
    case NodeKind::ImageStack: return "imageStack";
    case NodeKind::Image: return "image";
    case NodeKind::Sprite: return "sprite";
    case NodeKind::Text: return "text";
    case NodeKind::Rect: return "rect";
    case NodeKind::Line: return "line";
    case NodeKind::Circle: return "circle";
  }
  return "node";
}

// slot_ and generation_ stay 0 here. Slot generations start at 1, so handles taken before a slot
// is assigned find no node.
Node::Node(Display& display, NodeKind kind) : display_(display), kind_(kind) {}

Node::~Node() {
  // A node freed with its parent (or with the whole display) still holds its slot.
  auto& slots = *display_.slots_;
  // The slot may already have been released and given to another node; releasing it again would
  // cut off that node's handles.
  if (slots.lookup(slot_, generation_) == this) slots.release(slot_);
}

Handle<Node> Node::handle() const { return Handle<Node>(display_.slots(), slot_, generation_); }

Owner Node::owner() const { return Owner{detail::nodeOwnerId(slot_, generation_)}; }

std::string Node::name() const { return name_.empty() ? autoName() : name_; }

void Node::setReferencePoint(ReferencePoint point) {
  // Rows follow the order of the ReferencePoint enumerators, so both must change together.
  static const double table[][2] = {{0.5, 0.5}, {0, 0}, {0.5, 0}, {1, 0}, {0, 0.5}, {1, 0.5}, {0, 1}, {0.5, 1}, {1, 1}};
  const auto& ax = table[static_cast<int>(point)];
  anchorX = ax[0];
  anchorY = ax[1];
}

void Node::removeSelf() { display_.destroy(*this); }

void Node::toFront() {
  if (!parent_) return;
  // detach leaves parent_ set, so it can still be read below, and numChildren() no longer counts
  // this node.
  auto owned = parent_->detach(this);
  Group* parent = parent_;
  parent->attach(parent->numChildren(), std::move(owned));
}

void Node::toBack() {
  if (!parent_) return;
  auto owned = parent_->detach(this);
  Group* parent = parent_;
  parent->attach(0, std::move(owned));
}

Affine Node::contentTransform() const {
  Affine m = localTransform();
  // Ancestors multiply from the left so that the innermost transform applies first: a child at x
  // 10 in a group at x 100 with scale 2 has its origin at 100 + 2 * 10 = 120.
  for (const Node* p = parent_; p; p = p->parent_) m = p->localTransform() * m;
  return m;
}

std::optional<Box> Node::contentClip() const {
  std::optional<Box> clip;
  for (const Node* n = this; n; n = n->parent_) {
    if (!n->mask) continue;
    const Mask& m = *n->mask;
    Affine toContent = n->contentTransform() * Affine::of(n->maskX, n->maskY, 0, n->maskScaleX, n->maskScaleY);
    // The result is an axis-aligned box, so a rotated mask clips by its bounding box. Masks that
    // do not overlap give a box with left past right or top past bottom, which contains no point.
    Box box = toContent.mapBox({-m.width / 2, -m.height / 2, m.width / 2, m.height / 2});
    clip = clip ? clip->intersected(box) : box;
  }
  return clip;
}

Box Node::contentBounds() const {
  Box box;
  if (auto* group = dynamic_cast<const Group*>(this)) {
    bool any = false;
    for (auto& child : group->children()) {
      if (!child->isVisible) continue;
      Box b = child->contentBounds();
      // Skips boxes without any extent, such as an empty group's single point, which would stretch
      // the union. A flat box with some width is kept.
      if (b.empty() && b.width() <= 0 && b.height() <= 0) continue;
      box = any ? box.united(b) : b;
      any = true;
    }
    if (!any) {
      Point o = localToContent({0, 0});
      return {o.x, o.y, o.x, o.y};
    }
    return box;
  }
  box = contentTransform().mapBox(localBox());
  // Only leaves apply the clip; it already includes the masks of their ancestors, so groups need
  // no clipping of their own.
  if (auto clip = contentClip()) box = box.intersected(*clip);
  return box;
}

bool Node::visibleOnStage() const {
  for (const Node* n = this; n; n = n->parent_) {
    if (!n->isVisible) return false;
  }
  return true;
}

double Node::effectiveAlpha() const {
  double a = 1;
  for (const Node* n = this; n; n = n->parent_) a *= n->alpha;
  return a;
}

ListenerId Node::addTouchListener(TouchListener listener) { return touch_.add(std::move(listener)); }
ListenerId Node::addTouchListenerFirst(TouchListener listener) { return touch_.addFirst(std::move(listener)); }
void Node::removeTouchListener(ListenerId id) { touch_.remove(id); }
ListenerId Node::addTapListener(TapListener listener) { return tap_.add(std::move(listener)); }
void Node::removeTapListener(ListenerId id) { tap_.remove(id); }

bool Node::touchable() const {
  for (const Node* n = this; n; n = n->parent_) {
    if (n->hasTouchListeners()) return true;
  }
  return false;
}

bool Node::hitsContentPoint(Point p) const {
  if (auto clip = contentClip(); clip && !clip->contains(p)) return false;
  Affine m = contentTransform();
  // inverse() returns a degenerate transform unchanged, so without this exit an object scaled to
  // zero would be tested against a meaningless point.
  if (m.determinant() == 0) return false;
  return localBox().contains(m.inverse().apply(p));
}

}  // namespace engine
