// The world's streams in a run: the first segments, where each kind of row lands, the tutorial's
// takeover of the stream, and the recycling behind the aircraft.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "tests/game/run/WorldHarness.hpp"

using testsupport::row;
using testsupport::WorldHarness;

namespace {

// Groups the recycle list by factory id, skipping empty handles. Within an id the handles keep the
// list's order, so where the list follows the rows, index 0 is the first row of that kind. The map
// is a snapshot: objects made afterwards are missing until it is built again, while the handles in
// it still show where their nodes move. Looking up an id that is not there gives an empty vector.
std::map<std::string, std::vector<engine::Handle<engine::Node>>> byId(WorldHarness& h) {
  std::map<std::string, std::vector<engine::Handle<engine::Node>>> out;
  for (auto& entry : h.state().secendSpeed) {
    if (entry) out[h.id(entry)].push_back(entry);
  }
  return out;
}

}  // namespace

// The record must say the tutorial is done before the start, or the run would open with the
// tutorial's segments instead of segment 0.
TEST(WorldStream, ARunOpensWithSegmentZeroAndTheFirstBackgroundSegments) {
  WorldHarness h;
  h.data().set("isHelp", 1);
  h.start();
  auto& s = h.state();
  EXPECT_EQ(s.segment, 0);
  auto objects = byId(h);
  EXPECT_EQ(objects["coin"].size(), 39u) << "three arrows of 13 coins";
  ASSERT_EQ(objects["line"].size(), 1u);
  EXPECT_DOUBLE_EQ(objects["line"][0]->x, 1400);
  for (const auto* place : {&s.bg1, &s.bg2, &s.bg3, &s.prospect}) EXPECT_EQ(place->segment, 1);
  EXPECT_GT(s.grpBg1->numChildren(), 1u);
  // The first regular pick comes as soon as the camera has moved on: within half a second.
  h.ms(500);
  // Regular picks are numbered from 100 up; 0 and 2 to 4 are the opening and the tutorial.
  EXPECT_GE(s.segment, 100);
  // The new segment starts where the old one's end marker stood, the 1400 checked above, so the
  // course has no gap or overlap.
  EXPECT_DOUBLE_EQ(s.segmentOffset, 1400);
}

// Leaves the record's tutorial entry unset, which starts the tutorial. Both prompt hooks are set
// after the start and so count only prompts raised from then on.
TEST(WorldStream, TheTutorialTakesTheStreamUntilBothTargetsAreHit) {
  WorldHarness h;
  int top = 0, bottom = 0;
  h.start();
  h.world().showTopPrompt = [&] { ++top; };
  h.world().showBottomPrompt = [&] { ++bottom; };
  auto& s = h.state();
  ASSERT_TRUE(s.topHelp);
  h.frames(1);
  // Segment 2's end marker already lies left of the spawn line: segment 3 at once.
  EXPECT_EQ(s.segment, 3);
  // Segment 3 may be laid out more than once while the top target is unhit, so only a lower bound
  // holds here.
  EXPECT_GE(top, 1);
  auto targets = byId(h)["topCoins"];
  ASSERT_FALSE(targets.empty());
  // One frame is enough: the target is put on the aircraft and the contact arrives within that
  // frame.
  h.touch(targets.front());
  EXPECT_FALSE(s.topHelp);
  EXPECT_EQ(h.r->gameInformation.runAll, 0) << "the metres stand still until both targets are hit";
  while (s.segment != 4 && h.engine->clock().now() < 20000) h.frames(1);
  EXPECT_EQ(s.segment, 4);
  EXPECT_EQ(bottom, 1);
  // The map is built anew because the bottom targets came with segment 4, after the first
  // snapshot.
  h.touch(byId(h)["buttomCoins"].front());
  while (s.segment == 4 && h.engine->clock().now() < 30000) h.frames(1);
  EXPECT_GE(s.segment, 100);
  EXPECT_TRUE(s.player.isHelp);
}

