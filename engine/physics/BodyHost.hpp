#pragma once
// What the physics world needs from the object that carries a body (a display object, or a
// stand-in in tests). The world owns its host and talks to it only between steps.
#include "engine/physics/PhysicsTypes.hpp"

namespace engine::physics {

class BodyHost {
 public:
  virtual ~BodyHost() = default;

  /// Fills in the object's pose in the world's frame and returns true; returns false once the
  /// object has gone (the world then removes the body quietly and delivers no more contacts for
  /// it). Read before every step: when the pose differs from the one the world last gave the
  /// object (it was moved by code, a tween or its group), the body is moved there.
  virtual bool readPose(Pose& out) const = 0;
  /// Called after a step when the body has moved.
  virtual void setPose(const Pose& pose) = 0;
  /// The object's own rectangle around its position, unrotated, for the default outline.
  virtual Bounds localBounds() const = 0;

  bool alive() const {
    Pose ignored;
    return readPose(ignored);
  }
};

}  // namespace engine::physics
