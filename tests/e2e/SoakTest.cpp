// The autopilot plays 30 simulated minutes headless; the test pays every revive. Nothing may crash
// or leak (the sanitizer build checks), and the world must stay the same size however long the
// run goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "tests/game/run/WorldHarness.hpp"
#include "tests/support/Autopilot.hpp"

using testsupport::Autopilot;
using testsupport::WorldHarness;

TEST(Soak, TheAutopilotFliesThirtyMinutesAndTheWorldStaysBounded) {
  WorldHarness h;
  h.data().set("isHelp", 1);
  h.data().set("coin", 0);  // no dash: the pilot plays the course
  auto& scene = h.start();
  Autopilot pilot(*h.engine, *h.r);
  auto& s = h.state();

  const auto began = std::chrono::steady_clock::now();
  const double minutes = 30;
  size_t mostListed = 0, mostNodes = 0, mostBodies = 0, mostRecords = 0, mostTimers = 0, mostTweens = 0;
  while (h.engine->clock().now() < minutes * 60000) {
    h.flyFrame(pilot, scene);
    mostListed = std::max(mostListed, s.secendSpeed.size());
    mostNodes = std::max(mostNodes, h.engine->display().liveNodes());
    mostBodies = std::max(mostBodies, h.engine->physics().world().bodyCount());
    mostRecords = std::max(mostRecords, s.objects.size());
    mostTimers = std::max(mostTimers, h.engine->managed().liveTimers());
    mostTweens = std::max(mostTweens, h.engine->managed().liveTweens());
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  const auto& info = h.r->gameInformation;
  std::printf(
      "[soak] %.0f simulated s in %.1f s: %lld m, %d revives, %d kills, %lld coin tenths; at most %zu listed, "
      "%zu nodes, %zu bodies, %zu records, %zu timers, %zu tweens\n",
      minutes * 60, seconds, (long long)info.runAll, h.revives, info.killed, (long long)info.textTenths, mostListed,
      mostNodes, mostBodies, mostRecords, mostTimers, mostTweens);

  EXPECT_GT(info.runAll, 5000);
  EXPECT_LT(mostListed, 600u);
  EXPECT_LT(mostNodes, 2500u);
  EXPECT_LT(mostBodies, 600u);
  EXPECT_LT(mostRecords, 6000u);
  EXPECT_LT(mostTimers, 500u);
  EXPECT_LT(mostTweens, 1500u);
}
