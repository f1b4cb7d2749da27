/*
 * Runs a whole engine frame by frame to check that finished tweens land exactly on their targets,
 * and that a tween handle cannot affect a timer holding the same index.
 */
#include <gtest/gtest.h>

#include "engine/Engine.hpp"

using namespace engine;

TEST(TweenLanding, AFinishedTweenStandsExactlyOnItsValues) {
  Engine engine{Config{}};
  auto& scene = engine.display().layer(Layer::Scene);
  for (double time : {100.0, 200.0, 300.0, 600.0, 1000.0}) {
    for (Easing easing : {Easing::OutExpo, Easing::InOutExpo, Easing::Linear}) {
      auto node = engine.display().newRect(scene, 0, 0, 10, 10);
      bool done = false;
      TweenSpec spec;
      spec.target = node;
      spec.to.y = 350;
      spec.time = time;
      spec.easing = easing;
      spec.onComplete = [&] { done = true; };
      engine.plain().tween(spec);
      // 200 frames of 1000/60 ms make about 3333 ms, well beyond the longest tween of 1000 ms, so
      // the cap only stops a tween that never completes.
      for (int i = 0; i < 200 && !done; ++i) engine.runFrame(1000.0 / 60);
      ASSERT_TRUE(done);
      EXPECT_EQ(node->y, 350) << "after " << time << " ms";
    }
  }
}

TEST(TimingHandles, ATweenHandleNeverReachesATimer) {
  Engine engine{Config{}};
  auto node = engine.display().newRect(engine.display().layer(Layer::Scene), 0, 0, 10, 10);
  // The first timer and the first tween share index and generation.
  int fired = 0;
  auto timer = engine.plain().timer(
      10, [&](TimerHandle, int) { ++fired; }, 0);
  auto tween = engine.plain().tween(node, TweenTo{.x = 100}, 50);
  EXPECT_EQ(timer.index, tween.index);
  engine.plain().cancel(tween);
  engine.plain().pause(tween);
  EXPECT_FALSE(engine.plain().alive(tween));
  EXPECT_TRUE(engine.plain().alive(timer));
  for (int i = 0; i < 3; ++i) engine.runFrame(1000.0 / 60);
  // Each frame of about 16.7 ms outlasts the 10 ms interval, yet the timer fires once per frame.
  EXPECT_EQ(fired, 3);
  EXPECT_EQ(node->x, 0);
  engine.plain().cancel(timer);
  EXPECT_FALSE(engine.plain().alive(timer));
}
