// The race lobby through the real executable: the app sent away as the lobby opens arms the
// race's abandonment before the channel has answered; the answer then arrives, but for a race
// that ends a moment later, so no stake is taken.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "tests/support/DumpQuery.hpp"
#include "tests/support/GameProcess.hpp"
#include "tests/support/RaceSteps.hpp"
#include "tests/support/RecordFiles.hpp"
#include "tests/support/TempFolder.hpp"

TEST(LobbyConnection, AnAnswerWhileTheRaceIsBeingAbandonedTakesNoStake) {
  testsupport::TempFolder dir;
  const std::string docs = dir / "docs", end = dir / "end.json";
  testsupport::launchOnce(docs, [](nlohmann::json& data) { data["coin"] = 1000; });

  testsupport::LiveGame game(docs, "--seed 3");
  ASSERT_TRUE(game.send("wait 2500\ntap Multiplayer\nwait 700\ntap btn_100\nsystem suspend\nsystem resume"))
      << game.output();
  ASSERT_TRUE(testsupport::runUntilLogged(game, "[Multiplayer] race abandoned")) << game.output();
  const std::string log = game.output();
  const size_t read = log.find("[Multiplayer] history read"), abandoned = log.find("[Multiplayer] race abandoned");
  ASSERT_NE(read, std::string::npos) << log;
  EXPECT_LT(read, abandoned) << "the channel answered while the abandonment was pending";

  ASSERT_TRUE(game.send("wait 20000\ndump " + end));
  const nlohmann::json shown = testsupport::readDump(end);
  EXPECT_EQ(shown["scene"], "SceneWelcome");
  EXPECT_EQ(shown["alert"]["message"], "Lost Network Connection");
  EXPECT_EQ(game.finish("alert ok\nquit"), 0) << game.output();
  EXPECT_EQ(testsupport::readRecord(docs, "Game")["data"]["coin"], 1000) << "no stake for the abandoned race";
}
