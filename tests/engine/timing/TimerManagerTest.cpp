#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.hpp"

using namespace engine;

namespace {

struct Timing : ::testing::Test {
  Engine engine{Config{}};
  TimerManager& managed = engine.managed();
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.runFrame(10);
  }
};

}  // namespace

TEST_F(Timing, RunCountsAndEndCallback) {
  struct Row {
    int iterations;
    int framesRun;
    int expectedFires;
    bool endCalled;
  };
  const Row rows[] = {{1, 10, 1, true}, {3, 10, 3, true}, {0, 10, 10, false}, {-1, 5, 5, false}};
  for (const Row& row : rows) {
    int fires = 0, lastCount = 0, ends = 0;
    TimerHandle h = managed.timer(
        10,
        [&](TimerHandle, int count) {
          ++fires;
          lastCount = count;
        },
        row.iterations, [&] { ++ends; });
    frames(row.framesRun);
    EXPECT_EQ(fires, row.expectedFires) << "iterations " << row.iterations;
    EXPECT_EQ(lastCount, row.expectedFires);
    EXPECT_EQ(ends, row.endCalled ? 1 : 0);
    managed.cancel(h);
  }
}

TEST_F(Timing, CancelInsideCallbacksStopsForGood) {
  // Each case cancels a timer from inside a callback in the same frame: itself, one that runs
  // later this frame, or one that already ran this frame.
  enum Who { Self, Later, Earlier };
  for (Who who : {Self, Later, Earlier}) {
    std::vector<std::string> fired;
    TimerHandle a, b;
    a = managed.timer(
        10,
        [&](TimerHandle self, int) {
          fired.push_back("a");
          if (who == Self) managed.cancel(self);
          if (who == Later) managed.cancel(b);
        },
        0);
    b = managed.timer(
        10,
        [&](TimerHandle, int) {
          fired.push_back("b");
          if (who == Earlier) managed.cancel(a);
        },
        0);
    frames(3);
    managed.cancel(a);  // cancelling a dead handle twice is harmless
    managed.cancel(b);
    managed.cancel(a);
    const std::vector<std::string> expected[] = {{"a", "b", "b", "b"}, {"a", "a", "a"}, {"a", "b", "b", "b"}};
    EXPECT_EQ(fired, expected[who]) << "case " << who;
    EXPECT_FALSE(managed.alive(a));
  }
}

TEST_F(Timing, ItemsMadeDuringAnUpdateWaitForTheNextFrame) {
  int inner = 0;
  bool tweenStarted = false;
  auto node = engine.display().newRect(engine.display().layer(Layer::Scene), 0, 0, 10, 10);
  managed.timer(10, [&](TimerHandle, int) {
    // A zero-delay timer and a zero-length tween made now must not run in this same update.
    managed.timer(0, [&](TimerHandle, int) { ++inner; });
    managed.tween(node, TweenTo{.x = 50}, 0, [&] { tweenStarted = true; });
  });
  frames(1);
  EXPECT_EQ(inner, 0);
  EXPECT_EQ(node->x, 0);
  frames(1);
  EXPECT_EQ(inner, 1);
  EXPECT_TRUE(tweenStarted);
  EXPECT_EQ(node->x, 50);
}

TEST_F(Timing, PauseResumeCancelAllWhileItemsComeAndGo) {
  int a = 0, b = 0, late = 0;
  TimerHandle ha = managed.timer(
      10, [&](TimerHandle, int) { ++a; }, 0);
  managed.timer(
      10,
      [&](TimerHandle, int) {
        ++b;
        if (b == 2) {
          managed.pauseAll();  // pauses what exists now, including timer a (already fired this frame)
          managed.cancel(ha);
          managed.timer(
              10, [&](TimerHandle, int) { ++late; }, 0);  // made under the pause: waits too
        }
      },
      0);
  frames(2);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 2);
  frames(3);
  EXPECT_EQ(b, 2) << "paused";
  EXPECT_EQ(late, 0) << "made under the pause, paused with the rest";
  managed.resumeAll();
  frames(1);
  EXPECT_EQ(b, 3);
  EXPECT_EQ(late, 1);
  EXPECT_EQ(a, 2) << "cancelled while paused";
  managed.cancelAll();
  frames(2);
  EXPECT_EQ(b, 3);
  EXPECT_EQ(late, 1);
  EXPECT_EQ(managed.liveTimers(), 0u);

  // The plain manager is not affected by the managed one.
  int plain = 0;
  engine.plain().timer(
      10, [&](TimerHandle, int) { ++plain; }, 0);
  managed.pauseAll();
  managed.cancelAll();
  frames(2);
  EXPECT_EQ(plain, 2);
}

