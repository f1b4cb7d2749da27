// The aircraft: flight sprites of the characters and the effects switched by name.
#include <gtest/gtest.h>

#include "tests/game/run/RunHarness.hpp"

using game::Player;

TEST(Player, FlightFramesOfTheCharacters) {
  struct Case {
    int figure;
    std::vector<std::string> go;
    double goTime;
    std::vector<std::string> electric;
  };
  const Case cases[] = {
      {1,
       {"player01_01", "player01_02", "player01_03", "player01_04", "player01_05", "player01_06", "player01_07",
        "player01_08"},
       200,
       {"player01_09", "player01_10"}},
      {2,
       {"player02_01", "player02_02", "player02_03", "player02_04", "player02_05"},
       200,
       {"player02_06", "player02_07"}},
      {5, {"player05_01"}, 200, {"player05_02", "player05_03"}},
      {10,
       {"player10_01", "player10_02", "player10_03", "player10_04", "player10_03", "player10_02"},
       500,
       {"player10_05", "player10_06"}},
  };
  testsupport::RunHarness h;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.figure);
    const auto frames = Player::flightFrames(c.figure);
    EXPECT_EQ(frames.go, c.go);
    EXPECT_EQ(frames.goTime, c.goTime);
    EXPECT_EQ(frames.electric, c.electric);
    // Every frame is on the game sheet.
    for (auto& seq : Player::flightSequences(*h.r->ui_game, c.figure)) {
      EXPECT_EQ(seq.frames.size(), seq.name == "go" ? c.go.size() : c.electric.size());
    }
  }
}

TEST(Player, HitsReplayFromTheEmptyFrameAndUnknownEffectsDoNothing) {
  testsupport::RunHarness h;
  auto& player = *h.r->grpPlayer;
  auto& stage = h.engine->display().layer(engine::Layer::Scene);
  auto group = player.init(3, stage);
  auto hit = player.effect("hit");
  EXPECT_TRUE(hit->isVisible);
  EXPECT_EQ(hit->frame(), 1);  // resting on the empty frame
  player.play("hit");
  h.ms(400);
  EXPECT_GT(hit->frame(), 1);
  player.play("hit");
  EXPECT_EQ(hit->frame(), 1);
  h.ms(900);
  EXPECT_EQ(hit->frame(), hit->numFrames());  // a pass ends on the empty frame again

  const size_t nodes = h.engine->display().liveNodes();
  for (const char* effect : {"showTime", "nonsense"}) {
    player.play(effect);
    player.stop(effect);
    player.special(effect);
  }
  player.special("X2");  // the badge blinks on "double", not on "X2"
  h.ms(500);
  EXPECT_EQ(player.effect("X2")->alpha, 1);
  EXPECT_EQ(h.engine->display().liveNodes(), nodes);
  (void)group;
}

TEST(Player, BlinksEndAtTheNormalAlphaAndAShieldRetakenSettlesAtOnce) {
  testsupport::RunHarness h;
  auto& player = *h.r->grpPlayer;
  player.init(1, h.engine->display().layer(engine::Layer::Scene));
  player.play("magnet");
  player.special("magnet");
  h.ms(290);  // the first fade, 200 ms in, is on its way down
  EXPECT_LT(player.effect("magnet")->alpha, 0.3);
  h.ms(2000);
  EXPECT_DOUBLE_EQ(player.effect("magnet")->alpha, 0.3);

  player.play("shield");
  player.special("shield");
  h.ms(250);
  player.play("shield");  // taken again: the blink stops, the fade under way finishes
  h.ms(170);
  EXPECT_DOUBLE_EQ(player.imgEffectShield()->alpha, 1);
  h.ms(1000);
  EXPECT_DOUBLE_EQ(player.imgEffectShield()->alpha, 1);
  player.stop("shield");
  EXPECT_FALSE(player.imgEffectShield()->isVisible);
}

TEST(Player, HurtSmokeTrailsWhileMovingAndOneStopEndsIt) {
  testsupport::RunHarness h;
  h.data().set("isHelp", 1);
  h.start();
  auto& player = *h.r->grpPlayer;
  auto* smoke = h.state().camera->getLayer("smoke")->_view.get();
  player.play("hurt");
  player.play("hurt");
  h.frames(10);
  // Three puffs a frame once the aircraft has moved since the smoke began (nine frames here).
  EXPECT_EQ(smoke->numChildren(), 27u);
  h.ms(1000);
  EXPECT_LE(smoke->numChildren(), 3u * 31);  // each goes after 500 ms
  player.stop("hurt");
  EXPECT_FALSE(player.hurt());
  h.ms(600);
  EXPECT_EQ(smoke->numChildren(), 0u);
  for (auto& offset : player.fireOffsets()) {
    EXPECT_GE(offset.y, -25);
    EXPECT_LE(offset.y, 25);
  }
  EXPECT_GE(player.fireOffsets()[0].x, -30);
  EXPECT_LE(player.fireOffsets()[0].x, -20);
  EXPECT_GE(player.fireOffsets()[2].x, 15);
}

TEST(Player, AnElectricShockSwitchesTheFlightBackWhenItEnds) {
  testsupport::RunHarness h;
  auto& player = *h.r->grpPlayer;
  player.init(1, h.engine->display().layer(engine::Layer::Scene));
  player.play("electric");
  EXPECT_EQ(player.imgPlayer()->sequence(), "electric");
  EXPECT_TRUE(player.effect("electric")->isVisible);
  h.ms(1300);
  EXPECT_EQ(player.imgPlayer()->sequence(), "go");
  EXPECT_TRUE(player.imgPlayer()->isPlaying());
  EXPECT_FALSE(player.effect("electric")->isVisible);

  player.play("power");
  h.ms(850);
  EXPECT_TRUE(player.effect("power")->isVisible);
  h.ms(100);
  EXPECT_FALSE(player.effect("power")->isVisible);

  // A new aircraft leaves the old one alone.
  auto oldShield = player.imgEffectShield();
  player.init(2, h.engine->display().layer(engine::Layer::Scene));
  player.play("shield");
  EXPECT_FALSE(oldShield->isVisible);
  EXPECT_TRUE(player.imgEffectShield()->isVisible);
}
