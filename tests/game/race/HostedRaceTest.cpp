// The race module on the hosted messaging client, against a stand-in of the service's REST server:
// the pool from histories of 29, 30 and 80 results with unreadable elements among them, own ids
// and doubles, and the published result in its exact form, every request naming the device.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>

#include "tests/game/race/RaceHarness.hpp"
#include "tests/game/shell/NetworkFrames.hpp"
#include "tests/support/MessagingKeys.hpp"
#include "tests/support/MessagingServer.hpp"

namespace {

using engine::Value;
using game::race::Multiplayer;
using racetest::RaceHarness;
using testsupport::MessagingServer;

using testsupport::kPub;
using testsupport::kSub;

// Gives the text and not the Value, because the server is seeded with raw strings; that lets
// broken elements stand among the good ones.
std::string resultText(const std::string& id, int seconds) {
  return engine::toJson(racetest::resultFrom(id, seconds, "P" + id));
}

/// A race harness whose channel is the server's.
struct HostedRace {
  // Relies on the member order below: the folder must exist before the settings file is written
  // into it, and the file before the harness is built from its path. The server is only referred
  // to, so it has to be running before this is made.
  explicit HostedRace(MessagingServer& server)
      : settings(testsupport::writeMessagingSettings(folder.path() + "/settings.json", server.origin())), h(settings) {}

  bool untilHistoryRead() {
    // Matches any history line, whatever its counts, so a caller that cares about the outcome has
    // to check the full line itself.
    return testsupport::framesUntil(h, [&] { return h.loggedContaining("[Multiplayer] history"); });
  }