// What a manager makes while it is paused all at once waits for the resume with its whole time
// ahead of it: a fight armed under an overlay runs its course in play time, not under the overlay.
TEST_F(Timing, ItemsMadeUnderAPauseStartPausedAndKeepTheirWholeTime) {
  auto node = engine.display().newRect(engine.display().layer(Layer::Scene), 0, 0, 10, 10);
  struct Row {
    bool pauseTimers, pauseTweens;
  };
  for (const Row row : {Row{true, true}, Row{true, false}, Row{false, true}}) {
    node->x = 0;
    if (row.pauseTimers) managed.pauseAllTimers();
    if (row.pauseTweens) managed.pauseAllTweens();
    EXPECT_EQ(managed.timersPaused(), row.pauseTimers);
    EXPECT_EQ(managed.tweensPaused(), row.pauseTweens);
    int fired = 0;
    bool ended = false;
    TimerHandle timer = managed.timer(50, [&](TimerHandle, int) { ++fired; });
    TweenHandle tween = managed.tween(node, TweenTo{.x = 100}, 100, [&] { ended = true; });
    EXPECT_EQ(managed.paused(timer), row.pauseTimers);
    EXPECT_EQ(managed.paused(tween), row.pauseTweens);
    frames(30);  // 300 ms
    EXPECT_EQ(fired, row.pauseTimers ? 0 : 1);
    EXPECT_EQ(node->x, row.pauseTweens ? 0 : 100);
    managed.resumeAll();
    EXPECT_FALSE(managed.timersPaused() || managed.tweensPaused());
    frames(4);  // 40 ms of play: neither is due yet when it was made under the pause
    EXPECT_EQ(fired, row.pauseTimers ? 0 : 1);
    if (row.pauseTweens) {
      EXPECT_NEAR(node->x, 40, 1e-6) << "40 of its 100 ms";
    }
    frames(7);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(ended);
    EXPECT_EQ(node->x, 100);
  }
  // One made paused resumes on its own too, and a cancel-all ends it like any other.
  managed.pauseAll();
  int fired = 0;
  TimerHandle alone = managed.timer(
      10, [&](TimerHandle, int) { ++fired; }, 0);
  TimerHandle gone = managed.timer(
      10, [&](TimerHandle, int) { ++fired; }, 0);
  managed.resume(alone);
  frames(3);
  EXPECT_EQ(fired, 3);
  managed.cancelAll();
  EXPECT_FALSE(managed.alive(gone));
  managed.resumeAll();
  frames(3);
  EXPECT_EQ(fired, 3);
}

TEST_F(Timing, PausedTimerKeepsItsRemainingTime) {
  int fired = 0;
  TimerHandle h = managed.timer(100, [&](TimerHandle, int) { ++fired; });
  frames(4);  // 40 ms of 100
  managed.pause(h);
  frames(50);
  EXPECT_EQ(fired, 0);
  managed.resume(h);
  frames(5);
  EXPECT_EQ(fired, 0);
  frames(1);
  EXPECT_EQ(fired, 1);
}

TEST_F(Timing, TweensEaseDelayAndComplete) {
  Group& scene = engine.display().layer(Layer::Scene);
  auto node = engine.display().newRect(scene, 0, 0, 10, 10);
  int completed = 0;
  TweenSpec spec;
  spec.target = node;
  spec.to.x = 100;
  spec.to.alpha = 0;
  spec.time = 100;
  spec.delay = 50;
  spec.easing = Easing::InQuad;
  spec.onComplete = [&] { ++completed; };
  managed.tween(spec);
  frames(5);
  EXPECT_EQ(node->x, 0);
  frames(5);  // half way: in-quad gives a quarter
  EXPECT_NEAR(node->x, 25, 1e-6);
  EXPECT_NEAR(node->alpha, 0.75, 1e-6);
  frames(5);
  EXPECT_EQ(node->x, 100);
  EXPECT_EQ(completed, 1);
  frames(5);
  EXPECT_EQ(completed, 1);
}

