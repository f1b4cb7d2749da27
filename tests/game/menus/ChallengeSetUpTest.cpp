// The challenge set-up on the whole game: stakes tested against the balance, OK refused without
// an amount, the three steps and the way back from each, and play taking the stake and starting
// a run on the terms.
#include <gtest/gtest.h>

#include "game/run/SceneGame.hpp"
#include "game/shell/GrpTop.hpp"
#include "tests/game/menus/ChallengeGame.hpp"

namespace {

using engine::Value;
using game::SceneChallenge;
using menutest::ChallengeGame;

// Both counts run from the start of the game and are never reset, so each check below states the
// total so far.
constexpr const char* kClick = "music/ui_correct.wav";
constexpr const char* kRefusal = "music/ui_incorrect.wav";

// The test is made on the stake as it would become, not on the step alone: at 200, another 100 is
// refused because 300 is over 250, though 100 by itself could be paid.
TEST(ChallengeSetUp, StakesAreTestedAgainstTheBalanceAtEveryStep) {
  ChallengeGame g;
  SceneChallenge& setUp = g.openSetUp(250);
  EXPECT_EQ(setUp.step(), SceneChallenge::Step::Stake);
  EXPECT_EQ(g.shown("challengeCoins"), 0) << "the card shows its title only";

  ASSERT_TRUE(g.tap("100coins"));
  // Taps add to the stake, so the same button gives 100 and then 200.
  EXPECT_EQ(setUp.stake(), 100);
  ASSERT_TRUE(g.tap("100coins"));
  EXPECT_EQ(setUp.stake(), 200);
  EXPECT_EQ(g.shown("200"), 1) << "the stake button's label";
  EXPECT_EQ(g.played(kClick), 2);

  ASSERT_TRUE(g.tap("100coins"));
  EXPECT_EQ(g.overlay(), game::Scenes::SceneEnough) << "300 would pass 250";
  EXPECT_EQ(g.played(kRefusal), 1);
  EXPECT_EQ(g.played(kClick), 2) << "a refusal makes no click";
  EXPECT_EQ(setUp.stake(), 200);
  ASSERT_TRUE(g.tap("enoughno"));
  g.frames(2);
  EXPECT_EQ(g.overlay(), "");
  EXPECT_EQ(setUp.step(), SceneChallenge::Step::Stake);
  EXPECT_EQ(setUp.stake(), 200) << "closing the popup changes nothing";

  // A fresh set-up: 500 passes 250 at once.
  ChallengeGame h;
  // With a stake of 0 the first step can already be too much. The refusal must leave both the
  // stake and the balance as they were.
  SceneChallenge& other = h.openSetUp(250);
  ASSERT_TRUE(h.tap("500coins"));
  EXPECT_EQ(h.overlay(), game::Scenes::SceneEnough);
  EXPECT_EQ(other.stake(), 0);
  // Choosing a stake takes no coins; the balance changes only when play is pressed.
  EXPECT_EQ(h.data().get("coin"), Value(250));
}

TEST(ChallengeSetUp, OkWithoutAnAmountIsRefusedAndChangesNothing) {
  ChallengeGame g;
  // The balance covers every step used here, so a refusal can only come from the missing amount.
  SceneChallenge& setUp = g.openSetUp(5000);
  ASSERT_TRUE(g.tap("ok"));
  EXPECT_EQ(setUp.step(), SceneChallenge::Step::Stake);
  EXPECT_EQ(g.played(kRefusal), 1);
  EXPECT_EQ(g.played(kClick), 0);

  ASSERT_TRUE(g.tap("1000coins"));
  ASSERT_TRUE(g.tap("ok"));
  EXPECT_EQ(setUp.step(), SceneChallenge::Step::Distance);
  EXPECT_EQ(g.shown("challengeCoins"), 1) << "the stake plate";
  // Plates follow the agreed amounts: the stake has been confirmed, the distance has not.
  EXPECT_EQ(g.shown("challengeMeters"), 0);
  ASSERT_TRUE(g.tap("ok"));
  EXPECT_EQ(setUp.step(), SceneChallenge::Step::Distance) << "no distance yet";
  EXPECT_EQ(g.played(kRefusal), 2);
  EXPECT_EQ(g.shown("btn_play"), 0);
}

TEST(ChallengeSetUp, TheReadyStepShowsTheContractAndItsButtonsStepBack) {
  ChallengeGame g;
  SceneChallenge& setUp = g.openSetUp(1000);
  ASSERT_TRUE(g.tap("100coins"));
  ASSERT_TRUE(g.tap("ok"));
  g.wait(600);
  // 500 + 100 = 600 m, which is more than five times the stake of 100. The rule for that side
  // gives 590, and the odds are 590 / 100 = 5.9.
  for (const char* step : {"500meters", "100meters"}) ASSERT_TRUE(g.tap(step));
  EXPECT_EQ(setUp.distance(), 600);
  ASSERT_TRUE(g.tap("ok"));
  g.wait(400);
  EXPECT_EQ(setUp.step(), SceneChallenge::Step::Ready);
  EXPECT_EQ(g.shown("btn_play"), 1);
  EXPECT_EQ(g.shown("590"), 1) << "the payout";
  EXPECT_EQ(g.shown("5.9"), 1) << "the odds";
  EXPECT_EQ(g.shown("600"), 2) << "the distance on its button and its plate";

  // The distance button clears the distance only.
  ASSERT_TRUE(g.tap("btn_meters"));
  EXPECT_EQ(setUp.step(), SceneChallenge::Step::Distance);
  EXPECT_EQ(setUp.distance(), 0);
  EXPECT_EQ(setUp.stake(), 100);
  EXPECT_EQ(g.shown("btn_play"), 0);
  EXPECT_EQ(g.shown("challengeCoins"), 1) << "the stake plate stays";
  // The sum is 0 when none of the three images is shown. They all depend on the distance, so
  // clearing it must take them away together while the stake plate remains.
  EXPECT_EQ(g.shown("peilv") + g.shown("challengeGetCoins") + g.shown("challengeMeters"), 0);
  g.wait(400);
  EXPECT_EQ(g.shown("metersbg"), 1) << "the distance panel is back once the button has arrived";

  // From the ready step again, the stake button clears both.
  ASSERT_TRUE(g.tap("1000meters"));
  ASSERT_TRUE(g.tap("ok"));
  g.wait(400);
  ASSERT_EQ(setUp.step(), SceneChallenge::Step::Ready);
  // Goes back two steps at once. The distance has to go with the stake, because the payout and
  // odds were worked out from both.
  ASSERT_TRUE(g.tap("btn_coins"));
  EXPECT_EQ(setUp.step(), SceneChallenge::Step::Stake);
  EXPECT_EQ(setUp.stake(), 0);
  EXPECT_EQ(setUp.distance(), 0);
  EXPECT_EQ(g.shown("btn_meters") + g.shown("btn_play") + g.shown("metersbg"), 0);
  EXPECT_EQ(g.shown("challengeCoins"), 0);
  g.wait(400);
  EXPECT_EQ(g.shown("coinsbg"), 1);
  EXPECT_EQ(g.shown("0"), 2) << "the stake button reads 0 after the reset, beside the top bar's silver";
}

TEST(ChallengeSetUp, PlayTakesTheStakeAndStartsARunOnTheTerms) {
  ChallengeGame g;
  SceneChallenge& setUp = g.openSetUp(250);
  g.wait(600);
  EXPECT_EQ(g.game->grpTop->shownCoins(), 250) << "the top bar counts to the balance once the screen is in";
  // Two taps make a stake of 200. With the 1000 m below, that is exactly five times the stake,
  // which still falls under the rule for shorter distances: payout 780, odds 780 / 200 = 3.9.
  for (const char* tap : {"100coins", "100coins", "ok"}) ASSERT_TRUE(g.tap(tap));
  ASSERT_TRUE(g.tap("1000meters"));
  ASSERT_TRUE(g.tap("ok"));
  g.wait(400);
  ASSERT_EQ(setUp.step(), SceneChallenge::Step::Ready);
  ASSERT_TRUE(g.tap("btn_play"));
  // Checked before any frame runs: the stake leaves the balance with the tap, 250 - 200 = 50. The
  // result screen later adds a payout to this reduced balance and does not return the stake
  // separately.
  EXPECT_EQ(g.data().get("coin"), Value(50));
  g.frames(2);
  ASSERT_EQ(g.scene(), game::Scenes::SceneGame);
  EXPECT_TRUE(g.game->s->isChallenge);
  // The cast is valid only because the scene's name has just been asserted.
  auto& run = *static_cast<game::run::SceneGame*>(g.engine->scenes().scene(game::Scenes::SceneGame));
  // The run receives the terms as a list whose order matters: stake, distance, payout, odds.
  EXPECT_EQ(run.state().odds, Value::array({200, 1000, 780, 3.9}));
  EXPECT_EQ(run.state().mode, game::run::RunMode::Challenge);
  g.frames(3);
  // The bar is still counting after so few frames, so the test asks only that it has left 250, not
  // that it has reached 50.
  EXPECT_LT(g.game->grpTop->shownCoins(), 250) << "the top bar counts to the new balance";
}

TEST(ChallengeSetUp, TheBackButtonLeadsToTheMenuWithItsPanelClosed) {
  ChallengeGame g;
  g.openSetUp(250);
  EXPECT_EQ(g.shown("back"), 1) << "the top bar's back button";
  ASSERT_TRUE(g.tap("back"));
  // Two frames are enough because this way does not pass through the loading scene, unlike play
  // again on the result.
  g.frames(2);
  EXPECT_EQ(g.scene(), game::Scenes::SceneWelcome);
}

}  // namespace
