// Life in a run: hits, the regeneration 30 s after the latest hit, and what zero life hands over to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/run/Life.hpp"
#include "game/shell/IADS/AdsApi.hpp"
#include "tests/game/run/WorldHarness.hpp"

using testsupport::WorldHarness;

namespace {

// Prepares an empty course but leaves the start to go(), so a test can first change the base life
// or the race flag.
struct LifeRun : ::testing::Test {
  void SetUp() override {
    h.data().set("isHelp", 1);
    h.emptyCourse();
  }
  void go(engine::Value params = engine::Value::table()) {
    h.start(std::move(params));
    // Read after the start and before a hit, so it is the full life that the tests measure
    // against.
    base = h.r->gameInformation.power;
  }
  int power() { return h.r->gameInformation.power; }
  // A hit costs two points, so base / 2 hits bring an even base life to exactly zero.
  void hit() { h.scene->changeLife(2); }

  WorldHarness h;
  int base = 0;
};

// An ad facade that keeps the placements asked for.
class RecordingAds final : public game::IAds {
 public:
  // Declared ahead of interstitials_, which binds a reference to it; members are built in
  // declaration order. Interstitial requests are recorded, while banners and Chartboost go to the
  // simulator.
  std::vector<std::string> placements;
  game::InterstitialAdsApi& InterstitialAds() override { return interstitials_; }
  game::BannerAdsApi& BannerAds() override { return simulator_.BannerAds(); }
  game::ChartboostApi& Chartboost() override { return simulator_.Chartboost(); }
  bool activate(const engine::Value&) override { return true; }
  void isTest(const engine::Value&) override {}

 private:
  struct Interstitials final : game::InterstitialAdsApi {
    explicit Interstitials(std::vector<std::string>& into) : into_(into) {}
    void show(std::string_view placement) override { into_.emplace_back(placement); }
    void hide() override {}
    std::vector<std::string>& into_;
  };
  Interstitials interstitials_{placements};
  game::SimulatorAds simulator_;
};

}  // namespace

TEST(LifeAds, ZeroLifeAsksTheAdFacadeForTheAfterDeathPlacementInEveryMode) {
  for (const char* mode : {"normal", "challenge", "race"}) {
    WorldHarness h;
    h.data().set("isHelp", 1);
    h.emptyCourse();
    auto& ads = h.r->iAds.make<RecordingAds>();
    engine::Value params = engine::Value::table();
    // The mode follows from the inputs: "odds" among the parameters makes a challenge, the
    // multiplayer flag a race, and neither a normal run.
    if (std::string(mode) == "challenge") params.set("odds", engine::Value::array({100, 500, 200, 2}));
    h.r->isMultiplayer = std::string(mode) == "race";
    h.start(params);
    const int base = h.r->gameInformation.power;
    h.scene->changeLife(2);
    EXPECT_TRUE(ads.placements.empty()) << mode << ": a hit that leaves life asks for nothing";
    // Starts at 1 because one hit has already landed. With a base of 6 two more follow and life
    // reaches 0; an odd base would stop at 1 and ask for nothing.
    for (int i = 1; i < base / 2; ++i) h.scene->changeLife(2);
    // Comparing the whole list also proves that the placement is asked for once, not repeatedly.
    EXPECT_EQ(ads.placements, std::vector<std::string>{"after_death"}) << mode;
  }
}

TEST_F(LifeRun, ARegenerationComes30SecondsAfterTheLatestHit) {
  go();
  // Two hits cost four points, and the run must still have life left while it waits to heal.
  ASSERT_GE(base, 6);
  hit();
  EXPECT_EQ(power(), base - 2);
  EXPECT_TRUE(h.r->grpPlayer->hurt());
  h.ms(20000);
  hit();  // a new hit starts the wait again
  // This is 49.9 s after the first hit but 29.9 s after the second, so a wait counted from the
  // first would already have healed.
  h.ms(29900);
  EXPECT_EQ(power(), base - 4);
  h.ms(200);
  EXPECT_EQ(power(), base - 2) << "two points back, 30 s after the second hit";
  EXPECT_FALSE(h.r->grpPlayer->hurt());
  // Once it has healed nothing more comes until the next hit.
  EXPECT_FALSE(h.world().life().regenerating());
  h.ms(31000);
  EXPECT_EQ(power(), base - 2);
  // A heal never goes above the base life.
  h.scene->changeLife(10, true);
  // Two points are missing and ten are offered, so the heal has to be cut off at the base.
  EXPECT_EQ(power(), base);
}

