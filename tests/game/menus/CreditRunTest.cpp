// The run credit on the game record's fields: coins and silver with its carry, the best score
// only when beaten, the sum of all scores, and the two leaderboards when signed in.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/menus/CreditRun.hpp"

namespace {

using engine::Value;
using game::creditRun;
using game::RunCredit;

// Coins are counted in tenths: ten tenths are one coin, and the rest are silver pieces.
game::run::GameInformation runOf(int64_t metres, int64_t tenths) {
  game::run::GameInformation run;
  run.runAll = metres;
  run.textTenths = tenths;
  return run;
}

// Silver is passed as a Value because a stored record may hold a fraction or text there. The ads
// count starts at 4 so that its rise by one with each credit can be seen.
Value dataOf(Value silver, double coin, double best, double total) {
  Value data = Value::table();
  data.set("silver", std::move(silver));
  data.set("coin", coin);
  data.set("onceHightMeter", best);
  data.set("totalMeter", total);
  data.set("ads", 4);
  return data;
}

// Keeps board and value together, so that comparing two lists checks the order of the submissions
// as well.
struct Submitted {
  std::string board;
  double value;
  bool operator==(const Submitted&) const = default;
};

// The first case worked through: 124 tenths are 12 coins and 4 silver. Silver 7 + 4 = 11 carries
// one coin and leaves 1, so the coins are 100 + 12 + 1 = 113. The score is 2 * 123 + 124 = 370,
// which beats 300 and raises the total from 500 to 870.
TEST(CreditRun, CreditsCoinsSilverBestAndTotal) {
  struct Case {
    const char* what;
    int64_t metres, tenths;
    Value silver;
    double coin, best, total;
    // expected
    double silverAfter, coinAfter;
    int64_t score;
    bool carried, newBest;
    double bestAfter, totalAfter;
  };
  const Case cases[] = {
      {"a new best with a carried coin", 123, 124, 7, 100, 300, 500, 1, 113, 370, true, true, 370, 870},
      {"an equal score is no new best", 150, 0, 0, 10, 300, 0, 0, 10, 300, false, false, 300, 300},
      {"nine and nine silver", 0, 9, 9, 0, 50, 0, 8, 1, 9, true, false, 50, 9},
      {"nothing flown or collected", 0, 0, 3, 20, 0, 40, 3, 20, 0, false, false, 0, 40},
      {"2.4 coins are two coins and four silver", 10, 24, 0, 0, 0, 0, 4, 2, 44, false, true, 44, 44},
      {"4.6 coins carry a coin over five silver", 1, 46, 5, 0, 0, 0, 1, 5, 48, true, true, 48, 48},
      {"a stored ten becomes a coin first", 0, 5, 10, 7, 0, 0, 5, 8, 5, false, true, 5, 5},
      {"a stored 23.7 keeps three pieces", 0, 0, 23.7, 0, 0, 0, 3, 2, 0, false, false, 0, 0},
      {"a stored count below 0 is dropped", 0, 4, -6, 1, 0, 0, 4, 1, 4, false, true, 4, 4},
      {"stored text counts 0", 0, 7, "seven", 1, 0, 0, 7, 1, 7, false, true, 7, 7},
  };
  // Stored silver is put in order before the run's is added: 23.7 is cut to 23, giving 2 coins and
  // 3 pieces, and 10 gives a coin and 0. These coins do not set carried, which reports only a
  // carry caused by the run's own silver.
  for (const Case& c : cases) {
    Value data = dataOf(c.silver, c.coin, c.best, c.total);
    // Signed out, the submit function is empty and must not be called.
    const RunCredit credit = creditRun(data, runOf(c.metres, c.tenths), false, {});
    EXPECT_EQ(data.get("silver"), Value(c.silverAfter)) << c.what;
    EXPECT_EQ(data.get("coin"), Value(c.coinAfter)) << c.what;
    EXPECT_EQ(credit.figures.score, c.score) << c.what;
    EXPECT_EQ(credit.carried, c.carried) << c.what;
    // A new best needs a higher score, not an equal one: 300 against 300 is none, and neither is 0
    // against 0.
    EXPECT_EQ(credit.newBest, c.newBest) << c.what;
    EXPECT_EQ(data.get("onceHightMeter"), Value(c.bestAfter)) << c.what;
    EXPECT_EQ(credit.best, c.bestAfter) << c.what;
    EXPECT_EQ(data.get("totalMeter"), Value(c.totalAfter)) << c.what;
    EXPECT_EQ(data.get("ads"), Value(5)) << c.what;
  }
}

// Whole numbers of tenths avoid the rounding of a coin count such as 2.4. The score is twice the
// metres plus the tenths, so 7 m and 9 tenths give 14 + 9 = 23.
TEST(CreditRun, FiguresComeFromTheTenthsExactly) {
  struct Case {
    int64_t metres, tenths;
    int64_t whole;
    int silver;
    int64_t score;
  };
  const Case cases[] = {{123, 124, 12, 4, 370}, {0, 24, 2, 4, 24}, {7, 9, 0, 9, 23}, {500, 1000, 100, 0, 2000}};
  for (const Case& c : cases) {
    const game::RunFigures f = game::runFigures(runOf(c.metres, c.tenths));
    EXPECT_EQ(f.metres, c.metres);
    EXPECT_EQ(f.wholeCoins, c.whole) << c.tenths;
    EXPECT_EQ(f.silverPieces, c.silver) << c.tenths;
    EXPECT_EQ(f.score, c.score) << c.tenths;
  }
}

TEST(CreditRun, SignedInSubmitsTheSumThenTheScoreAndSignedOutNothing) {
  for (const bool signedIn : {true, false}) {
    Value data = dataOf(7, 100, 300, 500);
    std::vector<Submitted> submitted;
    // The values sent are those after the credit: the total is 500 + 370 = 870, and the score of
    // 370 follows it.
    creditRun(data, runOf(123, 124), signedIn, [&](const std::string& board, double value) {
      submitted.push_back({board, value});
    });
    const std::vector<Submitted> expected =
        signedIn ? std::vector<Submitted>{{game::kLeaderboardTotalScore, 870}, {game::kLeaderboardBestScore, 370}}
                 : std::vector<Submitted>{};
    EXPECT_EQ(submitted, expected) << signedIn;
  }
}

}  // namespace
