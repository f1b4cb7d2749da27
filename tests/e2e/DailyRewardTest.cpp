// The daily reward through the real executable: the overlay over the welcome menu with a time
// source started by the test, the claim on disk at once, and the game without any time source.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <chrono>
#include <thread>

#include "engine/device/DeviceClock.hpp"
#include "engine/storage/ValueJson.hpp"
#include "game/menus/dialyreward/NetworkScale.hpp"
#include "tests/support/GameProcess.hpp"
#include "tests/support/LocalHttpServer.hpp"
#include "tests/support/TempFolder.hpp"
#include "tests/support/TimeSourceSettings.hpp"

namespace {

std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

engine::Value savedData(const std::string& docs) {
  return engine::fromJson(readFile(docs + "/Game.json"), engine::JsonKeys::Typed).value_or(engine::Value()).get("data");
}

/// Lets time pass in small steps (so the time source's answer comes in between) until the state
/// holds `what`; the last state.
std::string waitFor(testsupport::LiveGame& game, const std::string& state, const std::string& what, int steps = 60) {
  std::string text;
  for (int i = 0; i < steps; ++i) {
    if (!game.send("wait 100\ndump " + state)) break;
    text = readFile(state);
    if (text.find(what) != std::string::npos) break;
    // The answer travels in real time while the game's time only moves by script: give a
    // loaded machine a moment before the next step.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return text;
}

TEST(DailyReward, TheOverlayOffersDayOneAndTheClaimIsSavedAtOnce) {
  testsupport::TempFolder dir;
  testsupport::LocalHttpServer server([](const testsupport::HttpServerRequest&) {
    testsupport::HttpServerReply reply;
    reply.headers = {{"Date", "Thu, 30 Apr 2026 12:00:00 GMT"}};
    return reply;
  });
  const std::string settings = testsupport::writeTimeSourceSettings(dir / "settings.json", {server.url("/")});
  const std::string docs = dir / "docs";
  testsupport::LiveGame game(docs, "--settings " + settings + " --device clock=2026-04-30T12:00:00");
  const std::string state = dir / "state.json";

  std::string shown = waitFor(game, state, "\"name\":\"green\"");
  EXPECT_NE(shown.find("\"overlay\":\"dialyreward/RewardMainOverLay\""), std::string::npos) << shown;
  EXPECT_NE(shown.find("\"name\":\"green\""), std::string::npos) << "day 1 can be claimed: " << shown;
  EXPECT_NE(shown.find("\"text\":\"500 Coins\""), std::string::npos);
  EXPECT_EQ(shown.find("\"name\":\"loading\""), std::string::npos) << "the waiting text is gone";
  const double coins = savedData(docs).get("coin").asNumber();

  ASSERT_TRUE(game.send("tap lingqu\ndump " + state));
  EXPECT_NE(readFile(state).find("\"overlay\":null"), std::string::npos) << "the claim closes the overlay";
  const engine::Value data = savedData(docs);  // before any exit save
  EXPECT_EQ(data.get("coin").asNumber(), coins + 500);
  EXPECT_EQ(data.get("dayNum").asNumber(), 1);
  const int64_t midnight = game::networkScaleOfEpoch(engine::utcEpochSeconds({2026, 4, 30, 0, 0, 0}));
  EXPECT_LE(std::llabs(data.get("dayTime").asInt() - midnight), 2) << data.get("dayTime").toString();
  EXPECT_EQ(game.finish("quit"), 0) << game.output();
  EXPECT_NE(game.output().find("*****get time now****"), std::string::npos);
}

TEST(DailyReward, WithoutATimeSourceItWaitsRetriesEvery15SecondsAndTheClaimOnlyCloses) {
  testsupport::TempFolder dir;
  const std::string docs = dir / "docs";
  testsupport::LiveGame game(docs);  // every address of the local settings is refused
  const std::string state = dir / "state.json";
  ASSERT_TRUE(game.send("wait 3000\ndump " + state));
  EXPECT_NE(readFile(state).find("\"text\":\"loading\""), std::string::npos);
  const double coins = savedData(docs).get("coin").asNumber();

  ASSERT_TRUE(game.send("wait 12200"));
  ASSERT_TRUE(game.send("wait 15000"));
  auto countNoTime = [&] {
    const std::string out = game.output();
    int n = 0;
    for (size_t at = out.find("getNoTime\n"); at != std::string::npos; at = out.find("getNoTime\n", at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(countNoTime(), 2) << game.output();

  ASSERT_TRUE(game.send("tap lingqu\ndump " + state));
  EXPECT_NE(readFile(state).find("\"overlay\":null"), std::string::npos);
  ASSERT_TRUE(game.send("wait 15000"));
  EXPECT_EQ(countNoTime(), 3) << "the clock goes on trying with the overlay closed";
  EXPECT_EQ(game.finish("quit"), 0);
  EXPECT_EQ(savedData(docs).get("coin").asNumber(), coins);
  EXPECT_EQ(savedData(docs).get("dayNum").asNumber(), 0);
}

}  // namespace
