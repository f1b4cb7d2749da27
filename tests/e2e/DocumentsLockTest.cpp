// One game per documents folder, through the real executable: a second game on the same folder
// is refused and changes nothing; once the first has ended, quit or killed, a game starts again.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/FileText.hpp"
#include "tests/support/GameProcess.hpp"
#include "tests/support/KillableGame.hpp"
#include "tests/support/TempFolder.hpp"

namespace {

TEST(DocumentsLock, ASecondGameOnTheFolderIsRefusedUntilTheFirstHasEnded) {
  testsupport::TempFolder dir;
  const std::string docs = dir / "docs";
  const std::string refusal = "velmidash: another game is using the documents folder " + docs;
  {
    testsupport::LiveGame first(docs);
    ASSERT_TRUE(first.send("wait 500")) << first.output();
    const std::string game = testsupport::fileText(docs + "/Game.json");
    ASSERT_FALSE(game.empty());
    auto second = testsupport::runGame(docs, "wait 500\nquit\n");
    EXPECT_EQ(second.status, 2) << second.out;
    EXPECT_NE(second.out.find(refusal), std::string::npos) << second.out;
    EXPECT_EQ(testsupport::fileText(docs + "/Game.json"), game) << "the refused game touched the first one's records";
    EXPECT_FALSE(std::filesystem::exists(docs + "/Game_new.json"));
    EXPECT_EQ(first.finish("quit"), 0) << first.output();
  }
  EXPECT_EQ(testsupport::runGame(docs, "quit\n").status, 0) << "after a normal exit";

  testsupport::KillableGame killed(docs);
  ASSERT_TRUE(killed.send("wait 500")) << killed.output();
  EXPECT_EQ(testsupport::runGame(docs, "quit\n").status, 2);
  killed.killNow();
  auto after = testsupport::runGame(docs, "quit\n");
  EXPECT_EQ(after.status, 0) << "after the first was killed\n" << after.out;
}

}  // namespace
