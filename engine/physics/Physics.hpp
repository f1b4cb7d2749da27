#pragma once
// Bodies on display objects: the physics world plus the link between nodes and their bodies.
// A node carries at most one body; removing the node removes its body at once. Body poses are
// measured in one frame group's space (the content area unless set), so objects in nested or
// moved groups take part where their groups put them.
#include <functional>
#include <memory>

#include "engine/display/Group.hpp"
#include "engine/display/Handle.hpp"
#include "engine/physics/World.hpp"

namespace engine {
class Display;
class Log;
}  // namespace engine

namespace engine::physics {

namespace detail {
struct NodeLinks;
}

/// A contact between two display objects, as the listener of `target` receives it.
struct NodeCollision {
  CollisionPhase phase = CollisionPhase::Began;
  Handle<Node> target;
  Handle<Node> other;
  int targetFixture = 0;
  int otherFixture = 0;
};

using NodeCollisionListener = std::function<void(const NodeCollision&)>;

class Physics {
 public:
  Physics(Log& log, Display& display);
  ~Physics();
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  /// The world: start, pause, resume, stop, gravity, and everything by body handle.
  World& world() { return world_; }

  /// The group whose space body poses are measured in; an empty handle means the content area.
  /// A side-scroller gives the scrolling view here, so scrolling moves no body. Bodies added
  /// earlier are moved to their new measure at the next step.
  void setFrame(Handle<Group> frame);

  /// Gives the node a body (replacing one it has). Empty when the world is stopped.
  BodyHandle addBody(Node& node, const BodyDef& def);
  void removeBody(Node& node);
  /// The node's body; empty when it has none.
  BodyHandle bodyOf(const Node& node) const;
  /// The node that carries a body; empty when the body has gone.
  Handle<Node> nodeOf(BodyHandle body) const;

  /// Velocity in px/s of the node's body; harmless without a body.
  void setLinearVelocity(Node& node, Vec velocity);
  Vec linearVelocity(const Node& node) const;

  /// Adds a listener for the contacts of the node's body; 0 when the node has no body.
  CollisionListenerId addCollisionListener(Node& node, NodeCollisionListener listener);
  void removeCollisionListener(Node& node, CollisionListenerId id);

 private:
  World world_;
  // Shared with the bodies' hosts and the display's gone-listener, which outlive this object.
  std::shared_ptr<detail::NodeLinks> links_;
};

}  // namespace engine::physics
