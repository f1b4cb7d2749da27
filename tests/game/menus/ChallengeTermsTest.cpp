// The challenge terms: payout and odds by the two rules on either side of five times the stake,
// the list the router carries, and what counts as reaching the target.
#include <gtest/gtest.h>

#include "game/menus/ChallengeTerms.hpp"

namespace {

using engine::Value;
using game::ChallengeTerms;

TEST(ChallengeTerms, PayoutAndOddsOnEitherSideOfFiveTimesTheStake) {
  struct Case {
    double stake, distance, payout;
    const char* odds;
  };
  const Case cases[] = {
      {100, 600, 590, "5.9"},                            // more than five times the stake
      {100, 500, 390, "3.9"},                            // exactly five times is not more
      {100, 900, 830, "8.3"},  {200, 1000, 780, "3.9"},  // exactly five times again
      {400, 300, 540, "1.35"}, {300, 100, 330, "1.1"},  {100, 100, 150, "1.5"},
      {300, 1000, 870, "2.9"}, {700, 100, 690, "0.98"},  // 0.9857... is cut, not rounded
  };
  for (const Case& c : cases) {
    const ChallengeTerms t = ChallengeTerms::make(c.stake, c.distance);
    EXPECT_EQ(t.payout, c.payout) << c.stake << " on " << c.distance;
    EXPECT_EQ(engine::formatNumber(t.odds), c.odds) << c.stake << " on " << c.distance;
  }
}

TEST(ChallengeTerms, TheListRoundTripsAndOddEntriesReadAsNothing) {
  const ChallengeTerms t = ChallengeTerms::make(200, 1000);
  EXPECT_EQ(t.toValue(), Value::array({200, 1000, 780, 3.9}));
  const ChallengeTerms back = ChallengeTerms::fromValue(t.toValue());
  EXPECT_EQ(back.stake, 200);
  EXPECT_EQ(back.distance, 1000);
  EXPECT_EQ(back.payout, 780);
  EXPECT_EQ(back.odds, 3.9);

  const ChallengeTerms none = ChallengeTerms::fromValue(Value());
  EXPECT_EQ(none.distance, 0);
  EXPECT_EQ(none.payout, 0);
  const ChallengeTerms mixed = ChallengeTerms::fromValue(Value::array({"100", "400", Value::table(), "x"}));
  EXPECT_EQ(mixed.stake, 100);
  EXPECT_EQ(mixed.distance, 400) << "a number held as text still reads";
  EXPECT_EQ(mixed.payout, 0);
  EXPECT_EQ(mixed.odds, 0);
}

TEST(ChallengeTerms, TheTargetIsReachedAtItsDistance) {
  const ChallengeTerms t = ChallengeTerms::make(100, 400);
  EXPECT_FALSE(t.wonBy(399));
  EXPECT_TRUE(t.wonBy(400));
  EXPECT_TRUE(t.wonBy(420));
}

}  // namespace
