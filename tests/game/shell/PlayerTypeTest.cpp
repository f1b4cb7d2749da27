/*
 * Checks how a character's attributes are worked out from a table of base values, bonuses and
 * skill levels. The fixture is read from disk, and the tests either name a character directly or
 * wrap one in a small game record, from which the current character is taken. Expected values are
 * compared for four characters, then prices are computed from the factors to pin down rounding.
 * Damaged or missing data must still give usable attributes, together with a text naming the
 * problem.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/storage/ValueJson.hpp"
#include "game/shell/PlayerType.hpp"

using engine::Value;
using game::run::PlayerType;

namespace {

// A fixture that cannot be read marks the test as failed but does not stop it; the caller goes on
// with a nil value.
Value fingureFixture() {
  std::ifstream in(std::string(VELMIDASH_TEST_DATA) + "/run/Fingure.json");
  std::stringstream text;
  text << in.rdbuf();
  auto value = engine::fromJson(text.str());
  EXPECT_TRUE(value) << "fixture run/Fingure.json";
  return value ? *value : Value();
}

// The player may be any value, so a test can also put something there that is not a number.
Value gameWithPlayer(Value player) {
  Value data = Value::table();
  data.set("player", std::move(player));
  Value game = Value::table();
  game.set("data", std::move(data));
  return game;
}

struct Expected {
  int figure;
  PlayerType attributes;
};

}  // namespace

// Base values of the fixture: magnet 8, double 9, shield 5, speed-up 6, ammunition 12.5, gold 20.
TEST(PlayerType, AttributesFollowBaseBonusAndSkillLevels) {
  // The values fill the fields by position: six attributes, then a factor and an equipment amount
  // each for revive, fast and headstart. Reordering the fields of the type would silently shift
  // these rows.
  const Expected cases[] = {
      // Every skill 0 and every bonus 0: exactly the base values, neutral factors.
      {1, {8, 9, 5, 6, 12.5, 20, 1, 0, 1, 0, 1, 0}},
      // Every skill 10: twice base plus bonus, price factors halved, metres 1.5.
      {2, {20, 20, 10, 18, 33, 50, 0.5, 50, 1.5, 120, 0.5, 20}},
      // The late character 9.
      {9, {10.4, 13.5, 11.2, 9, 28, 28, 0.7, -400, 1.25, 0, 0.75, 0}},
      // The late character 10.
      {10, {13.6, 16.2, 14.4, 11.4, 38.25, 36, 0.65, -800, 1.45, 0, 0.65, -199}},
  };
  Value fingure = fingureFixture();
  for (const Expected& c : cases) {
    SCOPED_TRACE("character " + std::to_string(c.figure));
    std::string problem;
    PlayerType t = PlayerType::ofCharacter(fingure, c.figure, &problem);
    EXPECT_EQ(problem, "");
    const PlayerType& want = c.attributes;
    // Results of decimal arithmetic are compared with a tolerance of a few rounding steps; the
    // equipment amounts must match exactly.
    EXPECT_DOUBLE_EQ(t.magnet, want.magnet);
    EXPECT_DOUBLE_EQ(t.double_, want.double_);
    EXPECT_DOUBLE_EQ(t.shield, want.shield);
    EXPECT_DOUBLE_EQ(t.showTime, want.showTime);
    EXPECT_DOUBLE_EQ(t.recover_adv, want.recover_adv);
    EXPECT_DOUBLE_EQ(t.gold, want.gold);
    EXPECT_DOUBLE_EQ(t.revive, want.revive);
    EXPECT_EQ(t.reviveequipment, want.reviveequipment);
    EXPECT_DOUBLE_EQ(t.fast, want.fast);
    EXPECT_EQ(t.fastequipment, want.fastequipment);
    EXPECT_DOUBLE_EQ(t.headstart, want.headstart);
    EXPECT_EQ(t.headstartequipment, want.headstartequipment);
  }
}

TEST(PlayerType, AllSkillsZeroGiveExactlyTheBaseValues) {
  PlayerType t = PlayerType::ofCharacter(fingureFixture(), 1);
  // Exact, not merely close: nothing may scale a level-0 value.
  EXPECT_EQ(t.magnet, 8);
  EXPECT_EQ(t.double_, 9);
  EXPECT_EQ(t.shield, 5);
  EXPECT_EQ(t.showTime, 6);
  EXPECT_EQ(t.recover_adv, 12.5);
  EXPECT_EQ(t.gold, 20);
  EXPECT_EQ(t.revive, 1);
  EXPECT_EQ(t.fast, 1);
  EXPECT_EQ(t.headstart, 1);
  EXPECT_EQ(t.reviveequipment + t.fastequipment + t.headstartequipment, 0);
}

// 1 - 0.05 x 7 is just below 0.65 in double precision; the prices round down from there.
TEST(PlayerType, Character10PricesRoundDownFromJustBelowTheFactor) {
  PlayerType t = PlayerType::ofCharacter(fingureFixture(), 10);
  EXPECT_LT(t.revive, 0.65);
  EXPECT_LT(t.headstart, 0.65);
  double metres = 3000;
  // With 3000 metres this is (1500 - 800) x just under 0.65, a hair below 455, so rounding down
  // gives 454. A factor of exactly 0.65 would give 455. The lower limit of 1 keeps the price from
  // reaching zero or less.
  double revivePrice = std::max(1.0, std::floor((std::floor(metres / 2) + t.reviveequipment) * t.revive));
  EXPECT_EQ(revivePrice, 454);
  // The first dash costs (300 x 1 - 199) x just under 0.65 = 101 x 0.65, about 65.65, rounded down
  // to 65.
  double firstDashPrice = std::floor((300 * std::pow(2, 0) + t.headstartequipment) * t.headstart);
  EXPECT_EQ(firstDashPrice, 65);
}

TEST(PlayerType, TypeAlwaysUsesTheGameRecordsCurrentCharacter) {
  Value fingure = fingureFixture();
  EXPECT_EQ(PlayerType::type(fingure, gameWithPlayer(9)).reviveequipment, -400);
  EXPECT_EQ(PlayerType::type(fingure, gameWithPlayer(10)).headstartequipment, -199);
}

TEST(PlayerType, MissingDataIsReportedAndCountsAsZero) {
  Value fingure = fingureFixture();
  std::string problem;
  // An unknown character is no failure: the base values count with bonus and level zero, and the
  // problem text says what was missing.
  PlayerType none = PlayerType::type(fingure, gameWithPlayer(11), &problem);
  EXPECT_EQ(problem, "Fingure has no character 11");
  EXPECT_EQ(none.magnet, 8);  // base value, no bonus
  EXPECT_EQ(none.revive, 1);

  PlayerType::type(fingure, gameWithPlayer("three"), &problem);
  EXPECT_EQ(problem, "game.data.player is not a number; character 1 is used");

  // Only this test's own table is changed, for character 3: a level that is not a number is read
  // as 0 while the bonus of 1 still counts.
  fingure.at("player").at(3).at("skill").set(1, "high");
  PlayerType odd = PlayerType::ofCharacter(fingure, 3, &problem);
  EXPECT_EQ(problem, "Fingure.player[3].skill[1] is not a number; 0 is used");
  EXPECT_EQ(odd.magnet, 9);  // (8 + 1) x (1 + 0)
}
