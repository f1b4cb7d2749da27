/*
 * Checks the collision outlines of the walls from the JSON text up to the pictures they are laid
 * over. Small inline documents go through the parser first, to pin scaling, lookups and the
 * wording of refusals. The shipped wall set is then loaded and each fixture is handed to the code
 * that builds solver polygons. The last test samples the wall textures and measures how far
 * outline and opaque pixels agree, for the four flips of each wall. Shapes are flat lists x1, y1,
 * x2, y2 throughout, relative to the body's centre in the wall set.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <box2d/b2_polygon_shape.h>

#include "engine/display/SpriteSheet.hpp"
#include "engine/physics/ShapeBuilder.hpp"
#include "game/run/Outlines/MassifPhysics.hpp"

using namespace game::run;

namespace {

const std::filesystem::path kResources = VELMIDASH_RESOURCES;

// Lets a braced list stand inside EXPECT_EQ, where the macro would otherwise split it at its
// commas.
std::vector<double> flat(std::initializer_list<double> v) { return v; }

// Even-odd test: counts the edges that a ray from the point towards larger x crosses, so the
// winding does not matter. In the square 0,0 10,0 10,10 0,10 the point (5, 5) crosses the edge at
// x 10 but not the one at x 0; one crossing means inside.
bool insidePolygon(const std::vector<double>& s, double x, double y) {
  bool in = false;
  const size_t n = s.size() / 2;
  // j trails i by one point and starts at the last, which brings in the closing edge.
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const double xi = s[2 * i], yi = s[2 * i + 1], xj = s[2 * j], yj = s[2 * j + 1];
    // The first half skips horizontal edges, which also keeps yj - yi from being zero in the
    // division.
    if ((yi > y) != (yj > y) && x < xi + (y - yi) * (xj - xi) / (yj - yi)) in = !in;
  }
  return in;
}

// A body covers the union of its fixtures. Just the polygon points are tested; a radius is not
// looked at.
bool insideBody(const std::vector<OutlineFixture>& body, double x, double y) {
  for (const OutlineFixture& f : body) {
    if (insidePolygon(f.shape, x, y)) return true;
  }
  return false;
}

std::string readText(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

TEST(Outlines, ASetIsBuiltAtItsScaleAndHandsOutFixtures) {
  const std::string text = R"({"bodies": {
    "arm": [{"pe_fixture_id": "tip", "density": 1, "friction": 0.5, "bounce": 0.25, "isSensor": true,
             "filter": {"categoryBits": 2, "maskBits": 5, "groupIndex": -1}, "shape": [0, 0, 10, 0, 10, 10]},
            {"pe_fixture_id": "", "radius": 4}]}})";
  std::string error;
  auto set = physicsData(text, 2, "test.json", &error);
  ASSERT_TRUE(set) << error;
  const OutlineFixture& tip = set->data.at("arm")[0];
  EXPECT_EQ(tip.shape, flat({0, 0, 20, 0, 20, 20}));
  EXPECT_DOUBLE_EQ(*set->data.at("arm")[1].radius, 8);
  // Fixture numbers count from 1 here, while the data vector counts from 0. A number past the end
  // or an unknown body gives an empty string.
  EXPECT_EQ(set->getFixtureId("arm", 1), "tip");
  EXPECT_EQ(set->getFixtureId("arm", 3), "");
  EXPECT_EQ(set->getFixtureId("leg", 1), "");

  auto defs = set->get("arm");
  ASSERT_EQ(defs.size(), 2u);
  EXPECT_TRUE(defs[0].isSensor);
  EXPECT_EQ(defs[0].filter.categoryBits, 2);
  EXPECT_EQ(defs[0].filter.maskBits, 5);
  EXPECT_EQ(defs[0].filter.groupIndex, -1);
  EXPECT_DOUBLE_EQ(defs[0].bounce, 0.25);
  // Asserted before std::get, which throws when the variant holds the other kind of outline.
  ASSERT_TRUE(std::holds_alternative<engine::physics::PolygonOutline>(defs[0].outline));
  EXPECT_DOUBLE_EQ(std::get<engine::physics::PolygonOutline>(defs[0].outline).points[2].y, 20);
  ASSERT_TRUE(std::holds_alternative<engine::physics::CircleOutline>(defs[1].outline));
  EXPECT_DOUBLE_EQ(std::get<engine::physics::CircleOutline>(defs[1].outline).radius, 8);
  EXPECT_TRUE(set->get("leg").empty());
}

TEST(Outlines, MalformedFilesAreRefusedWithThePlace) {
  // Each text breaks one rule, and its partner is a fragment the message must contain. The
  // triangle 0,0 0,10 10,0 turns the wrong way: the cross product of its first two edges is -100,
  // against +100 for the accepted 0,0 10,0 10,10. The five-point shape turns back at (5, 2), so it
  // is concave. A list of five numbers leaves a point without its y, and 70000 does not fit in 16
  // mask bits.
  const struct {
    const char* text;
    const char* says;
  } cases[] = {
      {"{", "test.json"},
      {R"({"shapes": {}})", "\"bodies\""},
      {R"({"bodies": {"a": []}})", "a: expected a non-empty list"},
      {R"({"bodies": {"a": [{"shape": [0, 0, 0, 10, 10, 0]}]}})", "a, fixture 1: shape must be convex and clockwise"},
      {R"({"bodies": {"a": [{"shape": [0, 0, 10, 0, 5, 2, 10, 10, 0, 10]}]}})", "convex"},
      {R"({"bodies": {"a": [{"shape": [0, 0, 10, 0]}]}})", "3 to 8 points"},
      {R"({"bodies": {"a": [{"shape": [0, 0, 10, 0, 10]}]}})", "3 to 8 points"},
      {R"({"bodies": {"a": [{"shape": [0, 0, 10, 0, 10, 10], "radius": 3}]}})", "either a shape or a radius"},
      {R"({"bodies": {"a": [{"radius": 0}]}})", "radius must be positive"},
      {R"({"bodies": {"a": [{"radius": 2, "filter": {"maskBits": 70000}}]}})", "filter: maskBits is out of range"},
      {R"({"bodies": {"a": [{"radius": 2}, {"radius": "big"}]}})", "a, fixture 2: radius must be a number"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(physicsData(c.text, 1, "test.json", &error)) << c.text;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.text << " -> " << error;
    // With a start position of 0, rfind can match only at the front, so the message has to begin
    // with the file name.
    EXPECT_EQ(error.rfind("test.json", 0), 0u) << error;
  }
  std::string error;
  EXPECT_FALSE(loadOutlineSet(kResources, "Player/noSuchOutline.json", 1, &error));
  EXPECT_NE(error.find("Player/noSuchOutline.json"), std::string::npos);
}

TEST(Outlines, TheWallSetHoldsTwentyBodiesThatTheSolverTakes) {
  std::string error;
  auto set = massifPhysics(kResources, 1, &error);
  ASSERT_TRUE(set) << error;
  EXPECT_EQ(set->data.size(), 20u);
  // Five walls in four flips make the twenty bodies. Flip 0 is the plain name, the others add a
  // suffix, and a flip outside the set, such as 7, falls back to the plain name.
  for (int n = 1; n <= 5; ++n) {
    for (int flip : {0, 1, 2, 12}) EXPECT_TRUE(set->has(wallBodyName(n, flip))) << wallBodyName(n, flip);
  }
  EXPECT_EQ(wallBodyName(3, 12), "wall3_12");
  EXPECT_EQ(wallBodyName(3, 7), "wall3");

  // The fixtures that the walls' pictures were drawn around.
  const auto& wall1 = set->data.at("wall1");
  ASSERT_EQ(wall1.size(), 7u);
  EXPECT_EQ(wall1[0].shape, flat({972, 57, 1003, 138, 830, -11, 901, -19}));
  EXPECT_EQ(wall1[2].shape, flat({364, -97, 713, -91, 743, -63, 220, -57, 218, -85}));
  EXPECT_EQ(wall1[4].shape, flat({-589, 39, 830, -11, 1003, 138, -1003, 138, -943, 87}));
  const auto& wall2 = set->data.at("wall2");
  EXPECT_EQ(wall2[0].shape, flat({-353, 65, 546, -1, 437, 17, -319, 77, -344, 77}));
  EXPECT_EQ(wall2[1].shape, flat({750, -77, 877, -184, 858, -147, 810, -98}));

  for (const auto& [name, fixtures] : set->data) {
    for (size_t i = 0; i < fixtures.size(); ++i) {
      const OutlineFixture& f = fixtures[i];
      const std::string where = name + " fixture " + std::to_string(i + 1);
      EXPECT_TRUE(isConvexClockwise(f.shape)) << where;
      EXPECT_FALSE(f.isSensor) << where;
      EXPECT_EQ(f.density, 0) << where;
      EXPECT_EQ(f.friction, 0) << where;
      EXPECT_EQ(f.bounce, 0.5) << where;
      EXPECT_EQ(f.filter.categoryBits, 1) << where;
      EXPECT_EQ(f.filter.maskBits, 65535) << where;
      EXPECT_EQ(f.filter.groupIndex, 0) << where;
      std::vector<engine::physics::Vec> points;
      // Pairs the flat list up again: 972, 57, 1003, 138 becomes (972, 57), (1003, 138).
      for (size_t k = 0; k + 1 < f.shape.size(); k += 2) points.push_back({f.shape[k], f.shape[k + 1]});
      b2PolygonShape shape;
      std::string reason;
      EXPECT_TRUE(engine::physics::buildPolygon(points, shape, reason)) << where << ": " << reason;
    }
  }
  // Flipped bodies are the base mirrored: the turned wall 3 is wall 3 turned half a turn.
  const auto& turned = set->data.at("wall3_12");
  const auto& base = set->data.at("wall3");
  ASSERT_EQ(turned.size(), base.size());
  for (size_t i = 0; i < base.size(); ++i) {
    ASSERT_EQ(turned[i].shape.size(), base[i].shape.size());
    // Negating both coordinates is a half turn and keeps the winding, so points can be compared
    // index by index. A mirror in one axis reverses the winding, so its points need another order
    // to stay clockwise.
    for (size_t k = 0; k < base[i].shape.size(); ++k) EXPECT_EQ(turned[i].shape[k], -base[i].shape[k]);
  }
  // At another scale every coordinate follows.
  auto half = massifPhysics(kResources, 0.5, &error);
  ASSERT_TRUE(half) << error;
  // Halves of whole numbers are exact in a double, so plain equality holds: 57 gives 28.5.
  EXPECT_EQ(half->data.at("wall1")[0].shape, flat({486, 28.5, 501.5, 69, 415, -5.5, 450.5, -9.5}));
}

TEST(Outlines, EveryWallOutlineFollowsItsPicture) {
  std::string error;
  auto set = massifPhysics(kResources, 1, &error);
  ASSERT_TRUE(set) << error;
  const struct {
    int n;
    const char* texture;
  } walls[] = {{1, "Player/wall.png"},
               {2, "Player/wall.png"},
               {3, "Player/ui_game.png"},
               {4, "Player/wall.png"},
               {5, "Player/wall.png"}};
  for (const auto& w : walls) {
    auto sheet =
        engine::SpriteSheet::fromJson(readText(kResources / engine::SpriteSheet::tablePathFor(w.texture)), &error);
    ASSERT_TRUE(sheet) << error;
    const engine::SheetFrame* frame = sheet->frame(sheet->frameIndex("wall" + std::to_string(w.n)));
    ASSERT_NE(frame, nullptr) << w.n;
    SDL_Surface* loaded = IMG_Load((kResources / w.texture).c_str());
    ASSERT_NE(loaded, nullptr) << w.texture;
    // RGBA32 stores the bytes as R, G, B, A on either endianness, which is why the alpha is read
    // at offset 3 of each 4-byte pixel.
    SDL_Surface* pixels = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    // The sheet holds the frame with its transparent border trimmed, so the trim offset is taken
    // off first, and a point in the border counts as alpha 0.
    auto alphaAt = [&](int sx, int sy) {  // sx, sy in the untrimmed frame
      const int px = sx - frame->sourceX, py = sy - frame->sourceY;
      if (px < 0 || py < 0 || px >= frame->width || py >= frame->height) return 0;
      // Rows are stepped by pitch because a surface may pad them beyond width * 4.
      const auto* row = static_cast<const uint8_t*>(pixels->pixels) + (frame->y + py) * pixels->pitch;
      return int(row[(frame->x + px) * 4 + 3]);
    };
    for (int flip : {0, 1, 2, 12}) {
      const auto& body = set->data.at(wallBodyName(w.n, flip));
      // Flip 2 mirrors x, flip 1 mirrors y, and 12 does both.
      const bool mx = flip == 2 || flip == 12, my = flip == 1 || flip == 12;
      int solid = 0, covered = 0, inBody = 0, overSolid = 0;
      // Every other pixel of the frame, drawn twice its size around the wall's centre.
      for (int sy = 0; sy < frame->sourceHeight; sy += 2) {
        for (int sx = 0; sx < frame->sourceWidth; sx += 2) {
          // Takes the pixel's centre to body coordinates. In a frame 100 wide, sx 0 lands at -99
          // and sx 98 at 97, within a wall reaching from -100 to 100.
          double x = 2 * (sx + 0.5) - frame->sourceWidth, y = 2 * (sy + 0.5) - frame->sourceHeight;
          // The sampled position is mirrored, not the picture, so one loaded surface serves the
          // four flips.
          if (mx) x = -x;
          if (my) y = -y;
          const int a = alphaAt(sx, sy);
          const bool in = insideBody(body, x, y);
          // Two thresholds give soft edges some leeway: a faint pixel need not be covered by the
          // outline, yet it counts as rock when the outline reaches over it.
          if (a > 200) {
            ++solid;
            covered += in;
          }
          if (in) {
            ++inBody;
            overSolid += a > 0;
          }
        }
      }
      const std::string name = wallBodyName(w.n, flip);
      // Both comparisons are strict, so a blank picture or a body that covers no sample fails as 0
      // > 0 instead of passing.
      EXPECT_GT(covered, 0.95 * solid) << name << ": the outline leaves part of the rock out";
      EXPECT_GT(overSolid, 0.97 * inBody) << name << ": the outline reaches beyond the rock";
    }
    SDL_FreeSurface(pixels);
  }
}
