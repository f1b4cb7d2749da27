#pragma once
// Plain value types shared by the physics world and the objects that carry bodies.
// Everything is in the world's frame: pixels, degrees growing clockwise on screen (y points down).
#include <cstdint>

namespace engine::physics {

/// A point or a vector in pixels (or pixels per second for velocities).
struct Vec {
  double x = 0;
  double y = 0;
};

/// Where an object stands: its position in pixels and its rotation in degrees, clockwise.
struct Pose {
  double x = 0;
  double y = 0;
  double rotation = 0;
};

/// An unrotated rectangle around an object's position, in pixels (xMin may be negative).
struct Bounds {
  double xMin = 0;
  double yMin = 0;
  double xMax = 0;
  double yMax = 0;
};

/// How a body moves: static bodies never move by themselves, kinematic ones move by their
/// velocity or by their object being moved, dynamic ones are pushed by contacts as well.
enum class BodyType { Static, Kinematic, Dynamic };

/// The world's life: no world at all, stepping, or standing still with every body kept.
enum class WorldState { Stopped, Running, Paused };

}  // namespace engine::physics
