// The race result on the whole game: the winner against the opponents' times, the race counted
// and published, the credit and the prize paid and saved at creation and shown in their stages,
// the staged figures, and the buttons that leave the race.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/shell/GrpTop.hpp"
#include "tests/game/race/RaceResultGame.hpp"

namespace {

using engine::Value;
using racetest::RaceResultGame;

// Counts plays of a file whatever the channel or volume. The match is anchored at the start of the
// line, and the space after the name keeps a longer name from counting.
int played(const RaceResultGame& g, const std::string& file) {
  int n = 0;
  for (const std::string& line : g.log) n += line.rfind("audio: play " + file + " ", 0) == 0;
  return n;
}

// Must run before endRace, which books the race on top of these figures. Silver starts at 0, so
// the tenths left over from a run can be read directly.
void setRecord(RaceResultGame& g, double coin, double wins, double races) {
  g.data().set("coin", coin);
  g.data().set("silver", 0);
  g.data().set("winTimes", wins);
  g.data().set("allTimes", races);
  g.data().set("name", "Kestrel7");
}

TEST(RaceResult, TheWinnerAndEachOpponentsMark) {
  struct Case {
    double ms;
    std::vector<double> opponents;
    int seconds;
    bool won;
    std::vector<std::string> below;  // what each opponent shows under its aircraft
  };
  // Milliseconds are cut to whole seconds before comparing: 59999 ms is 59 s, which ties with 59
  // and loses to 60. An opponent who outlasted the player shows "Running" instead of a time.
  for (const Case& c : std::vector<Case>{
           {59999, {59, 30, 12}, 59, true, {"59  S", "30  S", "12  S"}},  // a tie wins
           {59999, {60, 30, 12}, 59, false, {"Running", "30  S", "12  S"}},
           {181000, {180, 181, 20}, 181, true, {"180  S", "181  S", "20  S"}},
           {999, {0, 1, 45}, 0, false, {"0  S", "Running", "Running"}},
       }) {
    SCOPED_TRACE(std::to_string(c.ms) + " ms");
    RaceResultGame g;
    setRecord(g, 0, 0, 0);
    g.setOpponents(c.opponents);
    g.endRace(c.ms, 10, 0);
    EXPECT_EQ(g.result().seconds(), c.seconds);
    EXPECT_EQ(g.result().won(), c.won);
    // An opponent who is out gets its mark 500 ms times its place.
    auto marksBy = [&](size_t place) {
      int n = 0;
      // Counts the opponents among the first `place` who are out. For {60, 30, 12} against 59 s
      // that gives 0, 1 and 2 marks after 500, 1000 and 1500 ms.
      for (size_t k = 0; k < c.below.size() && k < place; ++k) n += c.below[k] != "Running";
      return n;
    };
    EXPECT_EQ(g.result().outMarksShown(), 0);
    for (size_t place = 1; place <= 3; ++place) {
      g.wait(500);
      EXPECT_EQ(g.result().outMarksShown(), marksBy(place)) << place * 500 << " ms";
    }
    g.wait(200);
    EXPECT_EQ(g.shown("out"), marksBy(3)) << "on screen once the strip is in";
    // A zero is left out because other figures on the screen can read "0" as well, so an exact
    // count of 1 would not hold.
    if (c.seconds > 0) {
      EXPECT_EQ(g.shown(std::to_string(c.seconds)), 1) << "the player's seconds";
    }
    // At least one, not exactly one: with 0 s survived, two opponents show "Running".
    for (const std::string& text : c.below) EXPECT_GE(g.shown(text), 1) << text;
  }
}

TEST(RaceResult, AWonRaceIsCountedPublishedCreditedAndPaidTheStakeFourTimesAtOnceAndShowsThePrizeLater) {
  RaceResultGame g;
  // The sums below start here: 125 tenths are 12 coins and 5 silver, a tenth of 12 adds 1, and
  // four times the stake of 100 adds 400, so 1000 becomes 1413.
  setRecord(g, 1000, 4, 9);
  g.setOpponents({50, 40, 30});
  g.endRace(65000, 120, 125, 100);
  game::race::SceneMultiplayerGameover& result = g.result();
  ASSERT_TRUE(result.won());

  // At creation: the race counted, the run credited, the prize paid, all of it saved.
  EXPECT_EQ(g.data().get("winTimes"), Value(5));
  EXPECT_EQ(g.data().get("allTimes"), Value(10));
  EXPECT_EQ(g.data().get("silver"), Value(5));
  EXPECT_EQ(g.data().get("coin"), Value(1012 + 1 + 400)) << "the run's coins, a tenth of them and the prize";
  // Read from disk before any waiting, so it shows that saving does not depend on the later stages
  // being reached.
  const Value saved = g.savedFile("Game.json").get("data");
  for (const char* field : {"winTimes", "allTimes", "silver", "coin", "totalMeter", "onceHightMeter", "ads"}) {
    EXPECT_EQ(saved.get(field), g.data().get(field)) << field;
  }
  EXPECT_EQ(result.credit().figures.score, 2 * 120 + 125);
  EXPECT_FALSE(result.buttonsShown());
  EXPECT_EQ(result.coinsShown(), 0);

  // The result goes out through the messaging service, so it needs some time before it can be read
  // back from the channel.
  g.wait(200);
  const Value published = g.lastPublished();
  EXPECT_EQ(published.get("action"), Value("gameover"));
  const Value& me = published.get("player");
  EXPECT_EQ(me.get("name"), Value("Kestrel7"));
  EXPECT_EQ(me.get("winTimes"), Value(5)) << "this race included";
  EXPECT_EQ(me.get("allTimes"), Value(10));
  EXPECT_EQ(me.get("onceTimer"), Value(65));
  EXPECT_EQ(me.get("runMeters"), Value(120));

  g.wait(1250);  // 1450 ms after creation
  // The balance is already 1413 here. The bar trails it on purpose, so shownCoins must not be
  // taken for the amount owned.
  EXPECT_EQ(g.game->grpTop->shownCoins(), 1012) << "the top bar counted to the run's credit; the prize comes later";
  EXPECT_STREQ(result.badge(), "");
  // Now 1550 ms after creation: the payout's stage falls between the last two checks. It chooses
  // the badge and shows the buttons, but the badge itself stays hidden.
  g.wait(100);
  EXPECT_STREQ(result.badge(), "win");
  EXPECT_TRUE(result.buttonsShown());
  EXPECT_FALSE(result.badgeShown()) << "the badge shows with the last stage";

  g.wait(2000);
  // 400 + 12. The extra coin, a tenth of the run's coins, is in the balance but not in this row.
  EXPECT_EQ(result.coinsShown(), 412) << "the prize and the run's whole coins";
  EXPECT_EQ(result.scoreShown(), 365);
  EXPECT_TRUE(result.badgeShown());
  EXPECT_EQ(g.game->grpTop->shownCoins(), 1413);
  EXPECT_EQ(g.shown("365"), 2) << "the score and the new best";
  EXPECT_EQ(g.data().get("coin"), Value(1413)) << "paid once";
  EXPECT_EQ(played(g, "music/sr214.mp3"), 2) << "the win, and the last stage";
}

TEST(RaceResult, ALostRacePaysNoPrizeAndPublishesTheWinsUnchanged) {
  RaceResultGame g;
  setRecord(g, 50, 4, 9);
  // The 140 s in the middle place loses the race for 65 s, so the first opponent's time alone
  // cannot settle it.
  g.setOpponents({50, 140, 30});
  g.endRace(65000, 120, 125, 2000);
  game::race::SceneMultiplayerGameover& result = g.result();
  EXPECT_FALSE(result.won());
  const Value saved = g.savedFile("Game.json").get("data");
  // 50 + 12: a loss brings neither the prize nor the extra tenth that a win adds.
  EXPECT_EQ(saved.get("coin"), Value(62)) << "the run's coins, saved at once";
  EXPECT_EQ(saved.get("allTimes"), Value(10));
  g.wait(200);
  const Value me = g.lastPublished().get("player");
  EXPECT_EQ(me.get("winTimes"), Value(4));
  EXPECT_EQ(me.get("allTimes"), Value(10));
  // Brings the time to 3500 ms after creation, when the last stage has shown the badge.
  g.wait(3300);
  EXPECT_STREQ(result.badge(), "lose");
  EXPECT_TRUE(result.badgeShown());
  EXPECT_EQ(g.data().get("coin"), Value(62)) << "the run's coins only";
  EXPECT_EQ(g.data().get("winTimes"), Value(4));
  EXPECT_EQ(g.data().get("allTimes"), Value(10));
  EXPECT_EQ(result.coinsShown(), 12);
  EXPECT_EQ(played(g, "music/sr215.mp3"), 1) << "the loss";
  EXPECT_EQ(played(g, "music/sr214.mp3"), 1) << "the last stage's sound plays after a loss too";
}

TEST(RaceResult, NoWholeCoinAndNoScore) {
  struct Case {
    bool win;
    double shown;
  };
  for (const Case& c : std::vector<Case>{{true, 400}, {false, 0}}) {
    SCOPED_TRACE(c.win ? "won" : "lost");
    RaceResultGame g;
    setRecord(g, 0, 0, 0);
    // The run lasts 2 s, so an opponent with 1 s makes it a win and one with 99 s a loss.
    g.setOpponents({c.win ? 1.0 : 99.0});
    // Seven tenths make no whole coin, so a win shows the prize of 400 alone and a loss shows 0,
    // while the tenths still reach silver and the score.
    g.endRace(2000, 0, 7, 100);
    g.wait(2450);
    EXPECT_EQ(g.logged("audio: stop channel 5"), 0);
    EXPECT_EQ(g.logged("audio: play music/sr111.mp3 channel 5 volume 1.00 loops -1"), 1)
        << "the coin-count loop runs with the coins row";
    // 2600 ms in total, just past the stop. The check at 2450 ms showed the loop still running, so
    // the two together pin the moment.
    g.wait(150);
    EXPECT_EQ(g.logged("audio: stop channel 5"), 1) << "and stops at 2500 ms with no coin to count";
    g.wait(1000);
    EXPECT_EQ(g.result().coinsShown(), c.shown);
    EXPECT_EQ(g.result().scoreShown(), 7) << "seven tenths";
    EXPECT_EQ(g.data().get("silver"), Value(7));
  }
  RaceResultGame g;
  setRecord(g, 0, 0, 0);
  // One second against two is a win, so the coins row reads 400 and adds no further "0" to those
  // counted below.
  g.setOpponents({1});
  g.endRace(2000, 0, 0, 100);
  g.wait(3500);
  EXPECT_EQ(g.result().scoreShown(), 0);
  EXPECT_EQ(g.shown("0"), 4) << "score, best score, the silver digit and the top bar's silver";
}

TEST(RaceResult, TheButtonsLeaveTheRaceExceptMoreGames) {
  struct Case {
    const char* button;
    const char* scene;
    bool stillRacing;
  };
  for (const Case& c : std::vector<Case>{{"btn_menu", game::Scenes::SceneWelcome, false},
                                         {"btn_playagain", game::Scenes::SceneMultiplayer, false},
                                         {"gameover_btn_moregame", game::Scenes::SceneMultiplayerGameover, true}}) {
    SCOPED_TRACE(c.button);
    RaceResultGame g;
    setRecord(g, 0, 0, 0);
    g.setOpponents({1, 2, 3});
    g.endRace(5000, 10, 0);
    // A hidden button must refuse the tap; if it took it, the player could leave before the stage
    // that shows the buttons.
    EXPECT_FALSE(g.tap(c.button)) << "hidden until the payout's stage";
    g.wait(1600);
    ASSERT_TRUE(g.tap(c.button));
    g.wait(700);
    // Leaving for the menu or another race clears the flag, while the more-games button keeps both
    // the flag and the scene.
    EXPECT_EQ(g.game->isMultiplayer, c.stillRacing);
    EXPECT_EQ(g.engine->scenes().currentName(), c.scene);
  }
}

TEST(RaceResult, LeavingBeforeThePayoutKeepsThePrize) {
  RaceResultGame g;
  setRecord(g, 0, 0, 0);
  g.setOpponents({1, 2, 3});
  // No metres and no tenths, so the balance is the prize alone: 4 x 500 = 2000.
  g.endRace(5000, 10, 0, 500);
  g.wait(300);
  g.game->s->gotoSceneWelcome();  // as an abandoned race leaves
  g.wait(100);
  EXPECT_EQ(g.data().get("coin"), Value(2000));
  // Runs past the time of the payout's stage, so a timer left over from the departed scene would
  // show up as a second payment.
  g.wait(3000);
  EXPECT_EQ(g.data().get("coin"), Value(2000)) << "once";
  EXPECT_EQ(g.game->grpTop->grp()->y, 0) << "the top bar is back in its place";
}

TEST(RaceResult, ASuspendHereDoesNotAbandonTheNextRace) {
  // The suspend arms the abandonment of this race; the player leaves it at once for a new one,
  // which must not be ended when that abandonment falls due.
  RaceResultGame g;
  // The 1000 coins are there to cover the stake of the next race, which the 100 button asks for.
  setRecord(g, 1000, 0, 0);
  g.setOpponents({1, 2, 3});
  g.endRace(5000, 10, 0);
  g.wait(1600);
  // Reaches the error callback that RaceResultGame gave its lobby, which arms the abandonment.
  g.engine->systemEvent(engine::SystemEvent::Suspend);
  g.engine->systemEvent(engine::SystemEvent::Resume);
  ASSERT_TRUE(g.tap("btn_playagain"));
  g.wait(550);
  ASSERT_TRUE(g.tap("btn_100"));
  g.wait(550);
  ASSERT_EQ(g.engine->scenes().currentName(), game::Scenes::SceneContect);
  // By now 2600 ms have passed since the suspend, counting the waits between the taps.
  g.wait(1500);
  EXPECT_EQ(g.engine->scenes().currentName(), game::Scenes::SceneContect);
  EXPECT_TRUE(g.game->isMultiplayer);
  EXPECT_FALSE(g.engine->native().topAlert().has_value());
}

TEST(RaceResult, AWonRaceSentAwayBeforeThePayoutKeepsThePrizeOnDisk) {
  for (const engine::SystemEvent event : {engine::SystemEvent::Suspend, engine::SystemEvent::Exit}) {
    RaceResultGame g;
    setRecord(g, 1000, 4, 9);
    g.setOpponents({50, 40, 30});
    g.endRace(65000, 120, 125, 100);
    // Well before the payout's stage, so the amount on disk can only come from the saving at
    // creation.
    g.wait(300);
    g.engine->systemEvent(event);
    EXPECT_EQ(g.savedFile("Game.json").get("data").get("coin"), Value(1012 + 1 + 400));
    // After an exit there is nothing to resume, so the remaining checks apply to the suspend
    // alone.
    if (event == engine::SystemEvent::Exit) continue;
    g.engine->systemEvent(engine::SystemEvent::Resume);
    g.wait(1900);
    // At 2200 ms the prize has been counted in but the run's 12 coins have not, hence 400 and not
    // the final 412.
    EXPECT_EQ(g.result().coinsShown(), 400) << "the prize is still counted in at its stage";
    EXPECT_EQ(g.data().get("coin"), Value(1413)) << "paid once";
  }
}

}  // namespace
