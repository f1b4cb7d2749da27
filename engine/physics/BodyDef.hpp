#pragma once
// The description of a body and its fixtures, in pixels relative to the object's position.
#include <cstdint>
#include <variant>
#include <vector>

#include "engine/physics/PhysicsTypes.hpp"

namespace engine::physics {

/// The object's own rectangle (BodyHost::localBounds), taken when the body is made.
struct DefaultOutline {};

/// A convex polygon of 3 to 8 points, in pixels around the object's position, turning with it.
/// The winding does not matter (clockwise on screen is the usual way to give it).
struct PolygonOutline {
  std::vector<Vec> points;
};

/// A circle around a point (the object's position unless moved).
struct CircleOutline {
  double radius = 0;
  Vec centre{};
};

using Outline = std::variant<DefaultOutline, PolygonOutline, CircleOutline>;

/// Which fixtures meet. Two fixtures with the same non-zero group always meet (positive group)
/// or never meet (negative group); otherwise each one's mask must hold the other's category.
struct CollisionFilter {
  std::uint16_t categoryBits = 0x0001;
  std::uint16_t maskBits = 0xFFFF;
  std::int16_t groupIndex = 0;
};

struct FixtureDef {
  Outline outline{};
  double density = 1.0;
  double friction = 0.2;
  /// Restitution: 0 stops dead, 1 bounces back at full speed.
  double bounce = 0.0;
  /// A sensor reports contacts and stops nothing.
  bool isSensor = false;
  CollisionFilter filter{};
};

struct BodyDef {
  BodyType type = BodyType::Dynamic;
  /// Empty: one fixture with the default outline and default material.
  std::vector<FixtureDef> fixtures;
  /// Contacts never turn the body; its rotation still follows its object.
  bool fixedRotation = false;
};

}  // namespace engine::physics
