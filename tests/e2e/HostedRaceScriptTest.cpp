// A hosted race played from a plain script file: `settle` lets the service's answers come in
// between the script's steps, so the lobby hears the channel, the race runs and its result
// reaches the service. Two runs of the same script, seed and channel give the same log (but for
// the heap figure), the same lobby and the same published result.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <regex>
#include <set>
#include <string>

#include "tests/support/FileText.hpp"
#include "tests/support/GameProcess.hpp"
#include "tests/support/LocalHttpServer.hpp"
#include "tests/support/MessagingKeys.hpp"
#include "tests/support/MessagingServer.hpp"
#include "tests/support/SeededResults.hpp"
#include "tests/support/TempFolder.hpp"
#include "tests/support/TimeSourceSettings.hpp"

namespace {

using testsupport::kChannel;
using testsupport::kPub;
using testsupport::kSub;

/// Into the lobby under a name at a stake of 100. The lobby subscribes as the tap's last frame
/// enters it, so `settle` straight after hears the channel (its first answer, then the history
/// it asks for) before any frame runs; the opponents join; the race starts, the aircraft flies
/// without input until its life is gone, and the result is published; `settle` sees it through.
std::string raceScript(const std::string& lobbyDump, const std::string& endDump) {
  return "settle\nwait 2500\ntap Multiplayer\nwait 700\n"
         "tap input_name\ntype Alpha\nsubmit\nwait 100\n"
         "tap btn_100\nsettle\n"
         "wait 3500\ndump " +
         lobbyDump +
         "\n"
         "wait 200000\n"
         "settle\n"
         "dump " +
         endDump + "\nquit\n";
}

struct Played {
  testsupport::GameRun run;
  std::string lobby;
  std::string end;
  std::vector<std::string> channel;
};

Played playRace(const testsupport::TempFolder& dir, const std::string& name) {
  testsupport::MessagingServer server(kPub, kSub);
  server.seed(kChannel, testsupport::seededResults());
  // A time source that answers, heard by the script's first settle: with none, the clock's
  // retries would be sent during a `wait` and answered at a frame that real time picks.
  testsupport::LocalHttpServer timeSource([](const testsupport::HttpServerRequest&) {
    testsupport::HttpServerReply reply;
    reply.headers = {{"Date", "Mon, 04 Jan 2027 10:00:00 GMT"}};
    return reply;
  });
  const std::string settings = testsupport::writeMessagingSettings(dir / (name + "-settings.json"), server.origin());
  testsupport::writeTimeSourceSettings(settings, {timeSource.url("/")}, settings);
  Played played;
  played.run =
      testsupport::runGame(dir / (name + "-docs"), raceScript(dir / (name + "-lobby.json"), dir / (name + "-end.json")),
                           "--settings " + settings + " --device device-id=player-a --seed 5");
  played.lobby = testsupport::fileText(dir / (name + "-lobby.json"));
  played.end = testsupport::fileText(dir / (name + "-end.json"));
  played.channel = server.messages(kChannel);
  return played;
}

TEST(HostedRaceScript, AScriptFilePlaysTheLobbyTheRaceAndThePublicationTheSameWayEachTime) {
  testsupport::TempFolder dir;
  const Played first = playRace(dir, "first");
  ASSERT_EQ(first.run.status, 0) << first.run.out;
  const std::string& out = first.run.out;
  EXPECT_NE(out.find("*****get time now****"), std::string::npos) << out;
  EXPECT_EQ(out.find("[http]"), std::string::npos) << "no request failed: " << out;
  EXPECT_NE(out.find("[Multiplayer] history read: 35 results, 0 skipped"), std::string::npos) << out;
  EXPECT_NE(out.find("[Multiplayer] result published"), std::string::npos) << out;
  EXPECT_EQ(out.find("settle:"), std::string::npos) << "every answer came within its settle: " << out;

  // The lobby: three different opponents, each one of the channel's results.
  const nlohmann::json lobby = nlohmann::json::parse(first.lobby, nullptr, false);
  ASSERT_FALSE(lobby.is_discarded()) << first.lobby;
  EXPECT_EQ(lobby["scene"], "SceneContect");
  std::set<std::string> seeded;
  for (int k = 1; k <= testsupport::kSeededPlayers; ++k) seeded.insert(testsupport::seededName(k));
  std::multiset<std::string> shown;
  for (const auto& object : lobby["objects"]) {
    if (object["text"].is_string() && seeded.count(object["text"])) shown.insert(object["text"]);
  }
  EXPECT_EQ(shown.size(), 3u) << first.lobby;
  EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()).size(), 3u);

  // The publication: the player's result on the channel, in its message form.
  ASSERT_EQ(first.channel.size(), 36u);
  const nlohmann::json published = nlohmann::json::parse(first.channel.back(), nullptr, false);
  ASSERT_TRUE(published.is_object()) << first.channel.back();
  EXPECT_EQ(published["action"], "gameover");
  EXPECT_EQ(published["player"]["name"], "Alpha");
  EXPECT_EQ(published["player"]["id"], "player-a");
  EXPECT_EQ(published["player"].size(), 7u);
  const nlohmann::json end = nlohmann::json::parse(first.end, nullptr, false);
  EXPECT_EQ(end["scene"], "SceneMultiplayerGameover") << first.end;

  // Again, on a fresh channel of the same content: the same log, lobby, result and end.
  const Played second = playRace(dir, "second");
  ASSERT_EQ(second.run.status, 0) << second.run.out;
  // The memory line's heap figure counts the network's buffers of that moment, which differ.
  auto comparable = [&](std::string text) {
    for (const std::string& name : {std::string("first"), std::string("second")}) {
      for (size_t at; (at = text.find(dir.path() + "/" + name)) != std::string::npos;) {
        text.replace(at, dir.path().size() + 1 + name.size(), "DIR");
      }
    }
    return std::regex_replace(text, std::regex("MemUsage: [0-9.]+ KB"), "MemUsage: N KB");
  };
  EXPECT_EQ(comparable(second.run.out), comparable(first.run.out));
  EXPECT_EQ(second.lobby, first.lobby);
  EXPECT_EQ(second.end, first.end);
  EXPECT_EQ(second.channel.back(), first.channel.back());
}

}  // namespace
