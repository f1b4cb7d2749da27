// The hardware back key: one question at a time, "Return" goes on, "Exit" ends the app with every
// record saved.
#include <gtest/gtest.h>

#include "engine/storage/LocalFileSystem.hpp"
#include "game/shell/AndroidIzing.hpp"
#include "game/shell/IADS/initAds.hpp"
#include "game/shell/IADS/iAds.hpp"
#include "game/shell/PartnerPlugins.hpp"
#include "tests/game/shell/FacadeHarness.hpp"

namespace {

using engine::KeyEvent;
using engine::KeyPhase;

TEST(BackKey, AsksOnceAtATimeAndExitEndsTheAppWithTheRecordsSaved) {
  testsupport::FacadeHarness h("google");
  h.r->cps.make(*h.r);
  h.r->initAds.make(*h.r);
  h.r->initAds->init(true);  // with the switch on, "game_exit" reaches the network and can be counted
  h.r->backKey.make(*h.r);
  engine::Engine& engine = *h.engine;
  auto exitAds = [&] { return h.platform().chartboost.shows("interstitial"); };

  EXPECT_FALSE(engine.keyEvent(KeyEvent{"back", KeyPhase::Down})) << "the press alone passes on";
  EXPECT_FALSE(engine.keyEvent(KeyEvent{"menu", KeyPhase::Up}));
  EXPECT_EQ(engine.native().alertCount(), 0u);

  EXPECT_TRUE(engine.keyEvent(KeyEvent{"back", KeyPhase::Up}));
  EXPECT_TRUE(engine.keyEvent(KeyEvent{"back", KeyPhase::Up})) << "a second release is consumed too";
  EXPECT_EQ(engine.native().alertCount(), 1u);
  EXPECT_EQ(exitAds(), 1);
  auto alert = h.alert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, "Attention!");
  EXPECT_EQ(alert->message, "Are you sure that you want to exit the game?");
  EXPECT_EQ(alert->buttons, (std::vector<std::string>{"Return", "Exit"}));

  EXPECT_TRUE(engine.native().pressAlertButton("Return"));
  EXPECT_FALSE(engine.quitRequested());
  EXPECT_TRUE(engine.keyEvent(KeyEvent{"back", KeyPhase::Up}));
  EXPECT_EQ(engine.native().alertCount(), 1u) << "asked again after Return";
  EXPECT_EQ(exitAds(), 2);

  h.r->game->set("coin", 4321);
  EXPECT_TRUE(engine.native().pressAlertButton("Exit"));
  EXPECT_TRUE(engine.quitRequested());
  EXPECT_EQ(engine.exitStatus(), 0);
  engine::LocalFileSystem files;
  const auto saved = files.read(h.engine->services().folders().documentPath("Game.json"));
  ASSERT_TRUE(saved);
  EXPECT_NE(saved->find("4321"), std::string::npos) << "the exit listeners saved the record first";
}

TEST(BackKey, AsksEvenBeforeTheAdsExist) {
  testsupport::FacadeHarness h("samsung");
  h.r->backKey.make(*h.r);
  EXPECT_TRUE(h.engine->keyEvent(KeyEvent{"back", KeyPhase::Up}));
  EXPECT_TRUE(h.r->backKey->questionShown());
}

}  // namespace
