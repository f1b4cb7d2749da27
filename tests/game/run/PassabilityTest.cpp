#include <gtest/gtest.h>

#include "game/run/LevelTables.hpp"
#include "tests/game/run/course/Passability.hpp"

using game::run::ObstacleRow;
using game::run::ObstacleSegment;
using game::run::Offset;

namespace {

constexpr double kSpawnLine = 1398;

ObstacleRow row(const char* type, double x, double y, game::run::RowOption option = {}) {
  ObstacleRow r;
  r.type = type;
  r.x = x;
  r.y = y;
  r.option = std::move(option);
  return r;
}

// A still mine (80 x 80 in the authored model) centred at (cx, cy).
ObstacleRow mineAt(double cx, double cy) { return row("mine", cx - 80, cy + 80); }

// A column of still mines at cx over the band, leaving the heights from gapTop to gapBottom
// free between the mines' edges.
std::vector<ObstacleRow> mineWall(double cx, double gapTop, double gapBottom) {
  std::vector<ObstacleRow> rows;
  for (double cy = gapTop - 40; cy >= -40; cy -= 60) rows.push_back(mineAt(cx, cy));
  for (double cy = gapBottom + 40; cy <= 680; cy += 60) rows.push_back(mineAt(cx, cy));
  return rows;
}

// The sizes and speeds these fixtures are drawn for, whatever the shipped ones become.
course::CourseModel fixtureModel() {
  course::CourseModel model = course::authoredCourse();
  model.speed = 300;
  model.maxspeed = 600;
  model.aircraft = {150, 90};
  model.clearance = 8;
  model.frames["mine"] = {80, 80};
  model.frames["fish02_01"] = {100, 70};
  model.frames["propeller1_1"] = {60, 260};
  model.frames["torpedo_01"] = {150, 40};
  return model;
}

course::Verdict verdictOf(std::vector<ObstacleRow> rows, double journey = 1500) {
  ObstacleSegment segment;
  segment.rows = std::move(rows);
  segment.journey = journey;
  static const course::CourseModel model = fixtureModel();
  return course::checkPassable(course::courseOf(segment, model, kSpawnLine), model);
}

std::vector<ObstacleRow> joined(std::vector<ObstacleRow> a, const std::vector<ObstacleRow>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace

TEST(Passability, AWallOfMinesIsClosedAndAGapOpensIt) {
  EXPECT_FALSE(verdictOf(mineWall(600, 300, 300)).passable);
  // The aircraft's body is 78 high flying level; with 8 px clear on either side it needs 94.
  EXPECT_FALSE(verdictOf(mineWall(600, 300, 390)).passable);
  course::Verdict open = verdictOf(mineWall(600, 260, 440));
  EXPECT_TRUE(open.passable) << open.reason << "\n" << open.map;
}

TEST(Passability, GapsTooFarApartForTheSteeringAreClosed) {
  // Through a gap at the top, then one at the bottom: 300 px of climb need 173 px of run.
  auto topThenBottom = [](double apart) { return joined(mineWall(400, 0, 200), mineWall(400 + apart, 440, 640)); };
  course::Verdict near = verdictOf(topThenBottom(150));
  EXPECT_FALSE(near.passable);
  EXPECT_NE(near.reason.find("no way on beyond x"), std::string::npos);
  course::Verdict far = verdictOf(topThenBottom(700));
  EXPECT_TRUE(far.passable) << far.reason << "\n" << far.map;
}

TEST(Passability, MoversBlockEverythingTheySweep) {
  // A gap just before a blade: the aircraft can swerve round the blade standing still, not
  // round the disc it sweeps when it turns.
  auto bladeInGap = [](game::run::RowOption spin) {
    // propeller1 (60 x 260) centred at (790, 320): the default anchoring puts its row at
    // (cx - w, cy + h).
    return joined(mineWall(600, 280, 440), {row("propeller1", 790 - 60, 320 + 260, spin)});
  };
  course::Verdict still = verdictOf(bladeInGap(0.0));
  EXPECT_TRUE(still.passable) << still.reason << "\n" << still.map;
  EXPECT_FALSE(verdictOf(bladeInGap({})).passable);

  // A fish-mine swimming up and down through a gap closes it; the same path held still does not.
  auto fishInGap = [](Offset path) {
    return joined(mineWall(600, 200, 460), {row("mine", 560 - 100, 200 + 70, path)});
  };
  course::Verdict calm = verdictOf(fishInGap({0, 0}));
  EXPECT_TRUE(calm.passable) << calm.reason << "\n" << calm.map;
  EXPECT_FALSE(verdictOf(fishInGap({0, 260})).passable);
}

TEST(Passability, TorpedoesNeedOpenWaterToBeDodged) {
  course::Verdict alone = verdictOf({row("torpedo", 900, 300)});
  EXPECT_TRUE(alone.passable) << alone.reason;
  course::Verdict cornered = verdictOf(joined({row("torpedo", 900, 300)}, mineWall(500, 200, 440)));
  EXPECT_FALSE(cornered.passable);
  EXPECT_NE(cornered.reason.find("row 1 (torpedo) can meet the aircraft"), std::string::npos) << cornered.reason;
}
