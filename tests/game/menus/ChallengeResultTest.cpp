// The challenge result on the whole game: the credit and a won payout at creation, saved together,
// the outcome's sound, the stamp showing the payout at the end of the reveal, an equal distance winning, the same
// screen reached again from the character screen crediting nothing, and play again leading to the set-up.
#include <gtest/gtest.h>

#include "game/shell/GrpTop.hpp"
#include "tests/game/menus/ChallengeGame.hpp"

namespace {

using engine::Value;
using game::ChallengeTerms;
using menutest::ChallengeGame;

// The count of starts compares the log line from its beginning with "audio: play ", the file and a
// space, so these must be the full paths as logged; a bare file name would count 0 and let the
// checks for "not played" pass for nothing.
constexpr const char* kSuccess = "music/sr214.mp3";
constexpr const char* kFail = "music/sr215.mp3";
constexpr const char* kStamp = "music/sr216.mp3";

// Stake 100 on 400 m pays 330 at odds 3.3; the stake is already gone from the balance of 150.
ChallengeTerms stakeOnFourHundred() { return ChallengeTerms::make(100, 400); }

// Call this before endChallenge, which sets no balance itself and takes no stake. Silver starts at
// 0, so the 32 tenths used below give 3 coins and 2 silver without a carry. The best score of 5000
// stays above the 872 scored here, which keeps a new best out of the sound counts.
void startFrom(ChallengeGame& g) {
  g.data().set("coin", 50);
  g.data().set("silver", 0);
  g.data().set("onceHightMeter", 5000);
  g.data().set("totalMeter", 0);
}

TEST(ChallengeResult, AWonChallengeIsCreditedAndPaidAtCreationAndTheStampShowsThePayoutComingIn) {
  ChallengeGame g;
  startFrom(g);
  // The bar has to stand at 50 before the run. Otherwise the later readings of 53 and 383 would
  // not show which part of the money has come in.
  g.game->grpTop->setText();
  g.wait(600);  // the top bar shows the balance after the stake
  const ChallengeTerms terms = stakeOnFourHundred();
  ASSERT_EQ(terms.payout, 330);
  // Worked through: 32 tenths are 3 coins and 2 silver, the score is 2 * 420 + 32 = 872, and 420 m
  // passes the 400 m target, so the balance goes from 50 to 50 + 3 + 330 = 383.
  g.endChallenge(terms, 420, 32);

  game::SceneChallengeOver& result = g.result();
  ASSERT_TRUE(result.credited());
  EXPECT_TRUE(result.won());
  EXPECT_EQ(result.credit().figures.score, 872);
  EXPECT_EQ(g.data().get("coin"), Value(383)) << "the run's coins and the payout";
  EXPECT_EQ(g.data().get("silver"), Value(2));
  // Reads the record from disk. A value of 53 here would mean the run's coins had been saved
  // without the payout, which an exit at that moment would then lose.
  EXPECT_EQ(g.savedFile("Game.json").get("data").get("coin"), Value(383)) << "saved together";
  EXPECT_TRUE(result.paid());
  EXPECT_EQ(g.played(kSuccess), 1) << "at creation";
  EXPECT_EQ(g.played(kFail), 0);
  EXPECT_FALSE(result.stampShown());
  EXPECT_EQ(g.shown("challageok"), 0);

  // The two waits bracket the end of the reveal: after 2900 the stamp has still to come, after
  // 3600 it is down.
  g.wait(2900);
  EXPECT_FALSE(result.buttonsShown()) << "nothing leads away before the stamp";
  // The bar trails the record on purpose here: the data already holds 383 while the bar stands at
  // 50 + 3.
  EXPECT_EQ(g.game->grpTop->shownCoins(), 53) << "the top bar shows the run's coins; the payout comes with the stamp";
  g.wait(700);
  EXPECT_TRUE(result.stampShown());
  EXPECT_EQ(g.shown("challageok"), 1);
  EXPECT_EQ(g.data().get("coin"), Value(383));
  EXPECT_EQ(g.savedFile("Game.json").get("data").get("coin"), Value(383));
  EXPECT_EQ(result.metresShown(), 420);
  EXPECT_EQ(result.coinsShown(), 3);
  EXPECT_EQ(result.scoreShown(), 872);
  EXPECT_EQ(g.played(kStamp), 1) << "the stamp lands (no new best here)";
  EXPECT_TRUE(result.buttonsShown());
  EXPECT_EQ(g.shown("gameover_btn_moregame"), 1);
  EXPECT_EQ(g.shown("330"), 1) << "the payout plate";
  EXPECT_EQ(g.shown("3.3"), 1) << "the odds plate";
  // The bar counts up rather than jumping, so it needs this further time after the stamp to reach
  // the balance.
  g.wait(500);
  EXPECT_EQ(g.game->grpTop->shownCoins(), 383);
}

TEST(ChallengeResult, ShortOfTheDistanceIsLostAndAnEqualDistanceWins) {
  struct Case {
    int64_t metres;
    bool won;
    double coinAfter;
  };
  // One metre on either side of the boundary: 399 m loses and leaves 50 + 3 = 53, 400 m wins and
  // leaves 53 + 330 = 383. A new game for each case keeps balances and sound counts apart.
  for (const Case c : {Case{399, false, 53}, Case{400, true, 383}}) {
    ChallengeGame g;
    startFrom(g);
    g.endChallenge(stakeOnFourHundred(), c.metres, 32);
    // The outcome and its sound are fixed as soon as the result exists, so they are checked before
    // the wait; the images come with the end of the reveal and are checked after it.
    EXPECT_EQ(g.result().won(), c.won) << c.metres;
    EXPECT_EQ(g.played(kFail), c.won ? 0 : 1) << c.metres;
    EXPECT_EQ(g.played(kSuccess), c.won ? 1 : 0) << c.metres;
    g.wait(3600);
    EXPECT_EQ(g.shown("challagefail"), c.won ? 0 : 1) << c.metres;
    EXPECT_EQ(g.shown("challageok"), c.won ? 1 : 0) << c.metres;
    EXPECT_EQ(g.data().get("coin"), Value(c.coinAfter)) << c.metres;
  }
}

TEST(ChallengeResult, ReachedAgainFromTheCharacterScreenItShowsAllAtOnceAndPaysNothingAgain) {
  ChallengeGame g;
  startFrom(g);
  g.endChallenge(stakeOnFourHundred(), 420, 32);
  g.wait(3600);
  const Value dataAfter = g.data();

  ASSERT_TRUE(g.backToChallengeResult());
  ASSERT_EQ(g.scene(), game::Scenes::SceneChallengeOver);
  game::SceneChallengeOver& result = g.result();
  // This is a second creation of the result for the same run. It has to take its figures and terms
  // from what was kept and must not credit them, or each visit to the character screen would earn
  // 333 coins.
  EXPECT_FALSE(result.credited());
  EXPECT_TRUE(result.stampShown()) << "at once";
  EXPECT_EQ(g.shown("challageok"), 1);
  EXPECT_EQ(result.metresShown(), 420);
  EXPECT_EQ(result.coinsShown(), 3);
  EXPECT_EQ(result.scoreShown(), 872);
  EXPECT_TRUE(result.buttonsShown());
  EXPECT_EQ(g.shown("330"), 1) << "the remembered terms";
  g.wait(4000);
  EXPECT_EQ(g.data(), dataAfter);
  // Tells whether this showing paid, not whether the challenge was ever paid: the 330 went out
  // with the first one.
  EXPECT_FALSE(result.paid());
  EXPECT_EQ(g.played(kSuccess), 1) << "no second outcome sound";
}

TEST(ChallengeResult, AWonPayoutIsNotLostWhenTheAppIsSentAwayBeforeTheStampLands) {
  ChallengeGame g;
  startFrom(g);
  g.endChallenge(stakeOnFourHundred(), 420, 32);
  // Well inside the reveal, as the stamp has still not landed after 2900. The suspend therefore
  // falls between the payout and its display.
  g.wait(1000);
  g.engine->systemEvent(engine::SystemEvent::Suspend);
  g.frames(1);
  EXPECT_EQ(g.savedFile("Game.json").get("data").get("coin"), Value(383));
  g.engine->systemEvent(engine::SystemEvent::Resume);
  g.wait(3000);
  // A payout made again on resume or with the stamp would give 383 + 330 = 713.
  EXPECT_EQ(g.data().get("coin"), Value(383)) << "paid once";
  EXPECT_TRUE(g.result().stampShown());
}

TEST(ChallengeResult, PlayAgainLeadsToTheSetUpAndTheMenuButtonToTheMenu) {
  ChallengeGame g;
  startFrom(g);
  // 120 m is short of 400, so this is a lost challenge; the wait takes the screen past the reveal,
  // before which its buttons are not shown.
  g.endChallenge(stakeOnFourHundred(), 120, 0);
  g.wait(3600);
  ASSERT_TRUE(g.tap("btn_playagain"));
  g.frames(2);
  EXPECT_EQ(g.scene(), game::Scenes::SceneLoading);
  g.wait(700);
  EXPECT_EQ(g.scene(), game::Scenes::SceneChallenge) << "not into a run";

  // A second game is needed because the first has already left the result through the other
  // button.
  ChallengeGame m;
  startFrom(m);
  m.endChallenge(stakeOnFourHundred(), 120, 0);
  m.wait(3600);
  ASSERT_TRUE(m.tap("btn_menu"));
  m.frames(2);
  EXPECT_EQ(m.scene(), game::Scenes::SceneWelcome);
}

TEST(ChallengeResult, TheLeaderboardsButtonOnlyOpensTheBoardsWhenSignedInOrOnAmazon) {
  struct Case {
    std::map<std::string, std::string> device;
    bool opens;
  };
  const Case cases[] = {
      {{}, false},
      {{{"platform", "iPhone OS"}, {"model", "iPhone"}, {"store", "apple"}}, true},
  };
  // The device properties go in at construction, since the platform decides which button the
  // result shows. The empty map leaves the default device, where the tap must open nothing.
  for (const Case& c : cases) {
    ChallengeGame g(c.device);
    g.frames(3);
    startFrom(g);
    g.endChallenge(stakeOnFourHundred(), 120, 0);
    g.wait(3600);
    // Remembers the log's length so that a mention of the leaderboards during start-up or the run
    // is not taken for an effect of the tap.
    const size_t before = g.log.size();
    ASSERT_TRUE(g.tap(g.game->RE.isAndroid ? "btn_gamecenter" : "btn_gamecenterIOS"));
    g.frames(2);
    bool opened = false;
    for (size_t i = before; i < g.log.size(); ++i) opened |= g.log[i].find("leaderboards") != std::string::npos;
    EXPECT_EQ(opened, c.opens) << g.game->isLoggedToGC;
  }
}

}  // namespace
