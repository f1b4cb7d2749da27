#pragma once
// The physics world: zero gravity by default, a fixed 1/60 s step at a fixed pixels-per-metre
// scale (PhysicsScale.hpp), bodies carried by hosts, and per-body collision listeners.
//
// Contacts found during a step are only recorded; after the step they are delivered in the
// order they happened, skipping every record whose bodies have gone. Listeners may add, remove
// and change bodies (their own included) and listeners; the changes take effect at once and a
// removed body receives nothing more.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/physics/BodyDef.hpp"
#include "engine/physics/BodyHandle.hpp"
#include "engine/physics/BodyHost.hpp"
#include "engine/physics/CollisionEvent.hpp"

namespace engine {
class Log;
}

namespace engine::physics {

/// Names one collision listener of one body, for removing it.
using CollisionListenerId = std::uint64_t;

class World {
 public:
  explicit World(Log& log);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  /// Makes the world when there is none and lets it run; a paused world runs again.
  void start();
  /// Stands the world still: no steps, no contacts; bodies and velocities are kept.
  void pause();
  /// Runs a paused world again; nothing when the world is stopped.
  void resume();
  /// Ends the world: every body is removed (handles go stale) and their hosts are freed.
  void stop();
  WorldState state() const;
  bool isRunning() const { return state() == WorldState::Running; }

  /// Gravity in px/s^2 (zero unless set). Kept across stop and start.
  void setGravity(Vec gravity);
  Vec gravity() const;

  /// Makes a body for `host` at the host's present pose. Needs a world (started or paused);
  /// otherwise, or without a host, returns an empty handle. A fixture whose outline cannot make
  /// a shape is left out with a log line; the body is made with the others.
  BodyHandle addBody(std::unique_ptr<BodyHost> host, const BodyDef& def);
  /// Removes the body, its listeners and its host. A gone or empty handle is harmless.
  void removeBody(BodyHandle body);
  /// True while the handle names a body of this world.
  bool contains(BodyHandle body) const;
  /// The body's host, or null for a gone body.
  BodyHost* host(BodyHandle body) const;
  /// Where the body is, in pixels and degrees; (0, 0, 0) for a gone body.
  Pose bodyPose(BodyHandle body) const;
  std::size_t bodyCount() const;

  /// Linear velocity in px/s. Setting it on a gone body is harmless; reading gives (0, 0).
  void setLinearVelocity(BodyHandle body, Vec velocity);
  Vec linearVelocity(BodyHandle body) const;

  /// Adds a listener for the body's contacts; returns 0 for a gone body.
  CollisionListenerId addCollisionListener(BodyHandle body, CollisionListener listener);
  /// Removes one listener; harmless when it or its body has gone. A listener removed during
  /// delivery receives nothing more, not even the rest of the records of that step.
  void removeCollisionListener(BodyHandle body, CollisionListenerId id);

  /// The frame's physics stage: as many fixed steps as the elapsed time covers (at most four, so a
  /// long stall does not snowball). Nothing while not running.
  void stepFor(double elapsedMs);
  /// stepFor, then deliverContacts.
  void advance(double elapsedMs);
  /// One fixed step: bodies are moved to their objects' poses, the solver runs, and the objects
  /// of moving bodies are moved to the bodies' poses. Contacts are recorded, not delivered.
  void step();
  /// Delivers the recorded contacts to the listeners.
  void deliverContacts();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::physics
