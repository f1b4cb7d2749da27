#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "game/run/LevelTables.hpp"
#include "tests/game/run/course/Passability.hpp"

using game::run::LevelTables;
using game::run::ObstacleSegment;

namespace {

const LevelTables& shipped() {
  static const auto loaded = game::run::loadLevelTables(VELMIDASH_RESOURCES, 640);
  EXPECT_TRUE(loaded) << loaded.error;
  static const LevelTables empty;
  return loaded ? *loaded.value : empty;
}

double spawnLine() { return shipped().DateColl.segment(0)->journey - 2; }

std::vector<int> numbers(int from, int to) {
  std::vector<int> out;
  for (int n = from; n <= to; ++n) out.push_back(n);
  return out;
}

// Segments between which every obstacle segment stands: the first segments, the coin family,
// the boss approach and the boss fight.
std::vector<int> calmSegments() {
  std::vector<int> out = numbers(0, 4);
  for (int n : numbers(100, 139)) out.push_back(n);
  out.push_back(500);
  out.push_back(501);
  return out;
}

std::vector<int> obstacleSegments() {
  std::vector<int> out = numbers(200, 262);
  for (int n : numbers(300, 330)) out.push_back(n);
  return out;
}

void expectEveryObstacleSegmentPassable(const course::CourseModel& model) {
  for (int n : obstacleSegments()) {
    const ObstacleSegment* segment = shipped().DateColl.segment(n);
    ASSERT_NE(segment, nullptr) << "map_" << n;
    course::Verdict verdict = course::checkPassable(course::courseOf(*segment, model, spawnLine()), model);
    EXPECT_TRUE(verdict.passable) << "map_" << n << " under the " << model.source << ": " << verdict.reason << "\n"
                                  << verdict.map;
  }
}

}  // namespace

TEST(Course, EverySegmentFamilyIsComplete) {
  std::vector<int> all = calmSegments();
  for (int n : obstacleSegments()) all.push_back(n);
  for (int n : all) EXPECT_NE(shipped().DateColl.segment(n), nullptr) << "map_" << n;
  EXPECT_EQ(shipped().DateColl.segments.size(), all.size());
}

TEST(Course, EveryObstacleSegmentIsPassableAsAuthored) { expectEveryObstacleSegmentPassable(course::authoredCourse()); }

// Once the records' tuning or the art's frame tables are in the resource folder, the same
// check runs with the shipped values, so a size or speed that closes a segment shows here.
TEST(Course, EveryObstacleSegmentIsPassableAsShipped) {
  std::optional<course::CourseModel> model = course::shippedCourse(VELMIDASH_RESOURCES);
  if (!model) GTEST_SKIP() << "neither Data/Game.json nor the game's frame tables are shipped yet";
  expectEveryObstacleSegmentPassable(*model);
}

// The 300 family comes early and the 200 family ever more often as the run goes on, so the
// 200 family is the tighter one. Every way through leaves the aircraft at least 40 px of
// height to spare, as it levels off anywhere within 20 px of where it is pointed.
TEST(Course, TheHardFamilyLeavesLessRoomThanTheEasyOne) {
  course::CourseModel model = course::authoredCourse();
  if (auto shippedModel = course::shippedCourse(VELMIDASH_RESOURCES)) model = *shippedModel;
  auto rooms = [&](int from, int to, double least) {
    std::vector<double> out;
    for (int n : numbers(from, to)) {
      course::Verdict v =
          course::checkPassable(course::courseOf(*shipped().DateColl.segment(n), model, spawnLine()), model);
      EXPECT_GE(v.narrowest, least) << "map_" << n;
      out.push_back(v.narrowest);
    }
    std::sort(out.begin(), out.end());
    return out[out.size() / 2];
  };
  double hard = rooms(200, 262, 40);
  double easy = rooms(300, 330, 120);
  EXPECT_LT(hard, easy);
}

// Obstacle segments are only ever picked next to these, so each one can be judged alone.
TEST(Course, CalmSegmentsHoldNothingThatCostsLife) {
  course::CourseModel model = course::authoredCourse();
  for (int n : calmSegments()) {
    course::SegmentCourse c = course::courseOf(*shipped().DateColl.segment(n), model, spawnLine());
    EXPECT_TRUE(c.blockers.empty() && c.torpedoes.empty()) << "map_" << n;
  }
}

