/*
 * Parses outline JSON into fixtures per body name and turns them into the engine's fixture
 * definitions. physicsData is the way in: it reads each body through readFixture, which scales and
 * checks the shapes, and the helpers report a fault by throwing. Those exceptions are caught in
 * physicsData and become a message, so callers see either a complete set or nothing. Lookups on
 * the finished set treat an unknown name as empty, not as an error.
 */
#include "game/run/Outlines/OutlineSet.hpp"

#include <cmath>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace game::run {
namespace {

using nlohmann::json;

// Carries the place and the reason of a fault up to physicsData, however deep the helper that
// found it.
struct OutlineFault : std::runtime_error {
  using std::runtime_error::runtime_error;
};

[[noreturn]] void fail(const std::string& where, const std::string& what) { throw OutlineFault(where + ": " + what); }

// The fallback stands in for an absent field only; one that is present but null, a text or not
// finite is a fault.
double number(const json& object, const char* field, double fallback, const std::string& where) {
  auto it = object.find(field);
  if (it == object.end()) return fallback;
  if (!it->is_number() || !std::isfinite(it->get<double>())) fail(where, std::string(field) + " must be a number");
  return it->get<double>();
}

// The range is checked on the double, before the cast, because converting a value that does not
// fit is undefined. For a uint16_t, 65535 passes while 65536, -1 and 1.5 fail.
template <typename Int>
Int whole(const json& object, const char* field, Int fallback, const std::string& where) {
  const double v = number(object, field, fallback, where);
  if (v != std::floor(v) || v < double(std::numeric_limits<Int>::min()) ||
      v > double(std::numeric_limits<Int>::max())) {
    fail(where, std::string(field) + " is out of range");
  }
  return Int(v);
}

OutlineFixture readFixture(const json& f, double scale, const std::string& where) {
  if (!f.is_object()) fail(where, "expected an object");
  OutlineFixture out;
  if (auto id = f.find("pe_fixture_id"); id != f.end()) {
    if (!id->is_string()) fail(where, "pe_fixture_id must be a text");
    out.pe_fixture_id = id->get<std::string>();
  }
  out.density = number(f, "density", 0, where);
  out.friction = number(f, "friction", 0, where);
  out.bounce = number(f, "bounce", 0, where);
  if (auto s = f.find("isSensor"); s != f.end()) {
    if (!s->is_boolean()) fail(where, "isSensor must be true or false");
    out.isSensor = s->get<bool>();
  }
  if (auto filter = f.find("filter"); filter != f.end()) {
    if (!filter->is_object()) fail(where, "filter must be an object");
    out.filter.categoryBits = whole<uint16_t>(*filter, "categoryBits", 1, where + ", filter");
    out.filter.maskBits = whole<uint16_t>(*filter, "maskBits", 65535, where + ", filter");
    out.filter.groupIndex = whole<int16_t>(*filter, "groupIndex", 0, where + ", filter");
  }
  const bool hasShape = f.contains("shape"), hasRadius = f.contains("radius");
  // Equal flags mean that both or neither are given, and both cases are refused.
  if (hasShape == hasRadius) fail(where, "needs either a shape or a radius");
  if (hasRadius) {
    const double r = number(f, "radius", 0, where) * scale;
    // Tested after scaling, so a radius of 10 at scale -1 gives -10 and is refused; circles need a
    // positive scale, polygons do not.
    if (!(r > 0)) fail(where, "the radius must be positive");
    out.radius = r;
    return out;
  }
  const json& shape = f["shape"];
  if (!shape.is_array()) fail(where, "shape must be a list of numbers");
  for (const json& c : shape) {
    if (!c.is_number() || !std::isfinite(c.get<double>())) fail(where, "shape must be a list of numbers");
    out.shape.push_back(c.get<double>() * scale);
  }
  // The list is flat, x and y in turn, so 3 to 8 points are 6 to 16 numbers and an odd count means
  // half a point.
  if (out.shape.size() % 2 != 0 || out.shape.size() < 6 || out.shape.size() > 16) {
    fail(where, "shape must hold 3 to 8 points");
  }
  // A negative scale mirrors both axes, which keeps the turning sense.
  if (!isConvexClockwise(out.shape)) fail(where, "shape must be convex and clockwise on screen");
  return out;
}

}  // namespace

