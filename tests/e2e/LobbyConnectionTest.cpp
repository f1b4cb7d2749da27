// The race lobby against a stand-in of the hosted messaging service, through the real executable:
// a connection lost before the channel's first answer arms the race's abandonment; the client
// asks again a second later and the history then arrives, but the race ends a moment after, so
// no stake is taken.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "tests/support/DumpQuery.hpp"
#include "tests/support/GameProcess.hpp"
#include "tests/support/MessagingServer.hpp"
#include "tests/support/RaceSteps.hpp"
#include "tests/support/RecordFiles.hpp"
#include "tests/support/TempFolder.hpp"

namespace {

constexpr const char* kPub = "pub-c-be879de2-ec39-4cee-86af-1e0ba530c2ce";
constexpr const char* kSub = "sub-c-e2c9bfa7-fc4a-4d93-ad7c-23a8bcfb85d3";

}  // namespace

TEST(LobbyConnection, AnswersAfterALossBeforeTheFirstAnswerTakeNoStakeForTheRaceBeingAbandoned) {
  testsupport::MessagingServer server(kPub, kSub);
  server.queueFaults({testsupport::MessagingServer::Fault::Drop});
  testsupport::TempFolder dir;
  const std::string docs = dir / "docs", settings = dir / "settings.json", end = dir / "end.json";
  testsupport::writeMessagingSettings(settings, server.origin());
  testsupport::launchOnce(docs, [](nlohmann::json& data) { data["coin"] = 1000; });

  testsupport::LiveGame game(docs, "--settings " + settings + " --seed 3");
  testsupport::openRaceLobby(game);
  // Small steps, so the service's answers (in wall time) come well within the two seconds.
  ASSERT_TRUE(testsupport::runUntilLogged(game, "[Multiplayer] race abandoned", 20, 300)) << game.output();
  const std::string log = game.output();
  const size_t lost = log.find("[Multiplayer] connection lost"), read = log.find("[Multiplayer] history read"),
               abandoned = log.find("[Multiplayer] race abandoned");
  ASSERT_NE(lost, std::string::npos) << log;
  ASSERT_NE(read, std::string::npos) << "the client asked again and read the history\n" << log;
  EXPECT_LT(lost, read);
  EXPECT_LT(read, abandoned) << "the history came while the abandonment was pending";

  ASSERT_TRUE(game.send("wait 20000\ndump " + end));
  const nlohmann::json shown = testsupport::readDump(end);
  EXPECT_EQ(shown["scene"], "SceneWelcome");
  EXPECT_EQ(shown["alert"]["message"], "Lost Network Connection");
  EXPECT_EQ(game.finish("alert ok\nquit"), 0) << game.output();
  EXPECT_EQ(testsupport::readRecord(docs, "Game")["data"]["coin"], 1000) << "no stake for the abandoned race";
}
