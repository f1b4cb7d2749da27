// The in-run tutorial on a running run scene: its segments, its prompts, the metres held until
// both targets are hit, and its end.
#include <gtest/gtest.h>

#include <vector>

#include "game/run/Dash.hpp"
#include "game/run/RunWorld.hpp"
#include "game/run/Tutorial.hpp"
#include "game/shell/ui/Special.hpp"
#include "tests/game/run/RunHarness.hpp"

using testsupport::RunHarness;

namespace {

// The obstacle segments in the order they were picked (each pick moves the stream's start on).
struct Picks {
  std::vector<int> list;
  double offset = -1;
  void note(const game::run::RunState& s) {
    if (s.segmentOffset == offset && !list.empty()) return;
    list.push_back(s.segment);
    offset = s.segmentOffset;
  }
};

// Flies until `done` holds (at most `limitMs`), noting the picks.
bool flyUntil(RunHarness& h, Picks& picks, const std::function<bool()>& done, double limitMs) {
  const double until = h.engine->clock().now() + limitMs;
  while (h.engine->clock().now() < until) {
    h.frames(1);
    picks.note(h.state());
    if (done()) return true;
  }
  return false;
}

}  // namespace

TEST(Tutorial, TeachesTheTwoTargetsWhileTheMetresStandStillThenEnds) {
  RunHarness h;
  h.r->spec.make(*h.engine);
  h.data().set("isHelp", 0);
  h.data().set("isAcceleOn", 1);
  auto& scene = h.start();
  auto& s = h.state();
  auto& info = h.r->gameInformation;
  auto& tutorial = scene.tutorial();
  Picks picks;
  picks.note(s);
  EXPECT_EQ(picks.list[0], 2);

  // The top prompt comes at once: touch steering shows the hand and the stick hint.
  h.frames(2);
  picks.note(s);
  ASSERT_TRUE(tutorial.stickHint);
  EXPECT_EQ(s.segment, 3);
  EXPECT_FALSE(tutorial.picture->isVisible);
  EXPECT_TRUE(tutorial.hand->isVisible);
  EXPECT_TRUE(tutorial.stickHint->isVisible);
  EXPECT_FALSE(tutorial.praise->isVisible);
  const int64_t held = info.runAll;
  EXPECT_EQ(held, static_cast<int64_t>(std::floor(h.r->playerType.fastequipment * h.r->playerType.fast / 100)));

  // Up to the top target (its centre at band height 112), then down to the bottom one (462).
  scene.steerTouch(engine::TouchPhase::Began, 600, 112);
  int64_t highest = info.runAll;
  auto metresHeld = [&] {
    highest = std::max(highest, info.runAll);
    return false;
  };
  ASSERT_TRUE(flyUntil(
      h, picks, [&] { return metresHeld() || !s.topHelp; }, 15000));
  EXPECT_TRUE(s.buttomHelp);
  EXPECT_EQ(highest, held);
  ASSERT_TRUE(flyUntil(
      h, picks, [&] { return s.segment == 4; }, 5000));
  EXPECT_TRUE(tutorial.praise->isVisible);
  EXPECT_EQ(tutorial.praise->sequence(), "good");
  EXPECT_LT(tutorial.stickHint->yScale, 0);  // the hint now points down
  h.ms(1050);
  EXPECT_FALSE(tutorial.praise->isVisible);

  scene.steerTouch(engine::TouchPhase::Began, 600, 462);
  ASSERT_TRUE(flyUntil(
      h, picks, [&] { return metresHeld() || !s.buttomHelp; }, 15000));
  EXPECT_EQ(highest, held);
  EXPECT_EQ(h.data().get("isHelp").asNumber(), 0);  // not done before the end
  ASSERT_TRUE(flyUntil(
      h, picks, [&] { return s.segment >= 100; }, 5000));

  // The sequence: 2, then 3s until the top target, then 4s until the bottom one, then the course.
  const std::vector<int>& segments = picks.list;
  size_t i = 1;
  while (i < segments.size() && segments[i] == 3) ++i;
  EXPECT_GE(i, 2u);
  const size_t firstFour = i;
  while (i < segments.size() && segments[i] == 4) ++i;
  EXPECT_GT(i, firstFour);
  ASSERT_EQ(i, segments.size() - 1);
  EXPECT_GE(segments.back(), 100);

  // The end: praise "good", then "enjoy", hidden after 2000 ms; the record remembers; the dash offer.
  EXPECT_EQ(h.data().get("isHelp").asNumber(), 1);
  EXPECT_TRUE(tutorial.praise->isVisible);
  EXPECT_FALSE(tutorial.stickHint->isVisible);
  EXPECT_FALSE(tutorial.hand->isVisible);
  EXPECT_TRUE(scene.world().dash().offerOpen());
  h.ms(1050);
  EXPECT_EQ(tutorial.praise->sequence(), "enjoy");
  h.ms(1000);
  EXPECT_FALSE(tutorial.praise->isVisible);
  // The metres count on from where they stood.
  h.ms(1000);
  EXPECT_GT(info.runAll, held);
}

TEST(Tutorial, RacesNeverRunItAndChallengesEndItWithoutADashOffer) {
  {
    RunHarness h;
    h.data().set("isHelp", 0);
    h.r->isMultiplayer = true;
    h.start();
    EXPECT_FALSE(h.state().topHelp);
    EXPECT_FALSE(h.state().buttomHelp);
    EXPECT_EQ(h.state().segment, 0);
    h.frames(3);
    EXPECT_FALSE(h.scene->tutorial().picture);
  }
  {
    RunHarness h;
    h.r->spec.make(*h.engine);
    h.data().set("isHelp", 0);
    h.data().set("isAcceleOn", 0);
    engine::Value terms = engine::Value::table();
    engine::Value odds = engine::Value::table();
    odds.set(1, 100);
    odds.set(2, 1000);
    terms.set("odds", odds);
    auto& scene = h.start(terms);
    h.frames(2);
    auto& tutorial = scene.tutorial();
    ASSERT_TRUE(tutorial.picture);
    // Tilt steering: the rocking picture, no hand or stick hint.
    EXPECT_TRUE(tutorial.picture->isVisible);
    EXPECT_EQ(tutorial.picture->sequence(), "help1");
    EXPECT_FALSE(tutorial.hand->isVisible);
    h.ms(1600);
    EXPECT_LT(tutorial.picture->rotation, -10);
    // Both targets hit at once: the next pick ends the tutorial, with no dash in a challenge.
    h.state().topHelp = h.state().buttomHelp = false;
    h.ms(3000);
    EXPECT_GE(h.state().segment, 100);
    EXPECT_EQ(h.data().get("isHelp").asNumber(), 1);
    EXPECT_FALSE(scene.world().dash().offer());
  }
}
