#pragma once
// Turns outlines in pixels into the solver's shapes in metres, refusing the ones the solver
// would silently replace with a stand-in box (too few distinct points, no area, non-finite).
#include <string>
#include <vector>

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_polygon_shape.h>

#include "engine/physics/BodyDef.hpp"

namespace engine::physics {

/// A convex polygon of 3 to 8 points; false with a reason when the points make no polygon.
bool buildPolygon(const std::vector<Vec>& pointsPx, b2PolygonShape& out, std::string& reason);
/// A circle of positive radius.
bool buildCircle(const CircleOutline& circle, b2CircleShape& out, std::string& reason);
/// The default outline: the object's rectangle, each side at least 1 pixel (a line still gets
/// a thin body).
bool buildBox(const Bounds& boundsPx, b2PolygonShape& out, std::string& reason);

}  // namespace engine::physics
