/*
 * Drives an Engine frame by frame with made-up durations and checks what application code may rely
 * on: time that stands still while suspended, a fixed order of stages, system events, and listener
 * lists that may change while they are being walked. Callbacks count or record their calls, and
 * the expectations compare those records. The last test covers the seeded random generator by
 * itself.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/Engine.hpp"

using namespace engine;

TEST(Engine, NoTimeJumpAfterResume) {
  Engine engine{Config{}};
  int fired = 0;
  engine.managed().timer(1000, [&](TimerHandle, int) { ++fired; });
  for (int i = 0; i < 30; ++i) engine.advance(10);  // 300 ms
  engine.systemEvent(SystemEvent::Suspend);
  for (int i = 0; i < 100; ++i) engine.advance(100);  // 10 s away
  EXPECT_EQ(engine.clock().now(), 300);
  engine.systemEvent(SystemEvent::Resume);
  engine.advance(10);
  EXPECT_EQ(fired, 0);
  EXPECT_NEAR(engine.clock().now(), 310, 1e-9);
  // The clock stood at 310 ms, and 69 more frames of 10 ms bring it to 1000, just when the timer
  // is due. The fed total also counts the suspended time: 300 + 10000 + 10 + 690 = 11000.
  for (int i = 0; i < 69; ++i) engine.advance(10);
  EXPECT_EQ(fired, 1);
  EXPECT_NEAR(engine.clock().fedTotal(), 10000 + 1000, 1e-6);
}

TEST(Engine, FrameStagesRunInOrder) {
  Engine engine{Config{}};
  std::vector<std::string> order;
  // Hooks are registered in a scrambled order, so the expected list can only come from the
  // engine's own stage order. Timers and frame listeners have no hook here, yet must fall between
  // network and physics.
  engine.addStageHook(Stage::Render, [&](double) { order.push_back("render"); });
  engine.addStageHook(Stage::Physics, [&](double) { order.push_back("physics"); });
  engine.addStageHook(Stage::Network, [&](double) { order.push_back("network"); });
  engine.addStageHook(Stage::Audio, [&](double) { order.push_back("audio"); });
  engine.addStageHook(Stage::Contacts, [&](double) { order.push_back("contacts"); });
  engine.addStageHook(Stage::Input, [&](double) { order.push_back("input"); });
  engine.managed().timer(0, [&](TimerHandle, int) { order.push_back("timer"); });
  engine.addFrameListener([&](const FrameEvent&) { order.push_back("frame"); });
  engine.runFrame(16);
  const std::vector<std::string> expected = {"input",   "network",  "timer", "frame",
                                             "physics", "contacts", "audio", "render"};
  EXPECT_EQ(order, expected);
}

TEST(Engine, ExitRunsListenersThenAsksToQuit) {
  Engine engine{Config{}};
  std::vector<std::string> seen;
  engine.device().addSystemListener([&](SystemEvent e) { seen.push_back(systemEventName(e)); });
  engine.systemEvent(SystemEvent::MemoryWarning);
  engine.systemEvent(SystemEvent::Resume);  // not suspended: ignored
  engine.systemEvent(SystemEvent::Exit);
  EXPECT_EQ(seen, (std::vector<std::string>{"memoryWarning", "exit"}));
  EXPECT_TRUE(engine.quitRequested());
  EXPECT_EQ(engine.exitStatus(), 0);
}

TEST(Engine, AppEventsAndFrameListenersSurviveChangesWhileDispatching) {
  Engine engine{Config{}};
  int first = 0, second = 0, added = 0;
  // Declared before the first listener because that lambda captures it by reference; the real id
  // is filled in before any dispatch reads it.
  ListenerId secondId = 0;
  engine.events().add("coinselect", [&] {
    ++first;
    engine.events().remove(secondId);
    engine.events().add("coinselect", [&] { ++added; });
  });
  secondId = engine.events().add("coinselect", [&] { ++second; });
  engine.events().dispatch("coinselect");
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(added, 0) << "added during the dispatch: waits for the next one";
  // The first listener runs again here, removes an id that is already gone and adds one more
  // listener. Only the one added last time is called, so the count is 1 and not 2.
  engine.events().dispatch("coinselect");
  EXPECT_EQ(added, 1);
  engine.events().dispatch("unknown");

  int frames = 0;
  ListenerId self = 0;
  self = engine.addFrameListener([&](const FrameEvent&) {
    ++frames;
    engine.removeFrameListener(self);
  });
  engine.runFrame(16);
  engine.runFrame(16);
  EXPECT_EQ(frames, 1);
}

TEST(Random, SeededAndInRange) {
  Random a(42), b(42);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(a.next(), b.next());
  std::set<long long> seen;
  // With 40 possible values, 2000 draws make a missing value practically impossible, and the fixed
  // seed keeps the outcome repeatable. Two arguments give a range with both ends included, one
  // argument gives 1 to n, and none gives a fraction below 1.
  for (int i = 0; i < 2000; ++i) {
    long long v = a.random(0, 39);
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 39);
    seen.insert(v);
    long long w = a.random(5);
    ASSERT_GE(w, 1);
    ASSERT_LE(w, 5);
    double r = a.random();
    ASSERT_GE(r, 0);
    ASSERT_LT(r, 1);
  }
  EXPECT_EQ(seen.size(), 40u) << "both ends reached";
  EXPECT_EQ(a.random(7, 7), 7);
  long long swapped = a.random(9, 3);
  EXPECT_GE(swapped, 3);
  EXPECT_LE(swapped, 9);
}
