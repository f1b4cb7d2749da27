/*
 * Ties display nodes to bodies of the physics world. Each body gets a NodeHost, which the world
 * asks for the node's pose before a step and hands the new pose afterwards, converting between the
 * parent's space and the frame's. Calls that take a node look up its body handle by owner id and
 * pass it to the world. The lookup, the frame and the world pointer sit in one record shared with
 * the hosts.
 */
#include "engine/physics/Physics.hpp"

#include <cmath>
#include <unordered_map>

#include "engine/display/Display.hpp"

namespace engine::physics {

struct detail::NodeLinks {
  World* world = nullptr;
  Handle<Group> frame;
  std::unordered_map<std::uint64_t, BodyHandle> bodies;  // by node owner id
};

namespace {

bool isIdentity(const Node& g) { return g.x == 0 && g.y == 0 && g.rotation == 0 && g.xScale == 1 && g.yScale == 1; }

// The rotation a node's space has in content coordinates (the sum of its ancestors' and its own).
double spaceRotation(const Node* node) {
  double r = 0;
  for (; node; node = node->parent()) r += node->rotation;
  return r;
}

// Reads and writes a node's pose in the frame's space.
class NodeHost : public BodyHost {
 public:
  NodeHost(Handle<Node> node, std::shared_ptr<const detail::NodeLinks> links)
      : node_(std::move(node)), links_(std::move(links)) {}

  // A node without a parent counts as gone, so taking it out of its group makes the world drop the
  // body at the next read.
  bool readPose(Pose& out) const override {
    const Node* n = node_.get();
    if (!n || !n->parent()) return false;
    const Group* parent = n->parent();
    const Group* frame = links_->frame.get();
    if (inFrameSpace(parent, frame)) {
      out = {n->x, n->y, n->rotation};
      return true;
    }
    const Point p = parentToFrame(parent, frame).apply({n->x, n->y});
    // Rotations add up along the ancestors: a node at 10 degrees in a parent space turned 30, seen
    // from a frame turned 20, stands at 10 + 30 - 20 = 20. A null frame contributes 0.
    out = {p.x, p.y, n->rotation + spaceRotation(parent) - spaceRotation(frame)};
    return true;
  }

  void setPose(const Pose& pose) override {
    Node* n = node_.get();
    if (!n || !n->parent()) return;
    const Group* parent = n->parent();
    const Group* frame = links_->frame.get();
    if (inFrameSpace(parent, frame)) {
      n->x = pose.x;
      n->y = pose.y;
      n->rotation = pose.rotation;
      return;
    }
    const Point local = parentToFrame(parent, frame).inverse().apply({pose.x, pose.y});
    n->x = local.x;
    n->y = local.y;
    n->rotation = pose.rotation - spaceRotation(parent) + spaceRotation(frame);
  }

  Bounds localBounds() const override {
    const Node* n = node_.get();
    if (!n) return {};
    // The object as drawn at its own scale; scaling it later does not resize the body.
    const Box b = n->localBox();
    // Absolute values keep left below right on a mirrored node; a negative width would be clamped
    // to one pixel by buildBox.
    const double sx = std::abs(n->xScale), sy = std::abs(n->yScale);
    return {b.left * sx, b.top * sy, b.right * sx, b.bottom * sy};
  }

  const Handle<Node>& node() const { return node_; }

 private:
  // True when the parent's space is the frame's: only untransformed groups lie between them.
  // The usual case, and one that needs no trigonometry.
  static bool inFrameSpace(const Group* parent, const Group* frame) {
    for (const Group* g = parent; g; g = g->parent()) {
      // The frame is matched before its own transform is tested, since that transform does not
      // matter inside its space.
      if (g == frame) return true;
      if (!isIdentity(*g)) return false;
    }
    return frame == nullptr;
  }
  static Affine parentToFrame(const Group* parent, const Group* frame) {
    return frame ? frame->contentTransform().inverse() * parent->contentTransform() : parent->contentTransform();
  }

  Handle<Node> node_;
  std::shared_ptr<const detail::NodeLinks> links_;
};

}  // namespace

Physics::Physics(Log& log, Display& display) : world_(log), links_(std::make_shared<detail::NodeLinks>()) {
  links_->world = &world_;
  std::weak_ptr<detail::NodeLinks> weak = links_;
  display.onNodeGone([weak](Node& node) {
    auto links = weak.lock();
    if (!links || !links->world) return;
    auto it = links->bodies.find(node.owner().id);
    if (it == links->bodies.end()) return;
    const BodyHandle body = it->second;
    links->bodies.erase(it);
    links->world->removeBody(body);
  });
}

// The world and its hosts are destroyed after this line, and the hosts keep the links alive; the
// null pointer stops the gone-listener from calling into the world meanwhile.
Physics::~Physics() { links_->world = nullptr; }

void Physics::setFrame(Handle<Group> frame) { links_->frame = std::move(frame); }

BodyHandle Physics::addBody(Node& node, const BodyDef& def) {
  // The old body goes first, so a failed add leaves the node with none. Its collision listeners go
  // with it and must be added again.
  removeBody(node);
  BodyHandle body = world_.addBody(std::make_unique<NodeHost>(node.handle(), links_), def);
  if (body) links_->bodies[node.owner().id] = body;
  return body;
}

void Physics::removeBody(Node& node) {
  auto it = links_->bodies.find(node.owner().id);
  if (it == links_->bodies.end()) return;
  world_.removeBody(it->second);
  links_->bodies.erase(it);
}

BodyHandle Physics::bodyOf(const Node& node) const {
  auto it = links_->bodies.find(node.owner().id);
  // The world also drops bodies by itself, on stop() or when a host reports its node gone, and the
  // entry here stays; contains() rejects such a stale handle.
  if (it == links_->bodies.end() || !world_.contains(it->second)) return {};
  return it->second;
}

Handle<Node> Physics::nodeOf(BodyHandle body) const {
  auto* host = dynamic_cast<NodeHost*>(world_.host(body));
  return host ? host->node() : Handle<Node>();
}

void Physics::setLinearVelocity(Node& node, Vec velocity) { world_.setLinearVelocity(bodyOf(node), velocity); }

Vec Physics::linearVelocity(const Node& node) const { return world_.linearVelocity(bodyOf(node)); }

CollisionListenerId Physics::addCollisionListener(Node& node, NodeCollisionListener listener) {
  const BodyHandle body = bodyOf(node);
  if (!body || !listener) return 0;
  return world_.addCollisionListener(body, [this, listener = std::move(listener)](const CollisionEvent& e) {
    listener({e.phase, nodeOf(e.target), nodeOf(e.other), e.targetFixture, e.otherFixture});
  });
}

void Physics::removeCollisionListener(Node& node, CollisionListenerId id) {
  world_.removeCollisionListener(bodyOf(node), id);
}

}  // namespace engine::physics