TEST(Course, ObstaclesStayInsideTheirSegment) {
  course::CourseModel model = course::authoredCourse();
  for (int n : obstacleSegments()) {
    course::SegmentCourse c = course::courseOf(*shipped().DateColl.segment(n), model, spawnLine());
    EXPECT_FALSE(c.blockers.empty() && c.torpedoes.empty()) << "map_" << n << " holds no obstacle";
    for (const course::Blocker& b : c.blockers) {
      EXPECT_GE(b.reach.minX, 0) << "map_" << n << " " << b.what;
      EXPECT_LE(b.reach.maxX, c.journey) << "map_" << n << " " << b.what;
    }
  }
}

TEST(Course, CoinsStayInTheBandAndInTheirSegment) {
  course::Size coin = course::authoredCourse().frame("coin_01");
  for (const auto& [n, segment] : shipped().DateColl.segments) {
    for (std::size_t i = 0; i < segment.rows.size(); ++i) {
      const auto& row = segment.rows[i];
      std::vector<game::run::Offset> at;
      if (row.type == "randomCoin") at.push_back({row.x + coin.w, row.y - coin.h});
      if (auto f = shipped().coinType.find(row.type); f != shipped().coinType.end()) {
        for (const auto& o : f->second) at.push_back({row.x + o.dx, row.y + o.dy});
      }
      for (const auto& c : at) {
        EXPECT_TRUE(c.dx >= 0 && c.dx <= segment.journey && c.dy >= 20 && c.dy <= 620)
            << "map_" << n << " row " << i + 1 << ": a coin at (" << c.dx << ", " << c.dy << ")";
      }
    }
  }
}

// Coins show the way: every coin of an obstacle segment lies where the aircraft can fly.
TEST(Course, CoinsLieOnTheWayThrough) {
  course::CourseModel model = course::authoredCourse();
  if (auto shippedModel = course::shippedCourse(VELMIDASH_RESOURCES)) model = *shippedModel;
  const auto& formations = shipped().coinType;
  for (int n : obstacleSegments()) {
    const ObstacleSegment& segment = *shipped().DateColl.segment(n);
    course::Verdict verdict = course::checkPassable(course::courseOf(segment, model, spawnLine()), model);
    for (std::size_t i = 0; i < segment.rows.size(); ++i) {
      const auto& row = segment.rows[i];
      std::vector<std::pair<double, double>> coins;
      if (row.type == "randomCoin") {
        // Anchored by the default rule: the coin's centre at (x + w, y - h).
        course::Size coin = model.frame("coin_01");
        coins.emplace_back(row.x + coin.w, row.y - coin.h);
      } else if (auto formation = formations.find(row.type); formation != formations.end()) {
        for (const auto& o : formation->second) coins.emplace_back(row.x + o.dx, row.y + o.dy);
      }
      for (auto [x, y] : coins) {
        EXPECT_TRUE(verdict.reachable(x, y)) << "map_" << n << " row " << i + 1 << ": a coin at (" << x << ", " << y
                                             << ") lies where the aircraft cannot fly";
      }
    }
  }
}

// Copies of the approach segment are laid out while the boss is due. Only the copy whose line
// the aircraft touches may exist then: a later copy's line would start a second boss once the
// fight is over. So the next copy must still lie beyond the spawn line when the line is touched.
TEST(Course, TheBossLineStartsOneFightPerBossPoint) {
  const auto& table = shipped().DateColl;
  int lines = 0;
  for (const auto& [number, segment] : table.segments) {
    for (const auto& row : segment.rows) lines += row.type == "bossLine";
  }
  const ObstacleSegment& approach = *table.segment(500);
  std::vector<const game::run::ObstacleRow*> bossLines;
  for (const auto& row : approach.rows) {
    if (row.type == "bossLine") bossLines.push_back(&row);
  }
  ASSERT_EQ(bossLines.size(), 1u);
  EXPECT_EQ(lines, 1) << "only the approach segment holds a boss line";
  // The line runs from its row's y up by the screen height: at y 640 it spans the band on
  // every screen from 640 units high.
  EXPECT_EQ(bossLines[0]->y, 640);
  course::CourseModel model = course::authoredCourse();
  if (auto shippedModel = course::shippedCourse(VELMIDASH_RESOURCES)) model = *shippedModel;
  double lead = spawnLine() - course::aircraftScreenX(model.minWidth);
  double frames = 2 * model.maxspeed / 60;
  EXPECT_GT(approach.journey - bossLines[0]->x, lead + frames + 50);
}