TEST(Easing, EndsAndMidpoints) {
  for (Easing e : {Easing::Linear, Easing::InQuad, Easing::OutQuad, Easing::InOutQuad, Easing::InExpo, Easing::OutExpo,
                   Easing::InOutExpo}) {
    EXPECT_EQ(ease(e, 0), 0);
    EXPECT_EQ(ease(e, 1), 1);
  }
  EXPECT_NEAR(ease(Easing::InOutQuad, 0.5), 0.5, 1e-12);
  EXPECT_NEAR(ease(Easing::InOutExpo, 0.5), 0.5, 1e-12);
  EXPECT_LT(ease(Easing::InExpo, 0.5), ease(Easing::OutExpo, 0.5));
}

TEST_F(Timing, TweenOnAFreedNodeEndsQuietlyAndOwnersCancel) {
  Group& scene = engine.display().layer(Layer::Scene);
  auto node = engine.display().newRect(scene, 0, 0, 10, 10);
  auto owner = engine.display().newGroup(scene);
  bool completed = false;
  int ownedFires = 0;
  TweenHandle t = managed.tween(node, TweenTo{.x = 100}, 100, [&] { completed = true; });
  managed.timer(
      10, [&](TimerHandle, int) { ++ownedFires; }, 0, {}, owner->owner());
  frames(2);
  node->removeSelf();
  owner->removeSelf();
  EXPECT_FALSE(managed.alive(engine.plain().timer(1, {}))) << "handles of one manager mean nothing to another";
  frames(20);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(managed.alive(t));
  EXPECT_EQ(ownedFires, 2);
  EXPECT_EQ(managed.liveTweens(), 0u);
}

TEST_F(Timing, CancellingAnOwnerEndsItsItemsAloneWhateverEndedBefore) {
  // Three owners' timers and tweens interleaved; some end on their own (a one-shot fires, a tween
  // lands), some are cancelled one by one, from the front, the middle and the back of an owner's
  // items; then cancelling owner B ends exactly B's remaining items, and owner A's and C's live on.
  Group& scene = engine.display().layer(Layer::Scene);
  auto target = engine.display().newRect(scene, 0, 0, 10, 10);
  const Owner owners[] = {Owner{101}, Owner{102}, Owner{103}};
  std::vector<TimerHandle> timers[3];
  std::vector<TweenHandle> tweens[3];
  int fires[3] = {0, 0, 0};
  for (int round = 0; round < 4; ++round) {
    for (int o = 0; o < 3; ++o) {
      const double interval = round == 1 ? 5 : 50;  // round 1's timers fire once and end
      timers[o].push_back(managed.timer(
          interval, [&fires, o](TimerHandle, int) { ++fires[o]; }, round == 1 ? 1 : 0, {}, owners[o]));
      TweenSpec spec = tweenSpec(target, {.alpha = 0.5}, round == 2 ? 5 : 10000, Easing::Linear, owners[o]);
      tweens[o].push_back(managed.tween(std::move(spec)));
    }
  }
  managed.cancel(timers[1][0]);
  managed.cancel(timers[1][3]);
  managed.cancel(tweens[1][1]);
  frames(2);  // round 1's timers and round 2's tweens end
  for (int o = 0; o < 3; ++o) {
    EXPECT_FALSE(managed.alive(timers[o][1]));
    EXPECT_FALSE(managed.alive(tweens[o][2]));
  }
  managed.cancelOwnedBy(owners[1]);
  managed.cancelOwnedBy(owners[1]);  // nothing left: harmless
  for (int i = 0; i < 4; ++i) {
    EXPECT_FALSE(managed.alive(timers[1][i])) << i;
    EXPECT_FALSE(managed.alive(tweens[1][i])) << i;
  }
  for (int o : {0, 2}) {
    EXPECT_TRUE(managed.alive(timers[o][0]) && managed.alive(timers[o][2]) && managed.alive(timers[o][3])) << o;
    EXPECT_TRUE(managed.alive(tweens[o][0]) && managed.alive(tweens[o][1]) && managed.alive(tweens[o][3])) << o;
  }
  EXPECT_EQ(managed.liveTimers(), 6u);
  EXPECT_EQ(managed.liveTweens(), 6u);
  // A new item of a cancelled owner is its own again, and cancels with it.
  TimerHandle again = managed.timer(50, {}, 0, {}, owners[1]);
  managed.cancelOwnedBy(owners[0]);
  EXPECT_TRUE(managed.alive(again));
  managed.cancelOwnedBy(owners[1]);
  EXPECT_FALSE(managed.alive(again));
  EXPECT_EQ(managed.liveTimers(), 3u);
  EXPECT_EQ(managed.liveTweens(), 3u);
}