  testsupport::TempFolder folder;
  std::string settings;
  RaceHarness h;
};

TEST(HostedRace, TheHistoryMakesThePoolWithEachElementJudgedAlone) {
  // Exactly six, one for each multiple of 12 up to 74; the seeding loop below indexes this array
  // by that count. The second holds a byte pair that isn't valid UTF-8.
  const std::string unreadable[] = {
      "null",
      "{\"action\":\"gameover\",\"player\":{\"name\":\"bad "
      "\xC3\x28\",\"id\":\"x\",\"playerNum\":1,\"winTimes\":1,\"allTimes\":1}}",
      "\"hello\"",
      R"({"action":"gameover","player":{"name":"Kim","id":"k","playerNum":"two","winTimes":1,"allTimes":1}})",
      R"({"action":"chat","text":"hi"})",
      R"({"action":"gameover"})",
  };
  struct Case {
    int results;
    bool withUnreadable;
    size_t pool;
    const char* logged;
  };
  // Below 30 results the pool is filled up with 30 more opponents: 29 gives 29 + 30 = 59, while 30
  // is enough and stays 30.
  const Case cases[] = {
      {29, false, 59, "[Multiplayer] history read: 29 results, 0 skipped"},
      {30, false, 30, "[Multiplayer] history read: 30 results, 0 skipped"},
      {80, false, 80, "[Multiplayer] history read: 80 results, 0 skipped"},
      // 74 results and 6 unreadable elements are the last 80; five older results go unread.
      {74, true, 74, "[Multiplayer] history read: 74 results, 6 skipped"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.results);
    MessagingServer server(kPub, kSub);
    std::vector<std::string> raw;
    if (c.withUnreadable) {
      // With these five the channel holds 5 + 74 + 6 = 85 elements, five more than are read. Being
      // the oldest, they are the ones left out, so the pool's front is device-1 and not older-1.
      for (int k = 1; k <= 5; ++k) raw.push_back(resultText("older-" + std::to_string(k), k));
    }
    for (int k = 1; k <= c.results; ++k) {
      raw.push_back(resultText("device-" + std::to_string(k), 40 + k));
      // Falls after results 12, 24 and so on to 72, taking elements 0 to 5, so bad elements lie
      // between good ones and each must be skipped without losing its neighbours.
      if (c.withUnreadable && k % 12 == 0) raw.push_back(unreadable[k / 12 - 1]);
    }
    server.seed(Multiplayer::publishChannel, raw);
    HostedRace race(server);
    race.h.enterLobby();
    ASSERT_TRUE(race.untilHistoryRead()) << race.h.allLines();
    EXPECT_TRUE(race.h.logged(c.logged)) << race.h.allLines();
    EXPECT_EQ(race.h.players->opponentPool.size(), c.pool);
    // The pool keeps the channel's order, oldest first; opponents added to a short history don't
    // come before the real ones.
    EXPECT_EQ(race.h.players->opponentPool.front()->id, "device-1");
    EXPECT_EQ(race.h.players->nowGame.size(), 3u);
    EXPECT_TRUE(race.h.successAt.has_value());
  }
}

TEST(HostedRace, OwnResultsAndDoublesNeverJoin) {
  MessagingServer server(kPub, kSub);
  HostedRace race(server);
  std::vector<std::string> raw;
  for (int k = 1; k <= 30; ++k) {
    // Twelve results of our own, twelve of one other player and six of different players. A choice
    // that ignored ids would very likely take an own result or two twins.
    const std::string id = k <= 12 ? race.h.deviceId() : k <= 24 ? "twin" : "solo-" + std::to_string(k);
    raw.push_back(resultText(id, 40 + k));
  }
  // Seeded only now because the device id comes from the harness, but still before the lobby is
  // entered and the history read.
  server.seed(Multiplayer::publishChannel, raw);
  race.h.enterLobby();
  ASSERT_TRUE(race.untilHistoryRead());
  ASSERT_EQ(race.h.players->nowGame.size(), 3u);
  std::set<std::string> ids;
  for (const auto& o : race.h.players->nowGame) {
    EXPECT_NE(o->id, race.h.deviceId());
    ids.insert(o->id);
  }
  EXPECT_EQ(ids.size(), 3u) << "two results of one player never both join";
}

TEST(HostedRace, TheResultReachesTheServiceInItsExactFormAndTheChannelIsLeft) {
  MessagingServer server(kPub, kSub);
  HostedRace race(server);
  race.h.enterLobby();
  ASSERT_TRUE(race.untilHistoryRead());
  struct Case {
    std::optional<double> seconds;
    size_t fields;
  };
  int published = 0;
  // Both results go out from the same lobby visit. Without a time the message has six player
  // fields: the onceTimer key is left out, not sent as null or 0.
  for (const Case& c : {Case{61, 7}, Case{std::nullopt, 6}}) {
    SCOPED_TRACE(c.fields);
    std::optional<Value> reply;
    game::race::GameoverResult result;
    result.name = "Zoe";
    result.runMeters = 612;
    result.playerNum = 4;
    result.winTimes = 2;
    result.allTimes = 3;
    result.onceTimer = c.seconds;
    // The callback writes into this round's local reply, so the wait below has to see the answer
    // before the round ends.
    result.callback = [&](const Value& answer) { reply = answer; };
    race.h.players->gameover(result);
    ++published;
    ASSERT_TRUE(testsupport::framesUntil(race.h, [&] { return reply.has_value(); }));
    EXPECT_EQ((*reply)["ok"], Value(true));
    EXPECT_EQ((*reply)["status"], Value("Sent"));

    const std::vector<std::string> kept = server.messages(Multiplayer::publishChannel);
    // One more message for each call: a result sent twice would show here.
    ASSERT_EQ(kept.size(), static_cast<size_t>(published));
    const nlohmann::json message = nlohmann::json::parse(kept.back());
    nlohmann::json player = {{"name", "Zoe"},  {"id", race.h.deviceId()}, {"runMeters", 612},
                             {"playerNum", 4}, {"winTimes", 2},           {"allTimes", 3}};
    if (c.seconds) player["onceTimer"] = 61;
    // Compared as parsed JSON, so the order of the keys doesn't matter, but an extra, missing or
    // differently typed field does.
    EXPECT_EQ(message, (nlohmann::json{{"action", "gameover"}, {"player", player}}));
    EXPECT_EQ(message["player"].size(), c.fields);
  }
  // The leave request may arrive after the publish has been answered, so frames are run until the
  // server has counted it.
  EXPECT_TRUE(testsupport::framesUntil(race.h, [&] { return server.count("leave") >= 1; })) << "the channel is left";

  // Every kind of request names the client by the device identifier (the server refuses one
  // that names none).
  for (const char* kind : {"subscribe", "history", "publish", "leave"}) EXPECT_GE(server.count(kind), 1) << kind;
  for (const std::string& uuid : server.uuids()) EXPECT_EQ(uuid, race.h.deviceId());
}

}  // namespace
