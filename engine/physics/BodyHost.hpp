#pragma once
// What the physics world needs from the object that carries a body (a display object, or a
// stand-in in tests). The world owns its host and talks to it only between steps.
#include <cstdint>
#include <vector>

#include "engine/physics/PhysicsTypes.hpp"

namespace engine::physics {

class World;

namespace detail {
/// The bodies whose hosts reported a move since the last step, each once.
struct MoveMarks {
  std::vector<std::uint32_t> moved;
  std::vector<std::uint8_t> marked;  // by body slot
  void mark(std::uint32_t slot) {
    if (slot >= marked.size() || marked[slot]) return;
    marked[slot] = 1;
    moved.push_back(slot);
  }
};
}  // namespace detail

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

  /// True for a host that calls moved() whenever its pose changes other than through setPose
  /// (and when its object goes): the world then reads it only after such a report, so a still
  /// object costs nothing a step. Other hosts are read before every step.
  virtual bool reportsMoves() const { return false; }

 protected:
  /// Tells the world this host's pose changed (hosts that report their moves).
  void moved() {
    if (marks_) marks_->mark(slot_);
  }

 private:
  friend class World;
  detail::MoveMarks* marks_ = nullptr;
  std::uint32_t slot_ = 0;
};

}  // namespace engine::physics
