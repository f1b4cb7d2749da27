// The daily reward through the real executable: the overlay over the welcome menu with a time
// source started by the test, the claim on disk at once, and the game without any time source;
// a reply's first `Date` header is the time, and a claim saved on a day still to come (a time
// source that once answered a far-off date) lets the ladder start again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/device/DeviceClock.hpp"
#include "engine/storage/ValueJson.hpp"
#include "game/menus/dialyreward/NetworkScale.hpp"
#include "tests/support/FileText.hpp"
#include "tests/support/GameProcess.hpp"
#include "tests/support/LocalHttpServer.hpp"
#include "tests/support/TempFolder.hpp"
#include "tests/support/TimeSourceSettings.hpp"

namespace {

engine::Value savedData(const std::string& docs) {
  return engine::fromJson(testsupport::fileText(docs + "/Game.json"), engine::JsonKeys::Typed)
      .value_or(engine::Value())
      .get("data");
}

/// Lets time pass in small steps until the state holds `what`; the last state. Each step first
/// settles, so a time source's answer, which travels in real time, is heard as soon as it comes.
std::string waitFor(testsupport::LiveGame& game, const std::string& state, const std::string& what, int steps = 60) {
  std::string text;
  for (int i = 0; i < steps; ++i) {
    if (!game.send("settle\nwait 100\ndump " + state)) break;
    text = testsupport::fileText(state);
    if (text.find(what) != std::string::npos) break;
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
  EXPECT_NE(testsupport::fileText(state).find("\"overlay\":null"), std::string::npos) << "the claim closes the overlay";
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
  EXPECT_NE(testsupport::fileText(state).find("\"text\":\"loading\""), std::string::npos);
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
  EXPECT_NE(testsupport::fileText(state).find("\"overlay\":null"), std::string::npos);
  ASSERT_TRUE(game.send("wait 15000"));
  EXPECT_EQ(countNoTime(), 3) << "the clock goes on trying with the overlay closed";
  EXPECT_EQ(game.finish("quit"), 0);
  EXPECT_EQ(savedData(docs).get("coin").asNumber(), coins);
  EXPECT_EQ(savedData(docs).get("dayNum").asNumber(), 0);
}

/// One launch on `docs` whose one time source answers with these `Date` headers, in order: the
/// script settles (the answer comes in), lets the overlay show the ladder, dumps it to `state`
/// and then taps `button` ("lingqu" claims, "close" closes).
testsupport::GameRun launchWithDates(const testsupport::TempFolder& dir, const std::string& docs,
                                     const std::vector<std::string>& dates, const std::string& button) {
  testsupport::LocalHttpServer server([dates](const testsupport::HttpServerRequest&) {
    testsupport::HttpServerReply reply;
    for (const std::string& date : dates) reply.headers.emplace_back("Date", date);
    return reply;
  });
  const std::string settings = testsupport::writeTimeSourceSettings(dir / "dates.json", {server.url("/")});
  return testsupport::runGame(docs, "settle\nwait 2500\ndump " + (dir / "ladder.json") + "\ntap " + button + "\nquit\n",
                              "--settings " + settings + " --device clock=2027-01-04T10:00:00");
}

int countOf(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

constexpr const char* kToday = "Mon, 04 Jan 2027 10:00:00 GMT";
constexpr const char* kFarOff = "Fri, 31 Dec 9999 23:59:59 GMT";
constexpr const char* kDamaged =
    "[rewardprocess]: the saved claim day lies after today; the ladder starts again at day 1";

TEST(DailyReward, TheFirstOfTwoDateHeadersIsTheTime) {
  testsupport::TempFolder dir;
  const std::string docs = dir / "docs";
  const testsupport::GameRun run = launchWithDates(dir, docs, {kToday, kFarOff}, "lingqu");
  ASSERT_EQ(run.status, 0) << run.out;
  const engine::Value data = savedData(docs);
  EXPECT_EQ(data.get("dayNum").asNumber(), 1) << run.out;
  const int64_t midnight = game::networkScaleOfEpoch(engine::utcEpochSeconds({2027, 1, 4, 0, 0, 0}));
  EXPECT_LE(std::llabs(data.get("dayTime").asInt() - midnight), 2) << data.get("dayTime").toString();
}

TEST(DailyReward, AClaimDaySavedByAFarOffDateStartsTheLadderAgainOnceAndOnlyOnce) {
  testsupport::TempFolder dir;
  const std::string docs = dir / "docs";
  const std::string ladder = dir / "ladder.json";
  // A time source answers a far-off date once: the claim is saved on a day still to come.
  ASSERT_EQ(launchWithDates(dir, docs, {kFarOff}, "lingqu").status, 0);
  const engine::Value claimed = savedData(docs);
  ASSERT_EQ(claimed.get("dayNum").asNumber(), 1);
  ASSERT_GE(claimed.get("dayTime").asInt(),
            game::networkScaleOfEpoch(engine::utcEpochSeconds({9999, 12, 31, 0, 0, 0})));
  const double coins = claimed.get("coin").asNumber();

  struct Launch {
    const char* button;
    int damagedLines;
    int dayNum;
    double coinsAdded;
  };
  // The next launch, on a true date, offers day 1 with the claim day taken for damaged; closed
  // without a claim, the launch after it offers day 1 again without a word, and the claim holds.
  const Launch launches[] = {{"close", 1, 0, 0}, {"lingqu", 0, 1, 500}};
  for (const Launch& launch : launches) {
    SCOPED_TRACE(launch.button);
    const testsupport::GameRun run = launchWithDates(dir, docs, {kToday}, launch.button);
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(countOf(run.out, kDamaged), launch.damagedLines) << run.out;
    const std::string shown = testsupport::fileText(ladder);
    EXPECT_NE(shown.find("\"name\":\"green\""), std::string::npos) << "day 1 can be claimed: " << shown;
    EXPECT_NE(shown.find("\"text\":\"500 Coins\""), std::string::npos);
    const engine::Value data = savedData(docs);
    EXPECT_EQ(data.get("dayNum").asNumber(), launch.dayNum);
    EXPECT_EQ(data.get("coin").asNumber(), coins + launch.coinsAdded);
    EXPECT_LT(data.get("dayTime").asInt(), game::networkScaleOfEpoch(engine::utcEpochSeconds({2027, 1, 5, 0, 0, 0})));
  }
}

}  // namespace