// Lays one row of each kind into segment 0 and checks the resulting centres. By the default rule a
// w by h object at row (x, y) has its centre at (x + w, y - h), so the 90 by 90 mine at (1000,
// 300) stands at (1090, 210). Centred kinds use half the size instead: the 260 px delay mine at
// (1000, 600) stands at (1130, 470).
TEST(WorldStream, EachKindOfRowLandsByItsAnchoringRule) {
  WorldHarness h;
  h.data().set("isHelp", 1);
  h.emptyCourse();
  game::run::ObstacleRow random = row("randomProp", 2000, 0);
  random.randomY = true;
  // The rows must be in place before the start lays out segment 0. The random rows are appended
  // after this call because it replaces the whole list.
  h.setRows(
      0, {row("mine", 1000, 300), row("mine", 1000, 100, game::run::Offset{-200, 0}), row("delaymine", 1000, 600),
          row("propeller2", 1500, 300, 2.0), row("propeller1", 1500, 600), row("wall1", 3000, 600, 12.0),
          row("horizontalsensor", 2000, 300, std::string("small")), row("4line", 2500, 300), row("bossLine", 2600, 640),
          row("land", 2800, 230, std::string("top")), row("depthbomb", 2900, 100), row("torpedo", 3500, 300)});
  // Every row of the random kind comes out as an item.
  h.r->levels->DateColl.segments[0].rows.insert(h.r->levels->DateColl.segments[0].rows.end(), 20, random);
  h.start();
  auto objects = byId(h);
  auto centre = [](const engine::Handle<engine::Node>& n) { return engine::Point{n->x, n->y}; };
  auto expectAt = [&](const engine::Handle<engine::Node>& n, double x, double y, const char* what) {
    // A fatal assertion in a lambda leaves only the lambda: a null node is reported without being
    // read, and the test goes on with the next kind.
    ASSERT_TRUE(n) << what;
    EXPECT_NEAR(centre(n).x, x, 1e-6) << what;
    EXPECT_NEAR(centre(n).y, y, 1e-6) << what;
  };
  // Still mines and fish-mines share one id, so the index, which follows the row order, tells them
  // apart.
  ASSERT_EQ(objects["mine"].size(), 2u);
  expectAt(objects["mine"][0], 1000 + 90, 300 - 90, "a still mine: bottom-left corner at its centred place");
  expectAt(objects["mine"][1], 1000 + 110, 100 - 84, "a fish-mine");
  // Turned to the way of its first leg (180), then round for the leg itself: facing left.
  EXPECT_DOUBLE_EQ(objects["mine"][1]->rotation, 360);
  expectAt(objects["delaymine"][0], 1000 + 130, 600 - 130, "a delay mine, centred");
  expectAt(objects["propeller2"][0], 1500 + 25, 300, "a one-armed blade by its left edge's midpoint");
  expectAt(objects["propeller1"][0], 1500 + 50, 600 - 260, "a blade");
  const auto& wall = objects["wall"];
  ASSERT_EQ(wall.size(), 1u);
  // The wall's frame is 1003 by 138. Drawn at twice that size and centred, half the drawn size is
  // the full frame size, hence these offsets.
  expectAt(wall[0], 3000 + 1003, 600 - 138, "a wall drawn twice its size");
  EXPECT_DOUBLE_EQ(wall[0]->xScale, -2);
  EXPECT_DOUBLE_EQ(wall[0]->yScale, -2);
  const auto& barrier = objects["verticalsensor"];
  ASSERT_EQ(barrier.size(), 1u);
  // The barrier is a 50 by 180 frame turned a quarter, listed under the vertical kind's id. Its
  // centre is x + 1.5 * 180 - 50 = 2220 and y + (180 - 50) / 2 = 365.
  expectAt(barrier[0], 2000 + 1.5 * 180 - 50, 300 + (180 - 50) / 2.0, "a horizontal barrier");
  EXPECT_DOUBLE_EQ(barrier[0]->rotation, 90);
  EXPECT_TRUE(dynamic_cast<engine::Sprite*>(barrier[0].get())->isPlaying());
  // The formation's coins from the anchor cell to the right.
  std::vector<double> xs;
  for (auto& c : objects["coin"]) {
    if (std::abs(c->y - 300) < 1e-9) xs.push_back(c->x);
  }
  // The first coin lies on the row's x itself and the others follow 47 px apart: 2500 + 3 * 47 =
  // 2641.
  EXPECT_EQ(xs, (std::vector<double>{2500, 2547, 2594, 2641}));
  const auto& line = objects["bossLine"];
  ASSERT_EQ(line.size(), 1u);
  EXPECT_NEAR(line[0]->contentBounds().top - h.state().camera->getView()->y, 0, 1) << "from the band's top";
  ASSERT_EQ(objects["land"].size(), 1u);
  EXPECT_EQ(dynamic_cast<engine::Image*>(objects["land"][0].get())->frame()->name, "paota02");
  // Random items stand at a new height from 100 to 600 with their glow behind them.
  size_t items = 0;
  for (const char* id : {"invincible", "magnet", "showTime", "double", "recover"}) {
    for (auto& item : objects[id]) {
      ++items;
      // The y axis points down, so adding half the height gives the lower edge, and that edge is
      // what the range limits.
      const double bottom = item->y + item->localBox().height() / 2;
      EXPECT_GE(bottom, 100);
      EXPECT_LE(bottom, 600);
      ASSERT_TRUE(h.record(item)->bg);
      EXPECT_DOUBLE_EQ(h.record(item)->bg->x, item->x);
    }
  }
  EXPECT_LE(items, 20u);

  // A depth bomb sinks at its speed; the torpedo's trigger waits for the screen's edge.
  const double bombY = objects["depthbomb"][0]->y;
  h.ms(1000);
  // Over exactly one second the distance in px equals the speed in px/s; the 5 px allow for frame
  // steps.
  EXPECT_NEAR(objects["depthbomb"][0]->y - bombY, h.bodies().tuning("depthbombSpeed"), 5);
}

