// The wallet: the balance read within its range, a spend that takes all of the price or nothing,
// and a credit that never takes coins and stops at the most a record may hold.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/shell/Wallet.hpp"

using engine::Value;
using game::Wallet;

namespace {

// The silver is a bystander: it lets the spend test show that other entries of the table stay as
// they were.
Value dataWith(Value coins) {
  Value data = Value::table();
  data.set("coin", std::move(coins));
  data.set("silver", 3);
  return data;
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

}  // namespace

TEST(Wallet, TheBalanceReadsWithinItsRange) {
  struct Case {
    Value stored;
    double balance;
  };
  // Reading clamps and drops the fraction: -40 gives 0, 12.9 gives 12, and 1e300 gives the
  // maximum. NaN, a missing value and the text "500" give 0, so text is not converted.
  for (const Case& c :
       {Case{Value(250), 250}, Case{Value(-40), 0}, Case{Value(12.9), 12}, Case{Value(1e300), game::kMostCoins},
        Case{Value(kNaN), 0}, Case{Value("500"), 0}, Case{Value(), 0}}) {
    EXPECT_EQ(Wallet::balanceOf(dataWith(c.stored)), c.balance) << c.stored.toString();
  }
  EXPECT_EQ(Wallet::balanceOf(Value()), 0) << "no data table";
  EXPECT_EQ(Wallet::balanceOf(static_cast<const game::Record*>(nullptr)), 0) << "no game record";
}

TEST(Wallet, ASpendTakesThePriceWholeOrNothing) {
  struct Case {
    double balance, price;
    bool spent;
    double after;
  };
  // canAfford and spend must agree on every price. A price of 0 goes through, while a negative one
  // is refused, since taking -50 would add coins. NaN and infinity are refused too.
  for (const Case& c :
       {Case{300, 300, true, 0}, Case{300, 120, true, 180}, Case{300, 0, true, 300}, Case{300, 301, false, 300},
        Case{300, -50, false, 300}, Case{300, kNaN, false, 300}, Case{300, kInf, false, 300}, Case{0, 1, false, 0}}) {
    Value data = dataWith(c.balance);
    Wallet wallet(data);
    EXPECT_EQ(wallet.canAfford(c.price), c.spent) << c.balance << " for " << c.price;
    EXPECT_EQ(wallet.spend(c.price), c.spent) << c.balance << " for " << c.price;
    EXPECT_EQ(data.get("coin"), Value(c.after)) << c.balance << " for " << c.price;
    EXPECT_EQ(data.get("silver"), Value(3)) << "only the coins change";
  }
  // A balance stored out of range is spent from its value in range.
  Value data = dataWith(-7);
  // The stored -7 reads as 0, which does not cover 1 but does cover 0. The spend of 0 also writes
  // the balance back, so -7 becomes 0.
  EXPECT_FALSE(Wallet(data).spend(1));
  EXPECT_TRUE(Wallet(data).spend(0));
  EXPECT_EQ(data.get("coin"), Value(0));
}

TEST(Wallet, ACreditNeverTakesCoinsAndStopsAtTheTop) {
  struct Case {
    double balance, amount, after;
  };
  // Fractions of a coin are dropped: 100 and 12.5 make 112, and 0.7 adds nothing. Negative, NaN
  // and infinite amounts leave the balance alone, so infinity does not fill it to the top; only a
  // finite sum past the maximum stops there.
  for (const Case& c : {Case{100, 250, 350}, Case{100, 0.7, 100}, Case{100, 12.5, 112}, Case{100, -30, 100},
                        Case{100, kNaN, 100}, Case{100, kInf, 100}, Case{game::kMostCoins - 5, 10, game::kMostCoins}}) {
    Value data = dataWith(c.balance);
    Wallet(data).credit(c.amount);
    EXPECT_EQ(data.get("coin"), Value(c.after)) << c.balance << " + " << c.amount;
  }
  // This table has no coin entry at all, which counts as a balance of 0.
  Value fresh = Value::table();
  Wallet(fresh).credit(500);
  EXPECT_EQ(fresh.get("coin"), Value(500)) << "a first credit makes the balance";
}
