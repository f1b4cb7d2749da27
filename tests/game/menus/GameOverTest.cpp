// The run results on the whole game: the credit and the saved records at creation, the staged
// reveal, the same figures without a credit when the screen is reached again, missions paid
// even when the player leaves at once, and the buttons of each build.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "game/menus/MissionRow.hpp"
#include "game/menus/SceneWelcome.hpp"
#include "game/shell/GrpTop.hpp"
#include "game/shell/Reviews.hpp"
#include "game/shell/platform/Platform.hpp"
#include "tests/game/menus/ResultsGame.hpp"

namespace {

using engine::Value;
using menutest::ResultsGame;

/// Every mission out of reach, so that only the run itself is credited.
void noMissionCompletes(ResultsGame& g) {
  // Call this before endRun: missions are settled when the results are created, so a target raised
  // afterwards would come too late.
  for (int id = 1; id <= 11; ++id) g.miss()["mission"].at(id).set("lastNum", 1e9);
}

// Sets the figures a credit changes, so that the expected sums can be worked out from known
// starting values. It must also come before endRun.
void setBalance(ResultsGame& g, double silver, double coin, double best, double total) {
  g.data().set("silver", silver);
  g.data().set("coin", coin);
  g.data().set("onceHightMeter", best);
  g.data().set("totalMeter", total);
  g.data().set("ads", 0);
}

// Position of the first matching line. A line that was never logged gives the log's size, so it
// compares as later than every logged one.
size_t logIndex(const ResultsGame& g, const std::string& line) {
  return static_cast<size_t>(std::find(g.log.begin(), g.log.end(), line) - g.log.begin());
}

// The run is 123 metres and 124 tenths of a coin, with a score of 370. The 12 whole coins bring
// 100 to 112, and the 4 tenths left join the 7 in silver: 11 tenths make one more coin, 113, and
// leave silver 1. The total grows from 500 to 870.
TEST(RunResults, TheRunIsCreditedAndSavedAtCreationAndRevealedInStages) {
  ResultsGame g;
  noMissionCompletes(g);
  setBalance(g, 7, 100, 300, 500);
  g.endRun(123, 124);

  // Settled and on disk before anything is shown.
  game::SceneGameOver& results = g.results();
  ASSERT_TRUE(results.credited());
  const Value saved = g.savedFile("Game.json").get("data");
  // The record in memory and the file on disk are held to the same figures, so a credit that was
  // applied but not yet saved would fail here.
  for (const Value* data : {static_cast<const Value*>(&g.data()), &saved}) {
    EXPECT_EQ(data->get("silver"), Value(1));
    EXPECT_EQ(data->get("coin"), Value(113));
    EXPECT_EQ(data->get("onceHightMeter"), Value(370));
    EXPECT_EQ(data->get("totalMeter"), Value(870));
    EXPECT_EQ(data->get("ads"), Value(1));
  }
  EXPECT_TRUE(g.savedFile("Mission.json").isTable());
  // The credit is complete by now, yet the screen still starts from zero: the figures shown are
  // separate from the stored ones.
  EXPECT_EQ(results.metresShown(), 0);
  EXPECT_FALSE(results.buttonsShown());
  EXPECT_EQ(g.game->grpTop->grp()->y, -300) << "the top bar slides in from above";

  // Long enough for the metres and coins to finish counting but short of the last stage, so the
  // crown and the buttons must still be absent.
  g.wait(2900);
  EXPECT_EQ(results.metresShown(), 123);
  EXPECT_EQ(results.coinsShown(), 12);
  EXPECT_FALSE(results.buttonsShown()) << "nothing leads away before the last stage";
  EXPECT_FALSE(results.crownShown());
  EXPECT_EQ(g.shown("btn_menu"), 0);
  // The count's steps come one a frame at most.
  g.wait(800);
  EXPECT_EQ(results.scoreShown(), 370);
  EXPECT_TRUE(results.crownShown()) << "a new best";
  EXPECT_TRUE(results.buttonsShown());
  EXPECT_EQ(g.shown("4"), 1) << "the silver digit";
  EXPECT_EQ(g.shown("370"), 2) << "the score and the best";
  // The stamp may sound on channel 7 or on channel 6, so the two counts are added. A sum of 1 also
  // rules out its being played twice.
  EXPECT_EQ(g.logged("audio: play music/sr216.mp3 channel 7 volume 1.00 loops 0") +
                g.logged("audio: play music/sr216.mp3 channel 6 volume 1.00 loops 0"),
            1)
      << "the stamp of a new best";
  EXPECT_NEAR(g.game->grpTop->grp()->y, 0, 1e-9);
  EXPECT_EQ(g.game->grpTop->shownCoins(), 113);
  EXPECT_EQ(g.shown("back"), 0) << "the top bar's back button stays hidden";
}

// The screen can be reached more than once for the same run, so a credit has to be tied to the
// run's end and not to the screen's appearance.
TEST(RunResults, ReachedAgainFromTheCharacterScreenItShowsTheSameFiguresAndCreditsNothing) {
  ResultsGame g;
  noMissionCompletes(g);
  setBalance(g, 7, 100, 300, 500);
  g.endRun(123, 124);
  g.wait(3500);
  // Whole records are kept for the comparison, not single fields, so that a second visit changing
  // anything at all in the data or in the file is noticed.
  const Value dataAfterCredit = g.data();
  const Value savedAfterCredit = g.savedFile("Game.json");

  g.backFromCharacterScreen();
  game::SceneGameOver& results = g.results();
  EXPECT_FALSE(results.credited());
  // No time passes between the return and these checks, so the figures must be in place without
  // the staged reveal.
  EXPECT_EQ(results.metresShown(), 123) << "at once";
  EXPECT_EQ(results.coinsShown(), 12);
  EXPECT_EQ(results.scoreShown(), 370);
  // The first visit raised the stored best to 370, and the same run may not be celebrated as a new
  // best a second time.
  EXPECT_FALSE(results.crownShown());
  EXPECT_TRUE(results.buttonsShown());
  // Longer than the whole first reveal, so that a stage or a credit merely delayed would have
  // happened before the records are compared.
  g.wait(4000);
  EXPECT_EQ(g.data(), dataAfterCredit);
  EXPECT_EQ(g.savedFile("Game.json"), savedAfterCredit);
  EXPECT_EQ(g.shown("370"), 2) << "the score, and the stored best that already holds it";
  EXPECT_EQ(g.shown("4"), 1);
  EXPECT_FALSE(results.crownShown());
}

// Best and score are both 0, which tests that a new best needs a strictly higher score. The total
// of 40 and the 10 coins must come through an empty run unchanged.
TEST(RunResults, AnEqualScoreIsNoNewBestAndAnEmptyRunLeavesEveryFigureAtZero) {
  ResultsGame g;
  noMissionCompletes(g);
  setBalance(g, 0, 10, 0, 40);
  g.endRun(0, 0);
  g.wait(2600);
  // Loops -1 repeats the sound until its channel is stopped, so the stop checked below is needed
  // even when there are no coins to count.
  const std::string loop = "audio: play music/sr111.mp3 channel 5 volume 1.00 loops -1";
  EXPECT_EQ(g.logged(loop), 1) << "the coin-count loop runs with the coins row";
  EXPECT_EQ(g.logged("audio: stop channel 5"), 0);
  g.wait(500);
  EXPECT_EQ(g.logged("audio: stop channel 5"), 1) << "and stops when the score stage begins";
  // An index comparison is needed as well as the counts, since those alone would accept a stop
  // logged before the loop started.
  EXPECT_LT(logIndex(g, loop), logIndex(g, "audio: stop channel 5"));
  game::SceneGameOver& results = g.results();
  EXPECT_EQ(results.metresShown(), 0);
  EXPECT_EQ(results.coinsShown(), 0);
  EXPECT_EQ(results.scoreShown(), 0);
  EXPECT_FALSE(results.crownShown()) << "0 does not beat 0";
  EXPECT_EQ(g.data().get("totalMeter"), Value(40));
  EXPECT_EQ(g.data().get("coin"), Value(10));
}

TEST(RunResults, ACompletedMissionIsPaidAtCreationEvenWhenThePlayerLeavesAtOnce) {
  ResultsGame g;
  noMissionCompletes(g);
  setBalance(g, 0, 100, 0, 0);
  g.data().set("totalComplete", 4);
  game::Record& miss = g.miss();
  // Mission 10 measures the metres of a single run, so 600 metres against a target of 500
  // completes it, while the other missions keep their unreachable targets.
  miss["missionNum"].at(1).set("chooseid", 10);
  miss["mission"].at(10).set("lastNum", 500);
  miss["mission"].at(10).set("coin", 150);
  g.endRun(600, 0);

  EXPECT_EQ(g.data().get("coin"), Value(100 + 150)) << "the reward is in before any check plays";
  EXPECT_EQ(g.data().get("totalComplete"), Value(5));
  // The replacement is drawn at random, so the test only requires that it is not mission 10 and
  // then uses whichever came for the checks on the file and the menu.
  const int next = static_cast<int>(miss["missionNum"].get(1).get("chooseid").asNumber());
  EXPECT_NE(next, 10);
  const Value savedMissions = g.savedFile("Mission.json");
  EXPECT_EQ(savedMissions.get("missionNum").get(1).get("chooseid"), Value(next));
  // The mission stores its renewal number, which is one more than the count of completions: the
  // count goes from 4 to 5 and the mission records 6.
  EXPECT_EQ(savedMissions.get("mission").get(10).get("totalComplete"), Value(6));
  EXPECT_EQ(g.savedFile("Game.json").get("data").get("coin"), Value(250));

  // Leaving before the one-second check (only the app's own exit can, in play) loses nothing,
  // and the top bar is not left where the reveal had put it.
  g.wait(200);
  g.game->s->gotoSceneWelcome(0);
  g.wait(2500);
  EXPECT_EQ(g.engine->scenes().currentName(), game::Scenes::SceneWelcome);
  EXPECT_EQ(g.data().get("coin"), Value(250));
  // The results screen starts the bar at -300 and slides it down. Leaving after 200 ms interrupts
  // that, so the bar has to be put at 0 explicitly rather than by the slide's end.
  EXPECT_EQ(g.game->grpTop->grp()->y, 0);
  // The menu's missions panel shows the slot's new mission.
  EXPECT_EQ(g.shown(game::missionText(*g.game, next, miss["mission"].get(next))), 1);
}

TEST(RunResults, TheAppEndingRightAfterTheResultsAppearLeavesTheCreditOnDisk) {
  // The results' disk work goes on beside the frames; the exit (or the game's teardown, for an
  // end without one) waits for it.
  for (const bool exitEvent : {true, false}) {
    SCOPED_TRACE(exitEvent ? "exit" : "teardown");
    ResultsGame g;
    noMissionCompletes(g);
    setBalance(g, 0, 100, 0, 0);
    g.endRun(500, 0);
    // Taken before the game ends, because the teardown case destroys the registry that data()
    // reads from.
    const Value credited = g.data();
    // Guards the comparison at the end: with a total of 0, a file that was never credited could
    // look correct.
    ASSERT_GT(credited.get("totalMeter").asNumber(), 0);
    const std::string gameFile = g.engine->services().folders().documents + "/Game.json";
    if (exitEvent) {
      g.engine->systemEvent(engine::SystemEvent::Exit);
    } else {
      // Only the game goes while the engine stays alive, so the wait for unfinished saves has to
      // happen in the game's own teardown.
      g.game.reset();
    }
    // The file is opened directly because savedFile first calls finishBackgroundSaves. That would
    // complete the work itself and hide an exit that had not waited for it.
    std::ifstream in(gameFile);
    std::stringstream text;
    text << in.rdbuf();
    // A missing or half-written file does not parse and becomes an empty value, so the test fails
    // on the comparisons below.
    const Value data = engine::fromJson(text.str()).value_or(Value()).get("data");
    EXPECT_EQ(data.get("onceHightMeter"), credited.get("onceHightMeter"));
    EXPECT_EQ(data.get("totalMeter"), credited.get("totalMeter"));
  }
}

// Mission 11 adds up metres over several runs: 900 stored and 300 from this run pass the target of
// 1000. It sits in slot 2, whose outcome has index 1.
TEST(RunResults, ACompletionPlaysOutOnTheRowAfterASecond) {
  ResultsGame g;
  noMissionCompletes(g);
  game::Record& miss = g.miss();
  miss["missionNum"].at(2).set("chooseid", 11);
  miss["mission"].at(11).set("lastNum", 1000);
  miss["mission"].at(11).set("nowValue", 900);
  miss["mission"].at(11).set("isAccumulate", true);
  g.endRun(300, 0);
  const int next = static_cast<int>(miss["missionNum"].get(2).get("chooseid").asNumber());
  // The old text must come from the outcome's `before` copy. Mission 11 in the records was already
  // renewed when the results were created, so its stored target is no longer the one on the row.
  const std::string oldText = game::missionText(*g.game, 11, g.results().missionOutcomes()[1].before);
  // 900 ms and then 200 ms more put one check on each side of the one-second mark at which the row
  // is ticked.
  g.wait(900);
  EXPECT_EQ(g.shown("mission_bg"), 0);
  EXPECT_EQ(g.shown(oldText), 1) << "the row shows the mission that completes";
  g.wait(200);
  EXPECT_EQ(g.shown("mission_bg"), 1) << "marked done";
  EXPECT_EQ(g.logged("audio: play music/sr109.mp3 channel 6 volume 1.00 loops 0") +
                g.logged("audio: play music/sr109.mp3 channel 7 volume 1.00 loops 0"),
            1);
  g.wait(3000);
  EXPECT_EQ(g.shown(oldText), 0);
  EXPECT_EQ(g.shown(game::missionText(*g.game, next, miss["mission"].get(next))), 1) << "the new mission came in";
}

TEST(RunResults, SignedInTheLeaderboardsAndTheMilestoneGoToTheGameServiceAndTheScreenCountsOnce) {
  const std::map<std::string, std::string> apple = {{"platform", "iPhone OS"}, {"model", "iPhone"}, {"store", "apple"}};
  ResultsGame g(apple);
  // Gives the sign-in a few frames to be answered; without it nothing would reach the service and
  // the checks below could not hold.
  g.frames(3);
  ASSERT_TRUE(g.game->isLoggedToGC) << "Game Center signs in at start-up";
  noMissionCompletes(g);
  setBalance(g, 7, 100, 300, 500);
  // The first completion ever reaches the first milestone of the shipped records.
  g.miss()["missionNum"].at(1).set("chooseid", 10);
  // A target of 100 is below the run's 123 metres, so the completion and its milestone belong to
  // this same run.
  g.miss()["mission"].at(10).set("lastNum", 100);
  g.endRun(123, 124);
  g.frames(3);
  const game::platform::LocalGameService& service = g.game->platform->gameService;
  // The first board receives the score of the run and the second the running total, 500 + 370 =
  // 870.
  EXPECT_EQ(service.bestScore("Velmidash.Leaderboard001"), 370);
  EXPECT_EQ(service.bestScore("Velmidash.Leaderboard002"), 870);
  EXPECT_TRUE(service.achievementPercent("Velmidash.Achievement.001").has_value());
  // The review state counts a run's results once. It is read again after the second visit, where
  // it must still be 1.
  EXPECT_EQ(g.game->Reviews->state().count, 1);

  g.wait(3500);
  // Were the run credited again, this sum would reach the service.
  g.data().set("totalMeter", 5000);
  // The service keeps a best score, so submitting 870 again would go unnoticed. With the total
  // raised to 5000 beforehand, a second submission would change the board.
  g.backFromCharacterScreen();
  g.frames(3);
  EXPECT_EQ(service.bestScore("Velmidash.Leaderboard002"), 870) << "nothing submitted again";
  EXPECT_EQ(g.game->Reviews->state().count, 1) << "and no second count";

  // Signed out, nothing goes to the service.
  ResultsGame out;
  // The default device does not sign in, and the rest of this part depends on that, hence an
  // assertion that ends the test.
  ASSERT_FALSE(out.game->isLoggedToGC);
  noMissionCompletes(out);
  out.endRun(123, 124);
  out.frames(3);
  EXPECT_FALSE(out.game->platform->gameService.bestScore("Velmidash.Leaderboard001"));
  EXPECT_EQ(out.game->Reviews->state().count, 1) << "the count does not need a sign-in";
}

TEST(RunResults, ButtonsOfEachBuildAndWhereTheyLead) {
  struct Case {
    const char* store;
    const char* platform;
    int moreGames;
    const char* leaderboards;
  };
  const Case cases[] = {
      {"apple", "iPhone OS", 1, "btn_gamecenterIOS"},
      {"google", "Android", 1, "btn_gamecenter"},
      {"china360", "Android", 0, "btn_gamecenter"},
  };
  for (const Case& c : cases) {
    // Store and platform are read from the device settings given at start-up, so each build needs
    // a whole game of its own.
    ResultsGame g({{"store", c.store}, {"platform", c.platform}});
    noMissionCompletes(g);
    g.endRun(50, 10);
    g.wait(3500);
    EXPECT_EQ(g.shown("gameover_btn_moregame"), c.moreGames) << c.store << ": also after the reveal";
    EXPECT_EQ(g.shown(c.leaderboards), 1) << c.store;
    EXPECT_EQ(g.shown("btn_menu") + g.shown("btn_tasks") + g.shown("btn_playagain"), 3) << c.store;
  }

  // Leaving the results by a button ends the screen, so each destination is tried in a separate
  // game.
  ResultsGame g;
  noMissionCompletes(g);
  g.endRun(50, 10);
  g.wait(3500);
  ASSERT_TRUE(g.tap("btn_menu"));
  g.frames(2);
  EXPECT_EQ(g.engine->scenes().currentName(), game::Scenes::SceneWelcome);
  auto& menu = *static_cast<game::SceneWelcome*>(g.engine->scenes().scene(game::Scenes::SceneWelcome));
  EXPECT_TRUE(menu.panelOpen()) << "the menu opens with its missions panel out";

  ResultsGame again;
  noMissionCompletes(again);
  again.endRun(50, 10);
  again.wait(3500);
  ASSERT_TRUE(again.tap("btn_playagain"));
  again.frames(2);
  EXPECT_EQ(again.engine->scenes().currentName(), game::Scenes::SceneLoading);
  // The loading screen leads on to the run by itself; 700 ms is enough for that change.
  again.wait(700);
  EXPECT_EQ(again.engine->scenes().currentName(), game::Scenes::SceneGame);
}

}  // namespace
