// Two players race each other through the real executable: two documents folders with their own
// device identifiers, one stand-in of the hosted messaging service seeded with 35 foreign results.
// Player A races and publishes; player B's lobby then shows three opponents from the service's
// results, and the service holds A's result in the channel's message form.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>
#include <string>

#include "engine/storage/ValueJson.hpp"
#include "tests/support/FileText.hpp"
#include "tests/support/GameProcess.hpp"
#include "tests/support/MessagingKeys.hpp"
#include "tests/support/MessagingServer.hpp"
#include "tests/support/RaceSteps.hpp"
#include "tests/support/RealTimeWait.hpp"
#include "tests/support/SeededResults.hpp"
#include "tests/support/TempFolder.hpp"

namespace {

using testsupport::kChannel;
using testsupport::kPub;
using testsupport::kSub;

TEST(RaceBetweenPlayers, OnePlayersResultReachesAnotherPlayersLobbyThroughTheService) {
  testsupport::MessagingServer server(kPub, kSub);
  server.setHoldMs(500);
  std::set<std::string> fromService = {"Alpha"};
  for (int k = 1; k <= testsupport::kSeededPlayers; ++k) fromService.insert(testsupport::seededName(k));
  server.seed(kChannel, testsupport::seededResults());
  testsupport::TempFolder dir;
  const std::string settings = testsupport::writeMessagingSettings(dir / "settings.json", server.origin());

  // Player A races: the countdown, a run that loses its life without input, the race result.
  {
    testsupport::LiveGame a(dir / "docsA", "--settings " + settings + " --device device-id=player-a --seed 5");
    testsupport::enterRaceLobby(a, "Alpha");
    ASSERT_TRUE(testsupport::runUntilLogged(a, "[Multiplayer] result published", 5000, 40)) << a.output();
    EXPECT_TRUE(
        server.waitUntil([](const testsupport::MessagingServer& s) { return s.messages(kChannel).size() == 36; },
                         static_cast<int>(testsupport::kHangGuard.count())));
    EXPECT_EQ(a.finish("quit"), 0);
  }
  const std::vector<std::string> kept = server.messages(kChannel);
  ASSERT_EQ(kept.size(), 36u);
  const nlohmann::json published = nlohmann::json::parse(kept.back(), nullptr, false);
  ASSERT_TRUE(published.is_object()) << kept.back();
  EXPECT_EQ(published.size(), 2u);
  EXPECT_EQ(published["action"], "gameover");
  const nlohmann::json& player = published["player"];
  EXPECT_EQ(player.size(), 7u) << player.dump();
  EXPECT_EQ(player["name"], "Alpha");
  EXPECT_EQ(player["id"], "player-a");
  EXPECT_EQ(player["playerNum"], 1);
  EXPECT_EQ(player["allTimes"], 1);
  EXPECT_TRUE(player["winTimes"] == 0 || player["winTimes"] == 1);
  EXPECT_TRUE(player["runMeters"].is_number() && player["runMeters"] > 0);
  EXPECT_TRUE(player["onceTimer"].is_number_integer() && player["onceTimer"] > 0);

  // Player B's lobby: three opponents, each one of the service's results.
  testsupport::LiveGame b(dir / "docsB", "--settings " + settings + " --device device-id=player-b --seed 9");
  testsupport::enterRaceLobby(b);
  EXPECT_NE(b.output().find("[Multiplayer] history read: 36 results, 0 skipped"), std::string::npos) << b.output();
  const std::string state = dir / "lobby.json";
  ASSERT_TRUE(b.send("wait 3500\ndump " + state));
  const nlohmann::json dump = nlohmann::json::parse(testsupport::fileText(state), nullptr, false);
  ASSERT_FALSE(dump.is_discarded());
  EXPECT_EQ(dump["scene"], "SceneContect");
  std::multiset<std::string> shown;
  for (const auto& object : dump["objects"]) {
    if (object["text"].is_string() && fromService.count(object["text"])) shown.insert(object["text"]);
  }
  EXPECT_EQ(shown.size(), 3u) << dump.dump();
  EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()).size(), 3u) << "three different opponents";
  EXPECT_EQ(b.finish("quit"), 0);
}

}  // namespace
