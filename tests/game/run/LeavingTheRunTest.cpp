// Nothing the world scheduled acts on an object or a run that has gone, and leaving the run hands
// the next scene an empty, running timer and tween manager.
#include <gtest/gtest.h>

#include "tests/game/run/WorldHarness.hpp"

using testsupport::StubScene;
using testsupport::WorldHarness;

namespace {

struct Leaving : ::testing::Test {
  void SetUp() override {
    h.data().set("isHelp", 1);
    h.emptyCourse();
    h.engine->scenes().registerScene("SceneWelcome", [this] { return std::make_unique<StubScene>(&welcomed); });
    h.start();
    base = h.r->gameInformation.power;
  }
  size_t count(const std::string& id) {
    size_t n = 0;
    for (auto& entry : h.state().secendSpeed) n += entry && h.id(entry) == id;
    return n;
  }

  WorldHarness h;
  int welcomed = 0;
  int base = 0;
};

}  // namespace

TEST_F(Leaving, ATowerThatGoesMidVolleyFiresNoMore) {
  auto tower = h.make("land");
  tower->x = h.aircraft().x + 3000;
  tower->y = 300;
  h.world().stream().towerFire(tower, "");
  h.ms(320);
  const size_t shots = count("fire");
  EXPECT_GE(shots, 1u);
  EXPECT_LT(shots, 5u);
  tower->removeSelf();
  h.ms(1000);
  EXPECT_EQ(count("fire"), shots);
}

TEST_F(Leaving, ADelayMineRecycledBeforeItsBlastDoesNothing) {
  auto mine = h.make("delaymine");
  h.touch(mine);
  ASSERT_TRUE(h.record(mine)->istrue);
  const engine::Point at{mine->x, mine->y};
  mine->removeSelf();
  const size_t before = h.state().secendSpeed.size();
  for (int i = 0; i < 120; ++i) {
    // Stay where the mine was, inside its ring.
    h.aircraft().x = at.x;
    h.aircraft().y = at.y;
    h.frames(1);
  }
  EXPECT_EQ(h.r->gameInformation.power, base);
  EXPECT_LE(h.state().secendSpeed.size(), before) << "no explosion was made";
}

TEST_F(Leaving, LeavingWhilePausedLeavesTheManagerEmptyAndRunning) {
  // Things pending of every kind: a fuse, a volley, the weather, a flash, the magnet's refresh.
  auto mine = h.make("delaymine");
  h.touch(mine);
  auto tower = h.make("land");
  tower->x = h.aircraft().x + 3000;
  h.world().stream().towerFire(tower, "");
  h.state().player.magnet = true;
  h.state().player.magnetTimer = 5000;
  h.engine->events().dispatch("magnetTime");
  h.ms(21000);
  ASSERT_TRUE(h.state().israin);
  h.ms(4000 + 50);  // just after the first flash: its 300 ms hide is pending
  ASSERT_TRUE(h.state().lightning->isVisible);
  h.engine->scenes().showOverlay("ScenePause", engine::OverlayOptions{true, {}});
  h.frames(2);
  h.engine->scenes().gotoScene("SceneWelcome");
  h.frames(2);
  ASSERT_EQ(welcomed, 1);
  EXPECT_EQ(h.engine->managed().liveTimers(), 0u);
  EXPECT_EQ(h.engine->managed().liveTweens(), 0u);
  EXPECT_EQ(h.engine->plain().liveTimers(), 0u) << "the flash's hide is cancelled with the run";
  // The next scene's managed timers run.
  bool fired = false;
  h.engine->managed().delay(100, [&] { fired = true; });
  h.ms(200);
  EXPECT_TRUE(fired);
  h.ms(30000);
  EXPECT_EQ(h.r->gameInformation.power, base);
}
