// The daily reward's grant on the real engine: the clock from a local time source, the decision
// of each launch, and the claim saved in the live game record.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/Engine.hpp"
#include "engine/storage/ValueJson.hpp"
#include "game/menus/dialyreward/NetworkScale.hpp"
#include "game/menus/rewardprocess.hpp"
#include "game/shell/Db.hpp"
#include "game/shell/Registry.hpp"
#include "game/shell/StashlingBinding.hpp"
#include "tests/support/LocalHttpServer.hpp"
#include "tests/support/RealTimeWait.hpp"
#include "tests/support/TempFolder.hpp"
#include "tests/support/TimeSourceSettings.hpp"

namespace {

using testsupport::HttpServerReply;

/// One launch: the engine on a documents folder, the records, and the daily reward with its clock
/// synchronised against a source that answers with `date`; the device's clock reads `deviceTime`.
struct Launch {
  Launch(const testsupport::TempFolder& dir, const std::string& date, const std::string& deviceTime)
      : server([date](const testsupport::HttpServerRequest&) {
          HttpServerReply reply;
          reply.headers = {{"Date", date}};
          return reply;
        }) {
    engine::Config config;
    config.headless = true;
    config.docsDir = dir / "docs";
    config.resourcesDir = VELMIDASH_RESOURCES;
    config.settingsFile = testsupport::writeTimeSourceSettings(dir / "settings.json", {server.url("/")});
    config.device["clock"] = deviceTime;
    engine = std::make_unique<engine::Engine>(config);
    engine->log().setEcho(false);
    std::string error;
    EXPECT_TRUE(engine->startServices(&error)) << error;
    registry = std::make_unique<game::Registry>(*engine);
    game::Registry& r = *registry;
    game::Stashling& stashling = r.Stashling.make(game::stashlingHostFor(*engine));
    game::GameRecords records = game::setUpRecords(stashling);
    r.game = &records.game;
    rewards = &r.rewardProcess.make(r);
    // The source answers in real time; the app's clock stands still until it has.
    engine::HttpClient& http = engine->services().http();
    EXPECT_TRUE(testsupport::untilInRealTime([this] { return rewards->clock().known(); }, [&http] { http.poll(10); }));
    engine->runFrame(1000.0 / 60);
  }
  ~Launch() {
    registry.reset();
    engine.reset();
  }

  engine::Value& data() { return (*registry->game)["data"]; }
  engine::Value savedData(const testsupport::TempFolder& dir) {
    auto text = engine->services().files().read(dir / "docs/Game.json");
    return engine::fromJson(text.value_or("{}"), engine::JsonKeys::Typed).value_or(engine::Value()).get("data");
  }

  testsupport::LocalHttpServer server;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<game::Registry> registry;
  game::RewardProcess* rewards = nullptr;
};

int64_t scaleOf(int y, int mo, int d, int h = 0) {
  return game::networkScaleOfEpoch(engine::utcEpochSeconds({y, mo, d, h, 0, 0}));
}

TEST(RewardProcess, ClaimsOnConsecutiveDaysClimbTheLadderAcrossAMonthEnd) {
  testsupport::TempFolder dir;
  double coins = 0;
  {
    // First launch: the first sighting stores the network time; then day 1 is offered.
    Launch launch(dir, "Thu, 30 Apr 2026 10:00:00 GMT", "2026-04-30T10:00:00");
    coins = launch.data().get("coin").asNumber();
    EXPECT_EQ(launch.data().get("dayTime").asNumber(), 0);
    EXPECT_TRUE(launch.rewards->noteFirstSighting());
    EXPECT_EQ(launch.data().get("dayTime").asInt(), scaleOf(2026, 4, 30, 10));
    EXPECT_FALSE(launch.rewards->noteFirstSighting()) << "only once";
    auto day = launch.rewards->decide();
    ASSERT_TRUE(day);
    EXPECT_EQ(day->ladderDay, 1);
    ASSERT_TRUE(day->claimable);
    EXPECT_TRUE(launch.rewards->claim(*day));
    EXPECT_FALSE(launch.rewards->claim(*day)) << "a day is claimed once";
    // The claim is on disk at once: the coins, the day and the start of today on the network scale.
    engine::Value saved = launch.savedData(dir);
    EXPECT_EQ(saved.get("coin").asNumber(), coins + 500);
    EXPECT_EQ(saved.get("dayNum").asNumber(), 1);
    EXPECT_EQ(saved.get("dayTime").asInt(), scaleOf(2026, 4, 30));
    // Later the same day: claimed, nothing to claim.
    auto again = launch.rewards->decide();
    EXPECT_EQ(again->ladderDay, 1);
    EXPECT_FALSE(again->claimable);
  }
  {
    // The next calendar day is day 2, although the network scale counts 31 April in between.
    Launch launch(dir, "Fri, 01 May 2026 08:00:00 GMT", "2026-05-01T08:00:00");
    EXPECT_FALSE(launch.rewards->noteFirstSighting());
    auto day = launch.rewards->decide();
    ASSERT_TRUE(day);
    EXPECT_EQ(day->ladderDay, 2);
    EXPECT_TRUE(launch.rewards->claim(*day));
    EXPECT_EQ(launch.savedData(dir).get("coin").asNumber(), coins + 500 + 800);
    EXPECT_EQ(launch.savedData(dir).get("dayTime").asInt(), scaleOf(2026, 5, 1));
  }
  {
    // A missed day starts the ladder again (in memory until a claim or another save).
    Launch launch(dir, "Sun, 03 May 2026 08:00:00 GMT", "2026-05-03T08:00:00");
    auto day = launch.rewards->decide();
    EXPECT_EQ(day->ladderDay, 1);
    EXPECT_EQ(launch.data().get("dayNum").asNumber(), 0);
    EXPECT_EQ(launch.savedData(dir).get("dayNum").asNumber(), 2);
  }
}

TEST(RewardProcess, TheClaimLandsInTheLiveRecordAndTheDeviceClockDoesNotCount) {
  testsupport::TempFolder dir;
  // The device is a day ahead; the network decides what "today" is.
  Launch launch(dir, "Thu, 30 Apr 2026 10:00:00 GMT", "2026-05-01T10:00:00");
  launch.rewards->noteFirstSighting();
  // The record's contents are replaced after the reward module was made (as a reload does).
  engine::Value fresh = launch.data();
  fresh.set("coin", 7);
  (*launch.registry->game)["data"] = fresh;
  auto day = launch.rewards->decide();
  ASSERT_TRUE(day && day->claimable);
  ASSERT_TRUE(launch.rewards->claim(*day));
  EXPECT_EQ(launch.data().get("coin").asNumber(), 507);
  EXPECT_EQ(launch.savedData(dir).get("coin").asNumber(), 507);
  EXPECT_EQ(launch.savedData(dir).get("dayTime").asInt(), scaleOf(2026, 4, 30));
}

}  // namespace
