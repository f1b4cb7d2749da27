// The overlays over a run on the whole game: pause and the countdown, the options and back, a
// restart; the revive offer with its price, its bar, a purchase and the coins popup; the control
// help.
#include <gtest/gtest.h>

#include "game/run/SceneGame.hpp"
#include "game/run/overlays/SceneHelp.hpp"
#include "game/run/overlays/SceneRevivePopup.hpp"
#include "game/shell/Scenes.hpp"
#include "game/shell/Stashling.hpp"
#include "tests/game/menus/MenuGame.hpp"

namespace {

using game::Scenes;
using game::run::revivePrice;
using menutest::MenuGame;

/// The whole game with a run under way (the tutorial already done).
struct RunGame : MenuGame {
  // The run is reached by the player's own path, a tap on btn_play in the menu. isHelp has to be
  // set before that tap, since the run looks at it when it is made, and a run with the tutorial
  // holds its metres at 0.
  RunGame() {
    // The results stand in here, so the tests see the hand-over.
    engine->scenes().registerScene(Scenes::SceneGameOver, [] { return std::make_unique<engine::Scene>(); });
    data().set("isHelp", 1);
    wait(2100);
    EXPECT_TRUE(tap("btn_play"));
    wait(500);
  }
  engine::Value& data() { return (*game->game)["data"]; }
  game::run::SceneGame& run() {
    return *dynamic_cast<game::run::SceneGame*>(engine->scenes().scene(Scenes::SceneGame));
  }
  double aircraftX() { return run().state().aircraft->x; }
  // Counts the log lines that begin with this sound's play entry: rfind with position 0 can match
  // only at the start, and each comparison adds 0 or 1. The log is never cleared, so tests compare
  // two counts instead of expecting an absolute one.
  int clicks() const {
    int n = 0;
    for (const std::string& line : log) n += line.rfind("audio: play music/ui_correct.wav", 0) == 0;
    return n;
  }
  /// Life runs out: the revive offer comes.
  void die() {
    // changeLife takes its argument off the life, so passing the whole current power leaves
    // nothing. The offer is there one frame later.
    run().changeLife(game->gameInformation.power);
    frames(1);
  }
};

}  // namespace

TEST(RunOverlays, PauseHoldsTheRunAndResumeCountsDownThreeSeconds) {
  RunGame g;
  ASSERT_EQ(g.engine->scenes().currentName(), Scenes::SceneGame);
  ASSERT_TRUE(g.tap("btn_pause"));
  ASSERT_EQ(g.overlay(), Scenes::ScenePause);
  const double x = g.aircraftX();
  const auto metres = g.game->gameInformation.runAll;
  // Ten seconds is far more than the three of the countdown, so a pause that ended by itself would
  // show up as a changed x or metre count.
  g.wait(10000);
  EXPECT_EQ(g.aircraftX(), x);
  EXPECT_EQ(g.game->gameInformation.runAll, metres);

  const int clicks = g.clicks();
  ASSERT_TRUE(g.tap("btn_resume"));
  EXPECT_EQ(g.clicks(), clicks + 1);
  ASSERT_EQ(g.overlay(), Scenes::Scene321);
  EXPECT_EQ(g.shown("resume_3"), 1);
  EXPECT_EQ(g.shown("resume_2"), 0);
  g.wait(1000);
  EXPECT_EQ(g.shown("resume_3"), 0);
  EXPECT_EQ(g.shown("resume_2"), 1);
  g.wait(1000);
  EXPECT_EQ(g.shown("resume_1"), 1);
  // 1000 + 1000 + 900 = 2900 ms, just short of the three seconds: the countdown still covers the
  // run and the aircraft has not moved. The 150 ms below bring it to 3050, past the end.
  g.wait(900);
  EXPECT_EQ(g.overlay(), Scenes::Scene321);
  EXPECT_EQ(g.aircraftX(), x);
  g.wait(150);
  EXPECT_EQ(g.overlay(), "");
  g.wait(500);
  EXPECT_GT(g.aircraftX(), x + 100);
}

