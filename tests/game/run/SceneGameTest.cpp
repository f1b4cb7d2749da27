// The run scene's set-up, its flight and its life cycle on a headless engine.
#include <gtest/gtest.h>

#include "tests/game/run/RunHarness.hpp"

using testsupport::RunHarness;

TEST(SceneGame, CreatesAFreshRunWithItsHudAndFliesForward) {
  RunHarness h;
  h.r->gameInformation.textTenths = 55;  // left over from a previous run
  h.data().set("isHelp", 1);
  auto& scene = h.start();
  auto& s = h.state();
  const auto& info = h.r->gameInformation;
  EXPECT_EQ(info.textTenths, 0);
  EXPECT_EQ(info.power, (*h.r->Fingure)["firstplayer"]["life"].asInt());
  EXPECT_EQ(info.magic, h.r->playerType.recover_adv);
  EXPECT_EQ(s.ammoIcons.size(), static_cast<size_t>(h.r->playerType.recover_adv));
  EXPECT_EQ(s.mode, game::run::RunMode::Normal);
  ASSERT_TRUE(s.camera);
  EXPECT_TRUE(s.camera->getLayer("collision"));
  EXPECT_TRUE(s.camera->getLayer("smoke"));
  EXPECT_EQ(s.coinBoard->shown(), 0);
  EXPECT_EQ(s.meterBoard->shown(), 0);
  EXPECT_DOUBLE_EQ(s.spawnLineX, 1398);
  EXPECT_DOUBLE_EQ(s.despawnLineX, 96 - 2.5 * 960);
  // The first steering event points at the band's middle: the aircraft climbs towards 320.
  EXPECT_LT(h.aircraft().rotation, 0);
  EXPECT_DOUBLE_EQ(s.steerTarget.y, 320);

  const double startX = h.aircraft().x;
  h.ms(2000);
  EXPECT_GT(h.aircraft().x, startX + 100);
  EXPECT_GT(info.runAll, 0);
  EXPECT_EQ(s.meterBoard->shown(), info.runAll);
  EXPECT_GE(s.difficulty, 10);
  EXPECT_GT(s.speed, 0);
  (void)scene;
}