// The row only places a trigger. The torpedo is a separate object that joins the recycle list
// later, so the test looks for it after every frame.
TEST(WorldStream, ATorpedoIsAnnouncedThenCrossesOneAndAHalfScreensInTwoSeconds) {
  WorldHarness h;
  h.data().set("isHelp", 1);
  h.emptyCourse();
  h.setRows(0, {row("torpedo", 1200, 300)});
  h.start();
  engine::Handle<engine::Node> torpedo;
  double launchedAt = 0, startX = 0;
  while (!torpedo && h.engine->clock().now() < 10000) {
    h.frames(1);
    for (auto& entry : h.state().secendSpeed) {
      if (h.id(entry) == "torpedo") torpedo = entry, launchedAt = h.engine->clock().now(), startX = entry->x;
    }
  }
  ASSERT_TRUE(torpedo);
  EXPECT_NEAR(startX - h.aircraft().x, 960, 20) << "one screen ahead of the aircraft";
  h.ms(2000);
  // 1440 px in 2000 ms is 720 px/s, or 12 px a frame, so the tolerance of 20 covers a start seen
  // one frame late.
  EXPECT_NEAR(startX - torpedo->x, 1.5 * 960, 20);
  (void)launchedAt;
}

// Flies two minutes and samples the list, the live nodes and the timers once a second; a kind that
// was never recycled would make these peaks grow with the distance.
TEST(WorldStream, RecyclingKeepsTheWorldShortOverALongFlight) {
  WorldHarness h;
  h.data().set("isHelp", 1);
  h.start();
  auto& s = h.state();
  size_t most = 0, mostNodes = 0, mostTimers = 0;
  for (int second = 0; second < 120; ++second) {
    h.ms(1000);
    if (h.r->gameInformation.power <= 2) h.scene->changeLife(10, true);  // keep flying
    // An overlay pauses the run, and a paused run would lay out and recycle nothing.
    if (h.engine->scenes().overlayName() != "") h.engine->scenes().hideOverlay();
    most = std::max(most, s.secendSpeed.size());
    mostNodes = std::max(mostNodes, h.engine->display().liveNodes());
    mostTimers = std::max(mostTimers, h.engine->managed().liveTimers());
    // Nothing listed lies behind the despawn line.
    const double v = s.camera->getView()->x;
    for (auto& entry : s.secendSpeed) {
      if (entry) {
        // Adding the view's x turns a world x into a screen x, which is what the despawn line is
        // given in.
        EXPECT_GE(entry->x + v, s.despawnLineX - 50) << h.id(entry);
      }
    }
  }
  // Shows that the run really covered ground, since the limits below would also hold for one that
  // stood still.
  EXPECT_GT(h.r->gameInformation.runAll, 600);
  EXPECT_LT(most, 400u);
  EXPECT_LT(mostNodes, 1500u);
  EXPECT_LT(mostTimers, 300u);
}