TEST(TimerOrder, DueTimersRunInCreationOrderWhereverTheyWait) {
  // Every-frame timers (due again at once) and slower ones (waiting by due time) interleaved by
  // creation; one made before the frame's update and one made on the side by a callback.
  Clock clock;
  TimerManager timers(clock);
  std::string log;
  auto note = [&](char c) { return [&log, c](TimerHandle, int) { log += c; }; };
  timers.timer(0, note('a'), 0);
  timers.timer(25, note('b'), 0);
  timers.timer(
      10,
      [&](TimerHandle, int count) {
        log += 'c';
        if (count == 2) timers.timer(0, note('x'), 2);  // made during the round: from the next frame
      },
      0);
  timers.timer(30, note('d'), 0);
  std::vector<std::string> frames;
  for (int frame = 1; frame <= 4; ++frame) {
    clock.advanceFrame(10);
    if (frame == 3) timers.timer(0, note('y'), 1);  // made this frame, before its update: waits
    timers.updateTimers();
    timers.updateTimers();  // a second update in the same frame runs nothing again
    frames.push_back(log);
    log.clear();
  }
  const std::vector<std::string> expected = {"ac", "ac", "abcdx", "acxy"};
  EXPECT_EQ(frames, expected);
}

TEST(TimerOrder, PausedAndResumedInItsOwnRunItWaitsForItsTime) {
  Clock clock;
  TimerManager timers(clock);
  std::vector<int> runs;
  timers.timer(
      0,
      [&](TimerHandle self, int count) {
        runs.push_back(count);
        if (count == 1) {
          timers.pause(self);
          timers.resume(self);  // back in the queue: not again in this frame, on at the next
        }
      },
      3);
  for (int frame = 0; frame < 4; ++frame) {
    clock.advanceFrame(10);
    timers.updateTimers();
    timers.updateTimers();
  }
  EXPECT_EQ(runs, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(timers.liveTimers(), 0u);
}

TEST(TimerOrder, EveryFrameTimersCountTheirRunsThroughPausesAndSkippedUpdates) {
  // Three endless timers due every frame; the middle one is paused and resumed by the one made
  // before it (before it runs), by the one made after it (after it ran), or between a frame's
  // two updates; or frames go by without an update. Its runs are logged as "frame:count".
  enum Act {
    None,
    PauseByFirst,
    ResumeByFirst,
    PauseByLast,
    ResumeByLast,
    PauseBetween,
    ResumeBetween,
    PauseAndResumeBetween,
    NoUpdate
  };
  const std::vector<Act> cases[] = {
      {None, PauseByFirst, ResumeByFirst, None}, {None, PauseByLast, ResumeByLast, None},
      {None, PauseBetween, ResumeBetween, None}, {PauseAndResumeBetween, None},
      {None, NoUpdate, NoUpdate, None},
  };
  const std::vector<std::string> expected[] = {
      {"1:1", "3:2", "4:3"}, {"1:1", "2:2", "3:3", "4:4"}, {"1:1", "2:2", "3:3", "4:4"}, {"1:1", "2:2"}, {"1:1", "4:2"},
  };
  for (size_t c = 0; c < std::size(cases); ++c) {
    Clock clock;
    TimerManager timers(clock);
    std::vector<std::string> log;
    int frame = 0;
    Act act = None;
    TimerHandle middle;
    auto apply = [&](Act pause, Act resume) {
      if (act == pause) timers.pause(middle);
      if (act == resume) timers.resume(middle);
    };
    timers.timer(
        0, [&](TimerHandle, int) { apply(PauseByFirst, ResumeByFirst); }, 0);
    middle = timers.timer(
        0, [&](TimerHandle, int count) { log.push_back(std::to_string(frame) + ":" + std::to_string(count)); }, 0);
    timers.timer(
        0, [&](TimerHandle, int) { apply(PauseByLast, ResumeByLast); }, 0);
    for (Act step : cases[c]) {
      act = step;
      ++frame;
      clock.advanceFrame(10);
      if (act == NoUpdate) continue;
      timers.updateTimers();
      apply(PauseBetween, ResumeBetween);
      if (act == PauseAndResumeBetween) {
        timers.pause(middle);
        timers.resume(middle);
      }
      timers.updateTimers();  // runs only what was resumed and had not run in this frame
    }
    EXPECT_EQ(log, expected[c]) << "case " << c;
  }
}
