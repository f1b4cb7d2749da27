// The run loop's formulas: metres, difficulty, speed, velocity and levelling off.
#include <gtest/gtest.h>

#include <cmath>

#include "game/run/RunLoop.hpp"

using namespace game::run;

TEST(RunLoop, MetresCountTheDistanceAtTheCharactersPace) {
  // 100 px a metre at fast 1; fast 1.5 counts half again as many; the dash's 60000 px are 600 m.
  EXPECT_EQ(metresFlown(0, 0, 0, 0, 1), 0);
  EXPECT_EQ(metresFlown(99.9, 0, 0, 0, 1), 0);
  EXPECT_EQ(metresFlown(50000, 0, 0, 0, 1), 500);
  EXPECT_EQ(metresFlown(50000, 0, 0, 0, 1.5), 750);
  EXPECT_EQ(metresFlown(96, 0, 60000, 0, 1), 600);
  EXPECT_EQ(metresFlown(0, 120, 0, 0, 1.5), 1);
  // While a tutorial target is outstanding the offset cancels the aircraft's x.
  EXPECT_EQ(metresFlown(8000, 200, 0, -8000, 1), 2);
  // A wall that pushes the aircraft back lowers the count; nothing stops it below zero.
  EXPECT_EQ(metresFlown(-150, 0, 0, 0, 1), -2);
}

TEST(RunLoop, DifficultyAndSpeedRiseWithTheMetres) {
  struct Case {
    int64_t metres;
    double difficulty;
    double speed;
  };
  // Shipped tuning: 480 px/s at 0 m, 900 from 1000 m on.
  const Case cases[] = {
      {0, 10, 480}, {500, 31.25, 690}, {1000, 52.5, 900}, {1001, 52.5425, 900}, {2000, 95, 900}, {2500, 95, 900},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.metres);
    EXPECT_DOUBLE_EQ(nextDifficulty(0, c.metres), c.difficulty);
    EXPECT_DOUBLE_EQ(speedAt(c.metres, 480, 900), c.speed);
  }
  // Once 95 it stays 95, even when the metres fall back; below it follows them down.
  EXPECT_EQ(nextDifficulty(95, 1500), 95);
  EXPECT_DOUBLE_EQ(nextDifficulty(60, 1000), 52.5);
}

TEST(RunLoop, VelocityFollowsTheAngleAndLevellingNeedsTwentyUnits) {
  const auto level = flightVelocity(900, 0);
  EXPECT_DOUBLE_EQ(level.x, 900);
  EXPECT_NEAR(level.y, 0, 1e-9);
  EXPECT_NEAR(flightVelocity(500, 60).y, 500 * std::sqrt(3.0), 1e-9);
  EXPECT_NEAR(flightVelocity(500, -60).y, -1.7320508 * 500, 1e-4);

  EXPECT_TRUE(levelsOff(320, 320));
  EXPECT_TRUE(levelsOff(300.5, 320));
  EXPECT_FALSE(levelsOff(300, 320));
  EXPECT_FALSE(levelsOff(340, 320));
}
