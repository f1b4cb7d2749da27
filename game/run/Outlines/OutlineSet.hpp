#pragma once
// Physics outlines: named bodies, each a list of fixtures (convex polygons or circles, with their
// material and collision filter), read from a data file and scaled as the set is built. The
// walls (`Player/massifPhysics`) and the bosses (`Player/bossSize`) keep their bodies this way.
//
// File format (JSON):
//   {"bodies": {"NAME": [FIXTURE, ...], ...}}
//   FIXTURE: {"pe_fixture_id": "", "density": 0, "friction": 0, "bounce": 0.5,
//             "isSensor": true (optional), "filter": {"categoryBits": 1, "maskBits": 65535,
//             "groupIndex": 0}, "shape": [x1, y1, x2, y2, ...]}      a convex polygon, clockwise
//             on screen, 3 to 8 points, relative to the object's centre
//          or the same with "radius": r in place of "shape"           a circle around the centre
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/physics/BodyDef.hpp"

namespace game::run {

/// One fixture as the outline file gives it (after scaling).
struct OutlineFixture {
  std::string pe_fixture_id;
  double density = 0;
  double friction = 0;
  double bounce = 0;
  bool isSensor = false;
  engine::physics::CollisionFilter filter{};
  /// A polygon's vertices as one flat list x1, y1, x2, y2, ...; empty for a circle.
  std::vector<double> shape;
  /// A circle's radius; absent for a polygon.
  std::optional<double> radius;

  /// The fixture as the physics engine takes it.
  engine::physics::FixtureDef toFixtureDef() const;
};

class OutlineSet {
 public:
  /// Body name to its fixtures, in the file's order.
  std::map<std::string, std::vector<OutlineFixture>> data;

  /// The body's fixtures, ready to be handed together to the physics engine; empty for an
  /// unknown name.
  std::vector<engine::physics::FixtureDef> get(const std::string& name) const;
  /// The `pe_fixture_id` of fixture `index` (1 first) of a body; empty when there is none.
  std::string getFixtureId(const std::string& name, int index) const;
  bool has(const std::string& name) const { return data.count(name) != 0; }
};

/// `physicsData(scale)`: builds a set from an outline file's text, every coordinate and radius
/// multiplied by `scale`. Nothing and a message naming `source` and the faulty place when the text
/// is malformed or a fixture is not a convex, clockwise polygon of 3 to 8 points or a circle.
std::optional<OutlineSet> physicsData(std::string_view json, double scale, const std::string& source,
                                      std::string* error);

/// Whether flat vertices make a convex polygon whose turns are all clockwise on screen (y down).
bool isConvexClockwise(const std::vector<double>& flat);

}  // namespace game::run
