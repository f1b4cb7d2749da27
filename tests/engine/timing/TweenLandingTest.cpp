#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"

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
      for (int i = 0; i < 200 && !done; ++i) engine.runFrame(1000.0 / 60);
      ASSERT_TRUE(done);
      EXPECT_EQ(node->y, 350) << "after " << time << " ms";
    }
  }
}