TEST(RunOverlays, OptionsFromThePauseComeBackToItAndRestartGivesAFreshRun) {
  RunGame g;
  ASSERT_TRUE(g.tap("btn_pause"));
  ASSERT_TRUE(g.tap("option"));
  ASSERT_EQ(g.overlay(), Scenes::SceneOption);
  // The options replace the pause screen as the overlay, so the world must stay held through the
  // change in both directions. The x read here is compared again a second after coming back.
  const double x = g.aircraftX();
  ASSERT_TRUE(g.tap("option_back"));
  EXPECT_EQ(g.overlay(), Scenes::ScenePause);
  g.wait(1000);
  EXPECT_EQ(g.aircraftX(), x);

  // Restart: through the loading scene to a new run with a fresh run record.
  g.game->gameInformation.killed = 7;
  // killed was set to 7 by hand as a marker: only a run record that is really reset can show 0
  // after the restart.
  ASSERT_TRUE(g.tap("btn_restart"));
  EXPECT_EQ(g.engine->scenes().currentName(), Scenes::SceneLoading);
  EXPECT_EQ(g.overlay(), "");
  g.wait(600);
  EXPECT_EQ(g.engine->scenes().currentName(), Scenes::SceneGame);
  EXPECT_EQ(g.engine->scenes().previousName(), Scenes::SceneLoading);
  EXPECT_EQ(g.game->gameInformation.killed, 0);
  // A new run begins at the left start position, so its x is below the one reached before the
  // restart.
  EXPECT_LT(g.aircraftX(), x);
  g.wait(500);
  EXPECT_GT(g.aircraftX(), 96);  // and it flies

  // In a challenge the restart leads to the challenge set-up instead.
  g.game->s->isChallenge = true;
  // Only the shell's flag was changed and the run itself was made as a normal one, so the restart
  // has to consult the flag when it is tapped.
  ASSERT_TRUE(g.tap("btn_pause"));
  ASSERT_TRUE(g.tap("btn_restart"));
  g.wait(600);
  EXPECT_EQ(g.engine->scenes().currentName(), Scenes::SceneChallenge);
}

TEST(RunOverlays, TheReviveOfferRunsOutAfterThreeSecondsWithoutASound) {
  // The cases fit half the metres plus the second argument, times the third, rounded down and
  // never below 1: 1001 / 2 + 3 = 503.5 gives 503, and 10 / 2 - 40 = -35 gives 1.
  EXPECT_EQ(revivePrice(0, 0, 1), 1);
  EXPECT_EQ(revivePrice(1000, 0, 0.5), 250);
  EXPECT_EQ(revivePrice(1001, 3, 1), 503);
  EXPECT_EQ(revivePrice(10, -40, 1), 1);

  RunGame g;
  g.die();
  ASSERT_EQ(g.overlay(), Scenes::SceneRevive);
  auto* offer = dynamic_cast<game::run::SceneRevivePopup*>(g.engine->scenes().scene(Scenes::SceneRevive));
  const auto& info = g.game->gameInformation;
  EXPECT_EQ(offer->price(), revivePrice(info.runAll, g.game->playerType.reviveequipment, g.game->playerType.revive));
  std::string shownPrice;
  // The price is searched among the visible objects only, so a text that exists but is hidden
  // leaves shownPrice empty and fails the comparison.
  for (engine::Node* node : engine::visibleObjects(*g.engine)) {
    if (auto* text = dynamic_cast<engine::Text*>(node); text && node->name() == "revivePrice")
      shownPrice = text->text();
  }
  EXPECT_EQ(shownPrice, std::to_string(offer->price()));
  const double x = g.aircraftX();
  const int clicks = g.clicks();
  // 2950 ms is just inside the three seconds and the next 100 ms step over the end, which pins the
  // bar's length to within a tenth of a second.
  g.wait(2950);
  EXPECT_EQ(g.overlay(), Scenes::SceneRevive);
  EXPECT_EQ(g.aircraftX(), x);
  g.wait(100);
  EXPECT_TRUE(g.engine->scenes().transitioning());  // fading to the results
  g.wait(600);
  EXPECT_EQ(g.engine->scenes().currentName(), Scenes::SceneGameOver);
  EXPECT_EQ(g.clicks(), clicks);
}

TEST(RunOverlays, PayingExactlyThePriceRevivesTheRunOnce) {
  RunGame g;
  g.die();
  ASSERT_EQ(g.overlay(), Scenes::SceneRevive);
  auto* offer = dynamic_cast<game::run::SceneRevivePopup*>(g.engine->scenes().scene(Scenes::SceneRevive));
  // The balance equals the price, so the check for enough coins must accept equality, and a second
  // charge would show as a negative balance or as the coins popup.
  g.data().set("coin", double(offer->price()));
  const double x = g.aircraftX();
  // Two fingers on the button at once still buy one revive.
  offer->tapRevive();
  offer->tapRevive();
  g.frames(1);
  EXPECT_EQ(g.data().get("coin").asNumber(), 0);
  EXPECT_EQ(g.overlay(), "");
  auto& s = g.run().state();
  // A revive fills the life up to the character table's full value, not to a part of it.
  EXPECT_EQ(g.game->gameInformation.power, (*g.game->Fingure)["firstplayer"]["life"].asInt());
  EXPECT_TRUE(s.player.shield);
  g.wait(500);
  EXPECT_GT(g.aircraftX(), x + 100);
  // The shield lasts its normal time.
  g.wait(g.game->playerType.shield * 1000);
  EXPECT_FALSE(s.player.shield);
}

