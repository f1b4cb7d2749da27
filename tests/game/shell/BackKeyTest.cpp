// The hardware back key: one question at a time, "Return" goes on, "Exit" ends the app with every
// record saved.
#include <gtest/gtest.h>

#include "engine/storage/LocalFileSystem.hpp"
#include "game/shell/AndroidIzing.hpp"
#include "game/shell/ChannelLogin.hpp"
#include "game/shell/IADS/iAds.hpp"
#include "game/shell/IADS/initAds.hpp"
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
  // Counts the exit ads shown so far; the number only grows, so each new question adds one.
  auto exitAds = [&] { return h.platform().chartboost.shows("interstitial"); };

  // The result of keyEvent tells whether the key was consumed. Only the release of "back" is.
  EXPECT_FALSE(engine.keyEvent(KeyEvent{"back", KeyPhase::Down})) << "the press alone passes on";
  EXPECT_FALSE(engine.keyEvent(KeyEvent{"menu", KeyPhase::Up}));
  EXPECT_EQ(engine.native().alertCount(), 0u);

  EXPECT_TRUE(engine.keyEvent(KeyEvent{"back", KeyPhase::Up}));
  // The question is still open, so this release is swallowed without a second alert or a second
  // ad.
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
  // alertCount is the number of alerts now open: Return closed the first, so it is 1 again, while
  // the ad count has gone up to 2.
  EXPECT_EQ(engine.native().alertCount(), 1u) << "asked again after Return";
  EXPECT_EQ(exitAds(), 2);

  // Set just before the exit and not saved by the test, so finding 4321 in the file shows that the
  // exit itself wrote the record.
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
  // Made without initAds, so the question must not depend on the ads being there.
  h.r->backKey.make(*h.r);
  EXPECT_TRUE(h.engine->keyEvent(KeyEvent{"back", KeyPhase::Up}));
  EXPECT_TRUE(h.r->backKey->questionShown());
}

TEST(ChannelLogin, ChineseChannelsGoThroughTheNativeSideOthersAnswerAtOnce) {
  struct Case {
    const char* build;
    bool viaChannel;
  };
  const Case cases[] = {{"chinaXiaomi", true}, {"chinaEmpty", false}, {"google", false}, {"apple", false}};
  for (const Case& c : cases) {
    testsupport::FacadeHarness h(c.build);
    game::ChannelLogin channel(*h.r);
    int answered = 0;
    // Shared by the three calls that take a callback. The login gets an empty value instead and
    // never adds to the count.
    auto count = [&] { ++answered; };
    h.mark();
    channel.login("user", 2, engine::Value());
    channel.exitApp(count);
    channel.logout(count);
    channel.switchUser(count);
    // On the other builds exitApp and logout have answered by now and switchUser has not, which
    // makes 2. On a channel build all three wait for the native side.
    EXPECT_EQ(answered, c.viaChannel ? 0 : 2) << c.build << ": exitApp and logout call back at once";
    // Lets the engine run on, so that the native side's answers arrive and the count goes from 0
    // to 3.
    h.frames();
    if (c.viaChannel) {
      EXPECT_EQ(answered, 3) << "the channel answers later";
      // The lines come in the order of the calls, each logged before its native call; the login
      // has no line of its own.
      EXPECT_EQ(h.since(), (std::vector<std::string>{"googleCall.channelLogin(\"user\", 2, nil)",
                                                     "[ChannelLogin]: exitApp", "googleCall.channelExitApp(callback)",
                                                     "[ChannelLogin]: logout", "googleCall.channelLogout(callback)",
                                                     "[ChannelLogin]: switchUser", "googleCall.switchUser(callback)"}));
    } else {
      EXPECT_TRUE(h.since().empty()) << c.build;
    }
  }
}

}  // namespace
