// Steering targets and angles, the tilt formula, bullets and the ammunition row.
#include <gtest/gtest.h>

#include <cmath>

#include "game/run/Steering.hpp"

using namespace game::run;
using engine::TouchPhase;

TEST(Steering, TouchesPointTheAircraftWithinTheBandAndTheLimit) {
  struct Case {
    const char* what;
    double x, y, screenH, aircraftY;
    double targetX, targetY, rotation, knobY;
  };
  const Case cases[] = {
      {"top 40 units steer to 40", 500, 10, 640, 340, 500, 40, -45, 40},
      {"bottom 40 units steer to 600", 500, 630, 640, 300, 500, 600, 45, 600},
      {"x 250 counts as 300", 250, 550, 640, 300, 300, 550, 60, 550},
      {"straight below: atan(dy/100), capped at 60", 200, 450, 640, 300, 300, 450, 56.309932474020215, 450},
      {"within 10 of the aircraft: its own height", 700, 305, 640, 300, 0, 300, 0, 305},
      {"a 768-high screen shifts the band by 128", 450, 128 + 550, 768, 400, 450, 550, 30.96375653207352, 678},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Steer s = steerFor(TouchPhase::Moved, c.x, c.y, c.screenH, c.aircraftY, {0, 0});
    ASSERT_TRUE(s.acts);
    EXPECT_DOUBLE_EQ(s.target.x, c.targetX);
    EXPECT_DOUBLE_EQ(s.target.y, c.targetY);
    EXPECT_NEAR(s.rotation, c.rotation, 1e-9);
    EXPECT_DOUBLE_EQ(s.knobY, c.knobY);
  }
}

TEST(Steering, OnlyBeganAndMovedActAndTheTargetXSticksAt300) {
  const Steer ended = steerFor(TouchPhase::Ended, 600, 100, 640, 300, {400, 500});
  EXPECT_FALSE(ended.acts);
  EXPECT_DOUBLE_EQ(ended.target.y, 500);
  EXPECT_FALSE(steerFor(TouchPhase::Cancelled, 600, 100, 640, 300, {}).acts);
  // A touch within 10 keeps the old x: once it was moved to 300 it stays 300.
  const Steer near = steerFor(TouchPhase::Began, 900, 295, 640, 300, {300, 100});
  EXPECT_DOUBLE_EQ(near.target.x, 300);
  EXPECT_DOUBLE_EQ(near.rotation, 0);
}

TEST(Steering, TiltTurnsTheGravityAngleIntoARotation) {
  // Device flat on its side (gravity along y): a = 90, no turn.
  EXPECT_NEAR(tiltRotation(1, 0, 0, "0"), 0, 1e-9);
  // 10 degrees off at sensitivity 0: 0.0005 × 100 + 10 = 10.05, sign from a − 90.
  const double gx = std::sin(80 * M_PI / 180), gy = std::cos(80 * M_PI / 180);
  EXPECT_NEAR(tiltRotation(gx, gy, 0, "0"), 10.05, 1e-9);
  EXPECT_NEAR(tiltRotation(gx, gy, 20, "0"), -10.05, 1e-9);
  // Higher sensitivity reaches the limit sooner; an unknown one counts as 0.
  EXPECT_DOUBLE_EQ(tiltRotation(gx, gy, 0, "100"), 60);
  EXPECT_NEAR(tiltRotation(gx, gy, 0, "35"), 10.05, 1e-9);
}

TEST(Steering, BulletsCarryTheAircraftsVelocity) {
  const auto level = bulletVelocity({900, 0}, 0, 1000);
  EXPECT_DOUBLE_EQ(level.x, 1900);
  EXPECT_NEAR(level.y, 0, 1e-9);
  const auto diving = bulletVelocity({500, 500}, 45, 1000);
  EXPECT_NEAR(diving.x, 500 + 1000 * std::sqrt(0.5), 1e-9);
  EXPECT_NEAR(diving.y, 500 + 1000 * std::sqrt(0.5), 1e-9);
}

TEST(Steering, AmmunitionIconsGrowLeftwardsInFives) {
  EXPECT_DOUBLE_EQ(ammoIconPlace(1, 960, 640).x, 775);
  EXPECT_DOUBLE_EQ(ammoIconPlace(5, 960, 640).x, 723);
  EXPECT_DOUBLE_EQ(ammoIconPlace(6, 960, 640).x, 688);  // 13 further plus the 22 gap
  EXPECT_DOUBLE_EQ(ammoIconPlace(11, 960, 640).x, 601);
  EXPECT_DOUBLE_EQ(ammoIconPlace(1, 960, 640).y, 596);
  EXPECT_DOUBLE_EQ(ammoIconPlace(1, 1024, 768).y, 724);
}
