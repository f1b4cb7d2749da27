// The head-start dash: its price, the offer's window and what taking it does.
#include <gtest/gtest.h>

#include "game/run/Dash.hpp"
#include "tests/game/run/WorldHarness.hpp"

using testsupport::WorldHarness;

namespace {

// Googletest builds a new fixture for each test, so coins and run state do not carry over. SetUp
// leaves h.start() to the tests, because some must first set the coins or the race flag.
struct DashRun : ::testing::Test {
  void SetUp() override {
    h.data().set("isHelp", 1);
    h.emptyCourse();
  }
  game::run::Dash& dash() { return h.world().dash(); }
  double coins() { return h.data()["coin"].asNumber(); }
  // True means only that a touch was sent to the middle of the offer, not that a dash was bought;
  // the race test taps a hidden offer and gets none.
  bool tapOffer() {
    auto offer = dash().offer();
    if (!offer) return false;
    const engine::Box box = offer->contentBounds();
    h.engine->touchEvent(engine::TouchPhase::Began, box.centerX(), box.centerY());
    h.engine->touchEvent(engine::TouchPhase::Ended, box.centerX(), box.centerY());
    return true;
  }

  WorldHarness h;
};

}  // namespace

TEST(DashPrice, DoublesWithEachDashAndFollowsTheCharacter) {
  game::run::PlayerType plain;
  EXPECT_DOUBLE_EQ(game::run::dashPrice(0, plain), 300);
  EXPECT_DOUBLE_EQ(game::run::dashPrice(1, plain), 600);
  game::run::PlayerType ten;
  // The expected 65 agrees with (300 - 199) x 0.65 = 65.65 less its fraction; scaling before
  // adding the equipment's -199 would give 195 - 199 = -4.
  ten.headstart = 1 - 0.05 * 7;
  ten.headstartequipment = -199;
  EXPECT_DOUBLE_EQ(game::run::dashPrice(0, ten), 65);
}

TEST_F(DashRun, TheOfferIsOpenForEightSecondsFromTheFirstRegularPick) {
  h.start();
  // The first regular pick comes once the camera has moved 2 px, within the first half second.
  while (!dash().offer() && h.engine->clock().now() < 500) h.frames(1);
  ASSERT_TRUE(dash().offer());
  EXPECT_DOUBLE_EQ(dash().price(), 300);
  EXPECT_TRUE(dash().offerOpen());
  // 7900 ms and then 200 ms more step across the eight-second limit, leaving about 100 ms of slack
  // on either side for whole frames.
  h.ms(7900);
  EXPECT_TRUE(dash().offerOpen());
  h.ms(200);
  EXPECT_FALSE(dash().offerOpen());
  EXPECT_FALSE(dash().offer()->isVisible);
  EXPECT_EQ(coins(), 500);
}

TEST_F(DashRun, CoinsExactlyThePriceBuyTheDash) {
  h.data().set("coin", 300);
  h.start();
  h.ms(400);
  const double x0 = h.aircraft().x;
  ASSERT_TRUE(tapOffer());
  auto& s = h.state();
  EXPECT_EQ(coins(), 0);
  EXPECT_TRUE(s.player.isFlying);
  EXPECT_TRUE(s.player.shield);
  EXPECT_DOUBLE_EQ(s.headstartFast, 60000);
  EXPECT_EQ(h.r->gameInformation.headstartNum, 1);
  EXPECT_DOUBLE_EQ(h.aircraft().y, 360);
  EXPECT_FALSE(dash().offerOpen());
  // 600 x `fast` metres at once.
  h.frames(1);
  EXPECT_GE(h.r->gameInformation.runAll, 600);

  // One frame of the dash has already run above, so this wait completes 6000 ms rather than
  // overshooting by a frame.
  h.ms(6000 - 1000.0 / 60);
  EXPECT_FALSE(s.player.isFlying);
  EXPECT_NEAR(h.aircraft().x, x0 + 15000, 30);
  EXPECT_TRUE(s.player.shield) << "a fresh shield of its normal length follows";
  h.ms(h.r->playerType.shield * 1000 + 100);
  EXPECT_FALSE(s.player.shield);
}

TEST_F(DashRun, ADashReplacesTheCountdownOfAShieldThatIsOn) {
  h.start();
  // The picked shield would end 3000 ms after the touch. The waits add up to 3500 ms, so a
  // countdown left running would have cleared the shield by then, while the dash is only 2500 ms
  // old.
  h.r->playerType.shield = 3;
  auto item = h.make("mine");
  h.state().objects.tag(item, "invincible");
  h.touch(item);
  ASSERT_TRUE(h.state().player.shield);
  h.ms(1000);
  ASSERT_TRUE(tapOffer());
  h.ms(2500);  // past the picked shield's end
  EXPECT_TRUE(h.state().player.shield);
  EXPECT_TRUE(h.state().player.isFlying);
}

TEST_F(DashRun, NoOfferWithoutTheCoins) {
  // One coin short of the first price of 300.
  h.data().set("coin", 299);
  h.start();
  h.ms(400);
  EXPECT_FALSE(dash().offer());
  EXPECT_FALSE(tapOffer());
  EXPECT_EQ(coins(), 299);
}

TEST_F(DashRun, AChallengeMakesNoOffer) {
  engine::Value params = engine::Value::table();
  params.set("odds", engine::Value::array({100, 500, 200, 2}));
  h.start(params);
  h.ms(400);
  EXPECT_FALSE(dash().offer());
}

TEST_F(DashRun, ARaceKeepsTheOfferHidden) {
  h.r->isMultiplayer = true;
  h.start();
  h.ms(400);
  ASSERT_TRUE(dash().offer());
  EXPECT_FALSE(dash().offer()->isVisible);
  // About 4.9 s into the run the eight-second window could not have expired yet, so the offer is
  // hidden because of the race and not by timeout.
  h.ms(4500);
  EXPECT_FALSE(dash().offer()->isVisible);
  tapOffer();
  EXPECT_FALSE(h.state().player.isFlying);
  EXPECT_EQ(coins(), 500);
}
