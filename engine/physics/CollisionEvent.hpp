#pragma once
// One contact change, as a body's collision listener receives it after a step.
#include <functional>
#include <string_view>

#include "engine/physics/BodyHandle.hpp"

namespace engine::physics {

enum class CollisionPhase { Began, Ended };

/// "began" or "ended".
constexpr std::string_view phaseName(CollisionPhase phase) {
  return phase == CollisionPhase::Began ? "began" : "ended";
}

/// A contact between one fixture of `target` (the body whose listener runs) and one of `other`.
/// Fixture numbers count from 0 in the order the body's definition gave them. A body with
/// several fixtures may see several contacts with the same other body, one per fixture pair.
struct CollisionEvent {
  CollisionPhase phase = CollisionPhase::Began;
  BodyHandle target;
  BodyHandle other;
  int targetFixture = 0;
  int otherFixture = 0;
};

using CollisionListener = std::function<void(const CollisionEvent&)>;

}  // namespace engine::physics