TEST_F(LifeRun, TheRegenerationPausesWithTheRunUnderAnOverlay) {
  go();
  hit();
  h.ms(10000);
  h.engine->scenes().showOverlay("ScenePause", engine::OverlayOptions{true, {}});
  h.ms(40000);
  EXPECT_EQ(power(), base - 2);
  h.engine->scenes().hideOverlay();
  // The 10 s before the overlay and these 20.1 s make up the 30 s wait; the 40 s under the overlay
  // do not count.
  h.ms(20100);
  EXPECT_EQ(power(), base);
}

TEST_F(LifeRun, WithAnOddBaseLifeTheLastHitEndsBelowZero) {
  (*h.r->Fingure)["firstplayer"].set("life", 5);
  go();
  hit();
  hit();
  hit();
  // Life goes 5, 3, 1, -1: the last hit takes its full two points and is not cut off at zero.
  EXPECT_EQ(power(), -1);
  h.frames(2);
  EXPECT_EQ(h.shownCount("SceneRevivePopup"), 1);
  // A paid revive heals base-life single points: one short of full.
  h.scene->revive();
  // Five points added to -1 give 4.
  EXPECT_EQ(power(), 4);
  EXPECT_TRUE(h.state().player.shield);
  EXPECT_FALSE(h.world().life().regenerating());
}

TEST_F(LifeRun, ZeroLifeOffersTheReviveOnce) {
  go();
  for (int i = 0; i < base / 2; ++i) hit();
  EXPECT_LE(power(), 0);
  // A second contact in the same step finds the run already handed over.
  hit();
  EXPECT_EQ(power(), 0);
  h.frames(3);
  EXPECT_EQ(h.shownCount("SceneRevivePopup"), 1);
}

TEST_F(LifeRun, AChallengePausesAndHandsOverASecondLater) {
  engine::Value params = engine::Value::table();
  params.set("odds", engine::Value::array({100, 500, 200, 2}));
  go(params);
  ASSERT_EQ(h.state().mode, game::run::RunMode::Challenge);
  for (int i = 0; i < base / 2; ++i) hit();
  // Taken right after the last hit and compared 0.9 s later. The checks at 0.9 s and 1.1 s bracket
  // the one-second handover.
  const double x = h.aircraft().x;
  h.ms(900);
  EXPECT_EQ(h.shownCount("SceneChallengeOver"), 0);
  EXPECT_DOUBLE_EQ(h.aircraft().x, x) << "the world stands still";
  h.ms(200);
  EXPECT_EQ(h.shownCount("SceneChallengeOver"), 1);
  EXPECT_EQ(h.shownCount("SceneRevivePopup"), 0);
}

TEST_F(LifeRun, ARaceStopsAndRecordsItsDuration) {
  h.r->isMultiplayer = true;
  go();
  ASSERT_EQ(h.state().mode, game::run::RunMode::Race);
  const double start = h.r->gameInformation.MultiplayerTime;
  h.ms(3000);
  for (int i = 0; i < base / 2; ++i) hit();
  EXPECT_FALSE(*h.r->isRunning);
  // One field serves twice: during the race it holds the clock time of the start, and at zero life
  // it is replaced by the time elapsed since then.
  EXPECT_NEAR(h.r->gameInformation.MultiplayerTime, h.engine->clock().now() - start, 1e-6);
  h.ms(1100);
  EXPECT_EQ(h.shownCount("SceneMultiplayerGameover"), 1);
}
