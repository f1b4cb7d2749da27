#include <gtest/gtest.h>

#include <map>

#include "engine/core/Random.hpp"
#include "game/run/PickupRules.hpp"

using namespace game::run;

TEST(PickupRules, ItemOddsOverManyDraws) {
  // Every draw of 1 to 100 once: the exact shares.
  std::map<ItemKind, int> normal, boss;
  for (int r = 1; r <= 100; ++r) {
    ++normal[itemFor(r, false)];
    ++boss[itemFor(r, true)];
  }
  EXPECT_EQ(normal[ItemKind::Shield], 3);
  EXPECT_EQ(normal[ItemKind::Magnet], 3);
  EXPECT_EQ(normal[ItemKind::SpeedUp], 3);
  EXPECT_EQ(normal[ItemKind::Double], 3);
  EXPECT_EQ(normal[ItemKind::Ammo], 6);
  EXPECT_EQ(normal[ItemKind::None], 82);
  EXPECT_EQ(boss[ItemKind::Ammo], 79);
  EXPECT_EQ(boss[ItemKind::None], 21);
  // The edges of the bands: 1 gives nothing during a boss, 10 to 12 nothing outside one.
  EXPECT_EQ(itemFor(1, true), ItemKind::None);
  EXPECT_EQ(itemFor(2, true), ItemKind::Ammo);
  EXPECT_EQ(itemFor(81, true), ItemKind::None);
  EXPECT_EQ(itemFor(12, false), ItemKind::None);
  EXPECT_EQ(itemFor(21, false), ItemKind::Ammo);
  EXPECT_EQ(itemFor(22, false), ItemKind::None);

  // Drawn the way the game draws (a whole number 1 to 100 from the seeded generator).
  engine::Random random(42);
  const int draws = 200000;
  std::map<ItemKind, int> seen;
  for (int i = 0; i < draws; ++i) ++seen[itemFor(int(random.random(100)), false)];
  EXPECT_NEAR(seen[ItemKind::None] / double(draws), 0.82, 0.005);
  EXPECT_NEAR(seen[ItemKind::Ammo] / double(draws), 0.06, 0.003);
  EXPECT_NEAR(seen[ItemKind::Magnet] / double(draws), 0.03, 0.002);

  EXPECT_EQ(itemFrame(ItemKind::SpeedUp), "speedup");
  EXPECT_EQ(itemId(ItemKind::SpeedUp), "showTime");
  EXPECT_EQ(itemFrame(ItemKind::Ammo), "recover_adv");
  EXPECT_EQ(itemId(ItemKind::Ammo), "recover");
  EXPECT_EQ(itemId(ItemKind::Shield), "invincible");
}

TEST(PickupRules, GoldChanceAndCoinCredit) {
  // Gold when r is at most the chance: 0 never, 100 or more always, 12.5 for r 1 to 12.
  for (int r = 1; r <= 100; ++r) {
    EXPECT_FALSE(coinIsGold(r, 0));
    EXPECT_TRUE(coinIsGold(r, 100));
    EXPECT_TRUE(coinIsGold(r, 250));
    EXPECT_EQ(coinIsGold(r, 12.5), r <= 12) << r;
  }
  // Credit in tenths under X2 and the multiplier 2.
  EXPECT_EQ(coinCreditTenths(coinValueTenths(true), false, 2), 20);
  EXPECT_EQ(coinCreditTenths(coinValueTenths(true), true, 2), 40);
  EXPECT_EQ(coinCreditTenths(coinValueTenths(false), false, 2), 2);
  int64_t tenSilverUnderX2 = 0;
  for (int i = 0; i < 10; ++i) tenSilverUnderX2 += coinCreditTenths(coinValueTenths(false), true, 2);
  EXPECT_EQ(tenSilverUnderX2, 40);  // exactly 4 coins
  EXPECT_EQ(coinCreditTenths(10, false, 1), 10);
}
