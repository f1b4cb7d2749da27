// Buttons whose call a desktop stand-in takes show what the service would: "More Games" on the
// welcome menu and the leaderboards of the options overlay on the default (Samsung) profile each
// open a small notice in the player's language, and a tap anywhere closes it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/GameProcess.hpp"
#include "tests/support/TempFolder.hpp"

namespace {

nlohmann::json readDump(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return nlohmann::json::parse(text.str(), nullptr, false);
}

std::string noticeTitle(const nlohmann::json& dump) {
  bool panel = false;
  std::string title;
  for (const auto& o : dump["objects"]) {
    if (o["layer"] != "native") continue;
    if (o["name"] == "serviceNotice") panel = true;
    if (panel && title.empty() && o["text"].is_string()) title = o["text"];
  }
  return title;
}

}  // namespace

TEST(ServiceNotice, MoreGamesAndLeaderboardsShowANoticeThatATapCloses) {
  struct Language {
    const char* args;
    const char* moreGames;
    const char* leaderboards;
  };
  const Language languages[] = {{"", "More Games", "Leaderboards"},
                                {"--device ui-language=zh-Hans", "更多游戏", "排行榜"}};
  for (const Language& language : languages) {
    SCOPED_TRACE(language.moreGames);
    testsupport::TempFolder dir;
    const std::string docs = dir / "docs";
    const std::string script =
        "wait 2500\ntap close\nwait 2000\n"
        "tap btn_welcome\nwait 100\ndump " +
        (dir / "more.json") +
        "\n"
        "tap 480 100\nwait 100\ndump " +
        (dir / "closed.json") +
        "\n"
        "tap btn_option\nwait 500\ntap btn_gamecenter\nwait 100\ndump " +
        (dir / "boards.json") +
        "\n"
        "tap serviceNoticeShade\nwait 100\ndump " +
        (dir / "back.json") + "\nquit\n";
    const testsupport::GameRun run = testsupport::runGame(docs, script, language.args);
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(noticeTitle(readDump(dir / "more.json")), language.moreGames);
    EXPECT_EQ(noticeTitle(readDump(dir / "closed.json")), "");
    const nlohmann::json boards = readDump(dir / "boards.json");
    EXPECT_EQ(noticeTitle(boards), language.leaderboards);
    EXPECT_EQ(boards["overlay"], "SceneOption");
    const nlohmann::json back = readDump(dir / "back.json");
    EXPECT_EQ(noticeTitle(back), "");
    EXPECT_EQ(back["overlay"], "SceneOption") << "the tap closed only the notice";
  }
}
