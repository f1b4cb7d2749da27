// The motions of world objects: fish on their paths, blades turning, walls pushing back.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/run/WorldHarness.hpp"

using testsupport::WorldHarness;

namespace {

struct MotionRun : ::testing::Test {
  void SetUp() override {
    h.data().set("isHelp", 1);
    h.emptyCourse();
    h.start();
    fishspeed = h.bodies().tuning("fishspeed");
    period = h.bodies().tuning("propeller");
  }
  // An object out of the aircraft's way.
  engine::Handle<engine::Node> far(const std::string& kind, game::run::RowOption variant = {}) {
    auto n = h.make(kind, std::move(variant));
    n->x = 5000;
    n->y = 300;
    return n;
  }

  WorldHarness h;
  double fishspeed = 0, period = 0;
};

}  // namespace

TEST_F(MotionRun, AFishMineSwimsThereAndBackFacingItsWay) {
  auto fish = far("mine1", game::run::Offset{-200, 0});
  h.bodies().mine(fish, {-200, 0});
  const double leg = 100 + 1000 * 200 / fishspeed;
  EXPECT_DOUBLE_EQ(fish->rotation, 360);  // 180 to face the offset, then turned for the first leg
  h.ms(leg + 20);
  EXPECT_NEAR(fish->x, 4800, 1e-6);
  EXPECT_DOUBLE_EQ(fish->rotation, 540);  // turned round for the way back
  h.ms(leg);
  EXPECT_NEAR(fish->x, 5000, 1e-6);
  EXPECT_DOUBLE_EQ(fish->rotation, 720);

  // Straight down: the first leg at rotation 270, facing down.
  auto diver = far("mine1", game::run::Offset{0, 150});
  h.bodies().mine(diver, {0, 150});
  EXPECT_DOUBLE_EQ(diver->rotation, 270);
}

TEST_F(MotionRun, ATriangleIsFlownLegByLegAtTheFishSpeed) {
  const double s = h.bodies().tuning("triangleside");
  auto fish = far("mine1", 3.0);
  h.bodies().mine(fish, {s, 0, -s / 2, -s * std::sin(M_PI / 3)}, 3 * s / fishspeed * 1000);
  const double leg = 100 + 1000 * s / fishspeed;
  h.ms(leg + 20);
  EXPECT_NEAR(fish->x, 5000 + s, 1e-6);
  EXPECT_NEAR(fish->y, 300, 1e-6);
  h.ms(leg);
  EXPECT_NEAR(fish->x, 5000 + s / 2, 1e-6);
  EXPECT_NEAR(fish->y, 300 - s * std::sin(M_PI / 3), 1e-6);
  h.ms(leg);
  EXPECT_NEAR(fish->x, 5000, 1e-6);
  EXPECT_NEAR(fish->y, 300, 1e-6);
  // Three turns of -120 after the first -60: facing right again for the next circuit's first leg.
  EXPECT_NEAR(std::fmod(fish->rotation - 180, 360), 0, 1e-9);
}

TEST_F(MotionRun, BladesTurnByTheirSpinFactor) {
  auto still = far("propeller1");
  h.bodies().propeller(still, 0);
  auto clockwise = far("propeller1");
  h.bodies().propeller(clockwise, -1);
  auto cross = far("propeller3");
  h.bodies().propellerGrp(cross);
  h.ms(period / 4);
  EXPECT_DOUBLE_EQ(still->rotation, 0);
  EXPECT_NEAR(clockwise->rotation, 90, 5);
  EXPECT_NEAR(cross->rotation, -90, 5);
  h.ms(period * 3 / 4 + 20);
  EXPECT_NEAR(std::fmod(clockwise->rotation, 360), 0, 10);
  // Its repeating turn is its record's timer, which the recycling cancels.
  EXPECT_TRUE(h.engine->managed().alive(h.record(clockwise)->timer));
}

TEST_F(MotionRun, AWallIsSolidAndCostsLifeWithoutAShield) {
  const int base = h.r->gameInformation.power;
  auto wall = h.bodies().addCollision("wall", 4.0);
  wall->xScale = wall->yScale = 2;
  wall->x = h.aircraft().x + 420;
  wall->y = h.aircraft().y;
  h.state().secendSpeed.push_back(wall);
  double before = 0;
  bool bumped = false;
  for (int i = 0; i < 60; ++i) {
    before = h.aircraft().x;
    h.frames(1);
    bumped = bumped || h.state().ishurted;
  }
  EXPECT_TRUE(bumped);
  EXPECT_EQ(h.r->gameInformation.power, base - 2);
  EXPECT_LT(h.aircraft().x, wall->x) << "pushed back, not through";
  (void)before;
}
