/*
 * Runs each visual effect on a small rectangle or text and reads the object's properties after
 * stepping frames. The effects are timed by the engine's clock, so nothing moves until frames run.
 * Some are driven by the engine's manager, which can pause or clear them, and others run outside
 * it. The last tests cover the random picker, with fixed seeds so that each run draws the same
 * numbers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>

#include "UiFixture.hpp"
#include "game/shell/ui/Special.hpp"
#include "game/shell/ui/Utilities.hpp"

using engine::Handle;
using engine::Node;

namespace {

struct Effects : uitest::UiFixture {
  game::Special spec{engine};

  Handle<engine::Rect> box() { return display.newRect(scene, 100, 100, 10, 10); }

  /// Frames until ms have passed, counting how often `high` turns true.
  int risingEdges(double ms, const std::function<bool()>& high) {
    int edges = 0;
    bool was = high();
    const double end = engine.clock().now() + ms;
    while (engine.clock().now() < end) {
      frames(1);
      const bool now = high();
      if (now && !was) ++edges;
      was = now;
    }
    return edges;
  }
};

}  // namespace

TEST_F(Effects, CountsOfTheRepeatingEffects) {
  // Runs are peaks seen, which need not equal the count: a shake with count 2 peaks three times,
  // and a rotateShake with count 1 peaks twice. Count 0 means endless for all of these effects.
  struct Case {
    const char* effect;
    int count;
    int runs;  // -1: still running at the end
  };
  const std::vector<Case> cases = {
      {"shake", 1, 1},        {"shake", 2, 3},   {"shake", 0, -1},  {"rotateShake", 1, 2}, {"rotateShake", 2, 3},
      {"rotateShake", 0, -1}, {"rotate", 2, 3},  {"rotate", 0, -1}, {"float", 1, 1},       {"float", 3, 3},
      {"float", 0, -1},       {"flicker", 1, 1}, {"flicker", 3, 3}, {"flicker", 0, -1},
  };
  const double period = 300;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.effect << " count " << c.count);
    auto object = box();
    std::function<bool()> high;
    const std::string effect = c.effect;
    int ended = 0;
    if (effect == "shake") {
      spec.shake(object, {2, 2}, {1, 1}, period, c.count);
      // The thresholds sit just inside the extreme value, because a frame need not show it
      // exactly. For the float effect it is 100 + 5 = 105, for flicker an alpha of 0.
      high = [&] { return object->xScale > 1.99; };
    } else if (effect == "rotateShake") {
      spec.rotateShake(object, period, 20, 0, c.count);
      high = [&] { return object->rotation > 19.99; };
    } else if (effect == "rotate") {
      spec.rotate(object, 360, period, c.count, [&] { ++ended; });
    } else if (effect == "float") {
      spec.float_(object, 0, 5, period, c.count);
      high = [&] { return object->y > 104.99; };
    } else {
      spec.flicker(object, period, 0, 1, c.count);
      high = [&] { return object->alpha < 0.01; };
    }
    int runs = 0;
    if (effect == "rotate") {
      // Whole turns, read from the final angle.
      runFor(period * 12);
      // The small addition keeps rounding from losing a turn: 1079.9999999 / 360 would otherwise
      // floor to 2 instead of 3.
      runs = static_cast<int>(std::floor(object->rotation / 360 + 1e-6));
    } else {
      runs = risingEdges(period * 12, high);
    }
    if (c.runs < 0) {
      // Twelve periods are run, and one peak fewer is accepted since the last may fall outside the
      // time measured.
      EXPECT_GE(runs, 11);
      EXPECT_TRUE(engine.managed().alive(spec.timerOf(object))) << "an endless effect keeps its timer";
    } else {
      EXPECT_EQ(runs, c.runs);
    }
    if (effect == "rotate" && c.runs > 0) {
      // The callback comes once after all the turns, not once for each turn.
      EXPECT_EQ(ended, 1);
    }
    object->removeSelf();
    // The timer is checked after one more frame.
    frames(1);
    EXPECT_FALSE(engine.managed().alive(spec.timerOf(object))) << "removing the object ends its timer";
  }
}

TEST_F(Effects, TheManagersPauseStopsManagedEffectsButNotTheOutsideTweens) {
  auto floating = box();
  auto rocking = box();
  auto dropping = box();
  spec.float_(floating, 0, 50, 1000, 0);
  spec.rotateShake(rocking, 1000, 40, 0, 0);
  frames(3);
  engine.managed().pauseAll();
  // Read after the pause, so the managed object must show exactly this height again ten frames
  // later.
  const double y = floating->y, r = rocking->rotation;
  spec.down(dropping, 500);
  // The start height is set in the call itself, before any frame. The move down to 0 then runs to
  // its end although the manager is still paused.
  EXPECT_EQ(dropping->y, -640);
  frames(10);
  EXPECT_EQ(floating->y, y) << "managed tweens stand still";
  EXPECT_GT(rocking->rotation, r) << "rocking tweens run outside the manager";
  runFor(500);
  EXPECT_DOUBLE_EQ(dropping->y, 0);
  engine.managed().resumeAll();
  frames(5);
  EXPECT_GT(floating->y, y);
}

TEST_F(Effects, ClearEndsEveryManagedTimerAndTween) {
  auto a = box(), b = box();
  int ended = 0;
  spec.rotate(a, 360, 200, 0);
  spec.shake(b, {2, 2}, {1, 1}, 300, 0);
  // This delay was not started by the effects object, yet clear() ends it too, because it empties
  // the whole manager. Two frames are about 33 ms, so it is still waiting when that happens.
  engine.managed().delay(50, [&] { ++ended; });
  frames(2);
  spec.clear();
  EXPECT_EQ(engine.managed().liveTimers(), 0u);
  EXPECT_EQ(engine.managed().liveTweens(), 0u);
  // Cleared effects leave the object where it was, without jumping to an end value or back to the
  // start.
  const double rotation = a->rotation, scale = b->xScale;
  runFor(1000);
  EXPECT_EQ(a->rotation, rotation);
  EXPECT_EQ(b->xScale, scale);
  EXPECT_EQ(ended, 0);
}

TEST_F(Effects, NarrowJumpsThenTweensToTheTarget) {
  auto stamp = box();
  stamp->xScale = stamp->yScale = 0.5;
  bool done = false;
  spec.narrow(stamp, 250, {3, 3}, {1, 1}, [&] { done = true; });
  // The first pair multiplies the present scale, 0.5 * 3 = 1.5, while the second is the final
  // scale itself, so the tween ends at 1 and not at 0.5.
  EXPECT_DOUBLE_EQ(stamp->xScale, 1.5);
  runFor(250);
  EXPECT_DOUBLE_EQ(stamp->xScale, 1);
  EXPECT_TRUE(done);
}

TEST_F(Effects, TailpipeEmitsOnlyForHorizontalTravel) {
  auto torpedo = box();
  std::vector<engine::Point> puffs;
  auto emit = [&](double x, double y) { puffs.push_back({x, y}); };
  // The first call for an object just notes where it is, and later calls measure from there.
  spec.tailpipe(torpedo, 30, emit);
  for (int i = 0; i < 10; ++i) {
    torpedo->y += 50;
    spec.tailpipe(torpedo, 30, emit);
  }
  EXPECT_TRUE(puffs.empty()) << "vertical movement alone never emits";
  torpedo->x -= 30;
  spec.tailpipe(torpedo, 30, emit);
  EXPECT_TRUE(puffs.empty()) << "exactly the distance is not beyond it";
  torpedo->x -= 1;
  spec.tailpipe(torpedo, 30, emit);
  ASSERT_EQ(puffs.size(), 1u);
  // The puff is placed at the torpedo's position at that moment: x is 100 - 31 = 69 and y is 100 +
  // 10 * 50 = 600.
  EXPECT_EQ(puffs[0].x, 69);
  EXPECT_EQ(puffs[0].y, 600);
  torpedo->x -= 20;
  spec.tailpipe(torpedo, 30, emit);
  EXPECT_EQ(puffs.size(), 1u) << "measured from the last puff";
}

TEST_F(Effects, CoinsCountsUpInAtMostThirtyStepsAndARemainder) {
  struct Case {
    std::optional<double> from;
    double to;
    std::string shownFirst;
    int changes;
    std::string shownLast;
  };
  // The step is a thirtieth of the difference rounded down, but at least 1. From 0 to 95 it is 3,
  // and with 30 changes expected the last goes from 87 straight to 95. From 10 to 17 it is 1,
  // giving 7 changes, and 0 to 2.5 shows 1 and then 2.5. Without a start value the count runs as
  // from 0.
  const std::vector<Case> cases = {
      {0, 95, "3", 30, "95"}, {95, 0, "92", 30, "0"},  {10, 17, "11", 7, "17"},
      {0, 30, "1", 30, "30"}, {0, 2.5, "1", 2, "2.5"}, {std::nullopt, 60, "2", 30, "60"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "to " << c.to);
    engine::TextOptions o;
    o.text = c.from ? game::numberText(*c.from) : "0";
    auto text = display.newText(scene, o);
    int ended = 0;
    spec.coins(text, c.from, c.to, 10, [&] { ++ended; });
    std::vector<std::string> shown;
    for (int i = 0; i < 40; ++i) {
      frames(1);
      // Keeps a text only when it differs from the one before. The first is compared with the
      // original text, so that the starting value is not counted as a change.
      if (shown.empty() ? text->text() != o.text : text->text() != shown.back()) shown.push_back(text->text());
    }
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), c.shownFirst);
    EXPECT_EQ(static_cast<int>(shown.size()), c.changes);
    EXPECT_EQ(shown.back(), c.shownLast);
    EXPECT_EQ(ended, 1);
  }
}

TEST_F(Effects, CoinsWithEqualEndsOrARestartedCount) {
  engine::TextOptions o;
  o.text = "5";
  auto text = display.newText(scene, o);
  int ended = 0;
  spec.coins(text, 5, 5, 10, [&] { ++ended; });
  frames(5);
  EXPECT_EQ(text->text(), "5");
  // With nothing to count, the callback is not called either, so callers cannot rely on it when
  // both ends are equal.
  EXPECT_EQ(ended, 0);

  spec.coins(text, 5, 100, 10, [&] { ++ended; });
  frames(3);
  // 95 / 30 rounded down is 3, and three frames show 8, 11 and 14.
  EXPECT_EQ(text->text(), "14");
  spec.coins(text, 14, 20, 10, [&] { ended += 10; });  // the first count-up is cancelled
  frames(40);
  EXPECT_EQ(text->text(), "20");
  // Exactly 10 proves that the cancelled count never called back, as that would have made it 11.
  EXPECT_EQ(ended, 10);
}

TEST_F(Effects, NumqueueIsAUniformPickWithoutAQueue) {
  engine.random().seed(7);
  std::map<long long, int> counts;
  const int draws = 40000;
  for (int i = 0; i < draws; ++i) ++counts[spec.numqueue(5, nullptr, 0, 39)];
  ASSERT_EQ(counts.size(), 40u) << "both ends included";
  EXPECT_EQ(counts.begin()->first, 0);
  EXPECT_EQ(counts.rbegin()->first, 39);
  for (auto& [number, count] : counts) {
    // The mean is 40000 / 40 = 1000 with a spread of about 31, so a margin of 200 is wide for a
    // uniform pick.
    EXPECT_GT(count, 800) << number;
    EXPECT_LT(count, 1200) << number;
  }
}

TEST_F(Effects, NumqueueWithAKeptQueueNeverRepeatsWithinItsWindow) {
  engine.random().seed(11);
  auto queue = game::Queue<long long>::New();
  for (long long v : {3, 8, 1, 6}) queue.Enqueue(v);
  EXPECT_EQ(spec.numqueue(5, &queue, 0, 9), 3) << "the oldest comes back";
  // One number is taken out and a new one put in, so the queue keeps its length.
  EXPECT_EQ(queue.Count(), 4u);
  std::vector<long long> out = {3};
  for (int i = 0; i < 2000; ++i) out.push_back(spec.numqueue(5, &queue, 0, 9));
  // Returned numbers followed by those still queued give the full order in which numbers entered.
  // Any five in a row must differ, since each new one has to avoid the four queued before it.
  for (long long k = queue.first(); k <= queue.last(); ++k) out.push_back(*queue.at(k));
  for (size_t i = 0; i + 5 <= out.size(); ++i) {
    std::set<long long> window(out.begin() + static_cast<long>(i), out.begin() + static_cast<long>(i) + 5);
    ASSERT_EQ(window.size(), 5u) << "at " << i;
  }
}

TEST_F(Effects, NumqueueAskedForMoreDistinctNumbersThanItsRangeHoldsStillEnds) {
  engine.random().seed(3);
  for (int i = 0; i < 100; ++i) {
    // Five different numbers are asked for while 0 to 2 holds three. The call must still return a
    // number in range, and it logs a line about it.
    const long long n = spec.numqueue(5, nullptr, 2, 0);  // bounds in either order
    EXPECT_GE(n, 0);
    EXPECT_LE(n, 2);
  }
  EXPECT_TRUE(logHas("numqueue"));
  auto queue = game::Queue<long long>::New();
  queue.Enqueue(0);
  queue.Enqueue(1);
  // The newest number in the queue at the start. With two values to choose from, the draws can
  // only alternate.
  long long last = 1;
  for (int i = 0; i < 50; ++i) {
    spec.numqueue(0, &queue, 0, 1);
    const long long newest = *queue.at(queue.last());
    EXPECT_NE(newest, last) << "a range of two still keeps each draw apart from the newest one";
    last = newest;
  }
  EXPECT_EQ(spec.numqueue(3, nullptr, 4, 4), 4);
}
