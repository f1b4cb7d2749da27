// Pick-ups in a run: coin credit, the magnet's sensors and pull, the power-up timers.
#include <gtest/gtest.h>

#include <cmath>

#include "game/run/PowerUps.hpp"
#include "tests/game/run/WorldHarness.hpp"

using testsupport::WorldHarness;

namespace {

struct PickupRun : ::testing::Test {
  void SetUp() override {
    h.data().set("isHelp", 1);
    h.emptyCourse();
    h.start();
  }
  engine::Handle<engine::Sprite> coin(bool gold) {
    h.r->playerType.gold = gold ? 100 : 0;
    auto made = h.r->CollisionEvent->randomCoin();
    h.state().secendSpeed.push_back(made);
    return made;
  }
  game::run::AircraftFields& player() { return h.state().player; }
  int64_t tenths() { return h.r->gameInformation.textTenths; }

  WorldHarness h;
};

}  // namespace

TEST_F(PickupRun, CoinsAreCreditedTimesX2AndTheMultiplier) {
  ASSERT_EQ((*h.r->game)["data"]["multiple"].asNumber(), 2);
  h.touch(coin(true));
  EXPECT_EQ(tenths(), 20);
  h.touch(coin(false));
  EXPECT_EQ(tenths(), 22);
  // Under X2 ten silver pieces make exactly four coins.
  player().double_ = true;
  for (int i = 0; i < 10; ++i) h.touch(coin(false));
  EXPECT_EQ(tenths(), 62);
  h.touch(coin(true));
  EXPECT_EQ(tenths(), 102);
  EXPECT_EQ(h.state().coinBoard->shown(), 10);
  EXPECT_EQ(h.state().silverBoard->shown(), 2);
  // A taken coin flies off and is hidden; it is not credited twice.
  auto last = coin(true);
  h.touch(last);
  h.touch(last);
  EXPECT_EQ(tenths(), 142);
  h.ms(400);
  EXPECT_FALSE(last->isVisible);
}

TEST_F(PickupRun, TheMagnetGivesCoinsTheBigSensorWhileItIsOn) {
  // Out of the aircraft's way for the whole test, and not yet behind it when the magnet ends.
  auto before = coin(false);
  before->x = h.aircraft().x + 1000;
  before->y = -2000;
  auto sensor = [&](const engine::Handle<engine::Sprite>& c) {
    const game::run::WorldObject* record = h.record(c);
    return record ? record->coin : std::string("gone");
  };
  EXPECT_EQ(sensor(before), "small");
  h.r->playerType.magnet = 5;
  auto item = h.make("mine");
  h.state().objects.tag(item, "magnet");
  h.touch(item);
  EXPECT_TRUE(player().magnet);
  EXPECT_DOUBLE_EQ(player().magnetTimer, 5000);
  h.frames(2);  // the sensors are swapped 1 ms later
  EXPECT_EQ(sensor(before), "big");
  auto during = coin(false);
  EXPECT_EQ(sensor(during), "big");

  // A coin 150 px away is pulled in now, and flies to the aircraft in half a millisecond per px.
  during->x = h.aircraft().x + 150;
  during->y = h.aircraft().y;
  h.frames(1);
  EXPECT_EQ(tenths(), 2);
  EXPECT_TRUE(during->isVisible);
  h.ms(150);
  EXPECT_FALSE(during->isVisible);

  // The magnet ends: every coin back to the small sensor; a coin 150 px away stays where it is.
  h.ms(5000);
  EXPECT_FALSE(player().magnet);
  EXPECT_EQ(sensor(before), "small");
  auto after = coin(false);
  EXPECT_EQ(sensor(after), "small");
  after->x = h.aircraft().x + 150;
  after->y = h.aircraft().y;
  h.frames(1);
  EXPECT_EQ(tenths(), 2);
}

TEST_F(PickupRun, APowerUpTakenAgainRestartsFromItsFullLength) {
  h.r->playerType.shield = 5;
  auto pick = [&] {
    auto item = h.make("mine");
    h.state().objects.tag(item, "invincible");
    h.touch(item);
  };
  pick();
  EXPECT_TRUE(player().shield);
  EXPECT_EQ(h.r->gameInformation.prp, 1);
  h.ms(4000);
  pick();
  h.ms(4500);
  EXPECT_TRUE(player().shield) << "8.5 s after the first pick-up, 4.5 s after the second";
  h.ms(600);
  EXPECT_FALSE(player().shield);
  EXPECT_FALSE(h.r->grpPlayer->imgEffectShield()->isVisible);
  EXPECT_EQ(h.r->gameInformation.prp, 2);
}

TEST_F(PickupRun, APowerUpShorterThanItsWarningWarnsAtOnce) {
  EXPECT_DOUBLE_EQ(game::run::warningDelay(5000), 3000);
  EXPECT_DOUBLE_EQ(game::run::warningDelay(1500), 0);
  // A 1.5 s shield: the bubble's warning blink starts with it (its first dip 200 ms later).
  h.r->playerType.shield = 1.5;
  auto item = h.make("mine");
  h.state().objects.tag(item, "invincible");
  h.touch(item);
  auto bubble = h.r->grpPlayer->imgEffectShield();
  double lowest = 1;
  for (int i = 0; i < 20; ++i) {
    h.frames(1);
    lowest = std::min(lowest, bubble->alpha);
  }
  EXPECT_LT(lowest, 0.5);
  h.ms(1300);
  EXPECT_FALSE(player().shield);
}

TEST_F(PickupRun, TheSpeedUpTakesEveryPickFromTheCoinFamily) {
  h.r->playerType.showTime = 10;
  auto item = h.make("mine");
  h.state().objects.tag(item, "showTime");
  h.touch(item);
  EXPECT_TRUE(player().showTime);
  const int first = h.state().segment;
  std::vector<int> picks;
  while (h.engine->clock().now() < 9000) {
    h.frames(1);
    if (h.state().segment != (picks.empty() ? first : picks.back())) picks.push_back(h.state().segment);
  }
  ASSERT_FALSE(picks.empty());
  for (int n : picks) EXPECT_TRUE(n == 1 || (n >= 100 && n <= 139)) << n;
  h.ms(2000);
  EXPECT_FALSE(player().showTime);
}