engine::physics::FixtureDef OutlineFixture::toFixtureDef() const {
  engine::physics::FixtureDef def;
  // A radius takes precedence over the points; the circle is centred on the body's origin.
  if (radius) {
    def.outline = engine::physics::CircleOutline{*radius, {}};
  } else {
    engine::physics::PolygonOutline polygon;
    for (size_t i = 0; i + 1 < shape.size(); i += 2) polygon.points.push_back({shape[i], shape[i + 1]});
    def.outline = std::move(polygon);
  }
  def.density = density;
  def.friction = friction;
  def.bounce = bounce;
  def.isSensor = isSensor;
  def.filter = filter;
  return def;
}

std::vector<engine::physics::FixtureDef> OutlineSet::get(const std::string& name) const {
  std::vector<engine::physics::FixtureDef> out;
  auto it = data.find(name);
  if (it == data.end()) return out;
  for (const OutlineFixture& f : it->second) out.push_back(f.toFixtureDef());
  return out;
}

std::string OutlineSet::getFixtureId(const std::string& name, int index) const {
  auto it = data.find(name);
  // Indexes count from 1. The test for less than 1 comes before the cast, which would turn a
  // negative index into a huge one.
  if (it == data.end() || index < 1 || size_t(index) > it->second.size()) return {};
  return it->second[size_t(index) - 1].pe_fixture_id;
}

// Checks the turn at each corner. For (0,0), (10,0), (10,10), (0,10) the first two edges are
// (10,0) and (0,10), whose cross product is 100, and the other corners give the same.
bool isConvexClockwise(const std::vector<double>& flat) {
  const size_t n = flat.size() / 2;
  if (n < 3 || flat.size() % 2 != 0) return false;
  for (size_t i = 0; i < n; ++i) {
    // The wrap-around covers the corners at the end of the list: with 4 points, i = 3 compares the
    // edge from 3 to 0 with the edge from 0 to 1.
    const size_t j = (i + 1) % n, k = (i + 2) % n;
    const double ex = flat[2 * j] - flat[2 * i], ey = flat[2 * j + 1] - flat[2 * i + 1];
    const double fx = flat[2 * k] - flat[2 * j], fy = flat[2 * k + 1] - flat[2 * j + 1];
    // With y pointing down, a clockwise turn has a positive cross product.
    if (ex * fy - ey * fx <= 0) return false;
  }
  return true;
}

std::optional<OutlineSet> physicsData(std::string_view text, double scale, const std::string& source,
                                      std::string* error) {
  try {
    // A zero scale would collapse every shape into one point. The test sits inside the try block
    // so that its fault becomes a message like the others.
    if (!std::isfinite(scale) || scale == 0) fail(source, "the scale must be a non-zero number");
    const json doc = json::parse(text.begin(), text.end());
    if (!doc.is_object() || !doc.contains("bodies") || !doc["bodies"].is_object()) {
      fail(source, "expected an object with \"bodies\"");
    }
    OutlineSet set;
    for (const auto& [name, fixtures] : doc["bodies"].items()) {
      const std::string where = source + ": " + name;
      if (!fixtures.is_array() || fixtures.empty()) fail(where, "expected a non-empty list of fixtures");
      auto& list = set.data[name];
      for (size_t i = 0; i < fixtures.size(); ++i) {
        // Messages count fixtures from 1, as getFixtureId does: a fault at i = 1 reads "wall1,
        // fixture 2". A throw here also discards the bodies read so far.
        list.push_back(readFixture(fixtures[i], scale, where + ", fixture " + std::to_string(i + 1)));
      }
    }
    return set;
  } catch (const OutlineFault& fault) {
    if (error) *error = fault.what();
  } catch (const json::exception& e) {
    if (error) *error = source + ": " + e.what();
  }
  // Reached only after one of the handlers above; `error` may be null, and then the empty result
  // is the sole sign of failure.
  return std::nullopt;
}

}  // namespace game::run