TEST(RunOverlays, ARevivePaidWhileTheResultsAreAlreadyOnTheirWayTakesNoCoins) {
  RunGame g;
  g.die();
  auto* offer = dynamic_cast<game::run::SceneRevivePopup*>(g.engine->scenes().scene(Scenes::SceneRevive));
  g.data().set("coin", 1000.0);
  // The results were asked for (the bar's end, a give-up) before the tap reached the offer.
  g.game->s->gameOver();
  offer->tapRevive();
  // Checked at once and again after the change of scene, so neither the tap itself nor a late
  // purchase during the fade may take coins.
  EXPECT_EQ(g.data().get("coin").asNumber(), 1000);
  EXPECT_LE(g.game->gameInformation.power, 0);
  g.wait(700);
  EXPECT_EQ(g.engine->scenes().currentName(), Scenes::SceneGameOver);
  EXPECT_EQ(g.data().get("coin").asNumber(), 1000);
}

TEST(RunOverlays, TooFewCoinsOpenTheCoinsPopupWhichComesBackToAFreshOffer) {
  RunGame g;
  // A price is at least 1, so a balance of 0 is too small for any offer.
  g.data().set("coin", 0.0);
  g.die();
  ASSERT_EQ(g.overlay(), Scenes::SceneRevive);
  // Only the number is kept. The scene is looked up again after the popup, because the offer that
  // comes back is a fresh one.
  const auto price = dynamic_cast<game::run::SceneRevivePopup*>(g.engine->scenes().scene(Scenes::SceneRevive))->price();
  g.wait(2000);
  ASSERT_TRUE(g.tap("saveme"));
  ASSERT_EQ(g.overlay(), Scenes::SceneEnough);
  EXPECT_EQ(g.shown("Not enough coins for a repair."), 1);
  EXPECT_EQ(g.shown("btn_engok"), 0);
  g.wait(3000);  // the old offer's bar cannot run out meanwhile
  EXPECT_EQ(g.overlay(), Scenes::SceneEnough);
  EXPECT_EQ(g.engine->scenes().currentName(), Scenes::SceneGame);
  ASSERT_TRUE(g.tap("enoughno"));
  ASSERT_EQ(g.overlay(), Scenes::SceneRevive);
  EXPECT_EQ(dynamic_cast<game::run::SceneRevivePopup*>(g.engine->scenes().scene(Scenes::SceneRevive))->price(), price);
  // A full three seconds again.
  g.wait(2900);
  EXPECT_EQ(g.overlay(), Scenes::SceneRevive);
  ASSERT_TRUE(g.tap("ship"));  // give up
  g.wait(600);
  EXPECT_EQ(g.engine->scenes().currentName(), Scenes::SceneGameOver);
  EXPECT_EQ(g.data().get("coin").asNumber(), 0);
}

TEST(RunOverlays, TheControlHelpClosesOnlyOnATouchInTheTopLeftQuarter) {
  for (int tilt : {0, 1}) {
    // The help is opened straight from the menu, so no run is needed, and isAcceleOn is set first
    // because it decides which picture the scene shows.
    MenuGame g;
    (*g.game->game)["data"].set("isAcceleOn", tilt);
    g.wait(2100);
    g.game->s->gotoSceneHelp();
    g.frames(1);
    ASSERT_EQ(g.overlay(), Scenes::SceneHelp);
    auto* help = dynamic_cast<game::run::SceneHelp*>(g.engine->scenes().scene(Scenes::SceneHelp));
    EXPECT_EQ(help->picture()->name(), tilt == 0 ? "help2" : "help1");
    const double y = help->picture()->y;
    // The two pictures move differently: the touch one turns, the tilt one slides down by more
    // than 20 units. Each check reads the property that its own picture animates.
    g.wait(1300);
    if (tilt == 0) {
      EXPECT_NE(help->picture()->rotation, 0);
    } else {
      EXPECT_GT(help->picture()->y, y + 20);
    }
    g.engine->touchEvent(engine::TouchPhase::Began, 700, 500, 1);
    // A frame runs between the press and the release, so the scene handles them as two separate
    // events, as with a real tap.
    g.frames(1);
    g.engine->touchEvent(engine::TouchPhase::Ended, 700, 500, 1);
    g.frames(1);
    EXPECT_EQ(g.overlay(), Scenes::SceneHelp) << "a touch outside the top-left quarter";
    g.engine->touchEvent(engine::TouchPhase::Began, 100, 100, 1);
    g.frames(1);
    g.engine->touchEvent(engine::TouchPhase::Ended, 100, 100, 1);
    g.frames(1);
    EXPECT_EQ(g.overlay(), "");
  }
}
