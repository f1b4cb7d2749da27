// The weather's schedule over a run: clear for 20 s, 40 s of rain with three flashes, then clear
// spells of 50 to 100 s between rains; all of it held while an overlay pauses the run.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/run/WorldHarness.hpp"

using testsupport::WorldHarness;

namespace {

struct Timeline {
  std::vector<double> rainChanges, flashes;
  double darkAtFullBy = -1, rainShownAt = -1;
};

Timeline watch(WorldHarness& h, double untilMs) {
  Timeline t;
  auto& s = h.state();
  bool rain = s.israin, flash = false;
  while (h.engine->clock().now() < untilMs) {
    h.frames(1);
    const double now = h.engine->clock().now();
    if (s.israin != rain) t.rainChanges.push_back(now), rain = s.israin;
    if (s.lightning->isVisible && !flash) t.flashes.push_back(now);
    flash = s.lightning->isVisible;
    if (t.darkAtFullBy < 0 && s.darkness->alpha >= 1) t.darkAtFullBy = now;
    if (t.rainShownAt < 0 && s.rain->isVisible) t.rainShownAt = now;
  }
  return t;
}

}  // namespace

TEST(Weather, RainsAfterTwentySecondsForFortyThenClearsForFiftyToAHundred) {
  WorldHarness h;
  h.data().set("isHelp", 1);
  h.emptyCourse();
  h.start();
  const double created = h.engine->clock().now() - 1000.0 / 60;  // onCreate ran in the first frame
  Timeline t = watch(h, created + 63500);
  ASSERT_EQ(t.rainChanges.size(), 2u);
  const double frame = 1000.0 / 60;
  EXPECT_NEAR(t.rainChanges[0] - created, 20000, frame + 1);
  EXPECT_NEAR(t.darkAtFullBy - created, 23000, frame + 1);
  EXPECT_NEAR(t.rainShownAt, t.darkAtFullBy, frame + 1);
  ASSERT_EQ(t.flashes.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(t.flashes[i] - created, 25000 + 5000 * i, frame + 1) << i;
  // Each step is timed from the one before, which may have come up to a frame late.
  EXPECT_NEAR(t.rainChanges[1] - created, 60000, 2 * frame + 1);
  EXPECT_NEAR(h.state().darkness->alpha, 0, 1e-9);
  EXPECT_FALSE(h.state().rain->isVisible);
  EXPECT_FALSE(h.state().lightning->isVisible);

  // The next rain comes 50 to 100 s after the clearing.
  Timeline next = watch(h, created + 161000);
  ASSERT_GE(next.rainChanges.size(), 1u);
  EXPECT_GE(next.rainChanges[0] - created, 110000);
  EXPECT_LE(next.rainChanges[0] - created, 160000 + 3 * frame);
}

TEST(Weather, StandsStillUnderAnOverlay) {
  WorldHarness h;
  h.data().set("isHelp", 1);
  h.emptyCourse();
  h.start();
  h.ms(10000);
  h.engine->scenes().showOverlay("ScenePause", engine::OverlayOptions{true, {}});
  h.ms(30000);
  EXPECT_FALSE(h.state().israin);
  h.engine->scenes().hideOverlay();
  h.ms(9000);
  EXPECT_FALSE(h.state().israin);
  h.ms(1200);
  EXPECT_TRUE(h.state().israin);
}
