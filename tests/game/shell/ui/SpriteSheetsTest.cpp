/*
 * Checks the frame tables that turn frame names into numbers on a sheet. The shared tables are
 * loaded from the game's real resources, and the other two tests use the small fixture sheets. A
 * change to the packed sheets that moves a frame shows up here as a different number.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.hpp"
#include "engine/Engine.hpp"
#include "game/shell/ui/SpriteSheets.hpp"

namespace {

struct SharedSheetsTest : ::testing::Test {
  // Replaces the fixture's default folder with the game's own resources.
  engine::Engine engine{uitest::fixtureConfig(VELMIDASH_RESOURCES)};
  std::vector<std::string> logged;
  SharedSheetsTest() {
    engine.log().setEcho(false);
    engine.log().addSink([this](std::string_view line) { logged.emplace_back(line); });
  }
};

}  // namespace

TEST_F(SharedSheetsTest, FrameNumbersOfTheSharedTables) {
  auto sheets = game::loadSharedSheets(engine.display());
  // The message is built only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(logged.empty()) << logged.front();
  struct Case {
    const game::FrameTable* table;
    const char* frame;
    int index;
  };
  // Frame numbers start at 1, and youWin at 40 is the last of the 40 frames on its sheet.
  for (const Case& c : {Case{&sheets.wall_sheet, "loading01_50%", 21}, Case{&sheets.wall_sheet, "youWin", 40},
                        Case{&sheets.wall_sheet, "bg1_01", 1}, Case{&sheets.other_sheet, "back", 1},
                        Case{&sheets.other_sheet, "score_heightscore", 31}}) {
    EXPECT_EQ(c.table->getFrameIndex(c.frame), c.index) << c.frame;
  }
  EXPECT_EQ(sheets.wall_sheet.getSheet()->frameCount(), 40);
  EXPECT_EQ(sheets.wall_sheet.sheetContentWidth(), 2048);
  EXPECT_EQ(sheets.other_sheet.sheetContentHeight(), 1024);
  EXPECT_EQ(sheets.wall_image, sheets.wall_sheet.getSheet());
  // An unknown name gives an empty result, so callers must test it before using the number.
  EXPECT_FALSE(sheets.other_sheet.getFrameIndex("no such frame"));
  // "btn_pausemenu" and "btn_restart" share one rectangle.
  auto* pause = sheets.other_image->frame(*sheets.other_sheet.getFrameIndex("btn_pausemenu"));
  auto* restart = sheets.other_image->frame(*sheets.other_sheet.getFrameIndex("btn_restart"));
  EXPECT_EQ(pause->x, restart->x);
  EXPECT_EQ(pause->y, restart->y);
  for (auto* table : {&sheets.ui_newsheet, &sheets.ui_gameinfo}) EXPECT_TRUE(table->loaded()) << table->moduleName();
}

TEST(FrameTables, TrimmedFramesShowAtTheirUntrimmedSize) {
  engine::Engine engine{uitest::fixtureConfig()};
  auto table = game::FrameTable::load(engine.display(), "kit", "kit.png");
  auto& scene = engine.display().layer(engine::Layer::Scene);
  auto image = engine.display().newImage(scene, table.getSheet(), *table.getFrameIndex("trim"));
  image->x = 100;
  image->y = 100;
  EXPECT_EQ(image->width, 40);
  EXPECT_EQ(image->height, 30);
  auto box = image->contentBounds();
  // Images are placed by their centre: 100 - 40 / 2 = 80 and 100 - 30 / 2 = 85. The trimmed size
  // would give other edges.
  EXPECT_DOUBLE_EQ(box.left, 80);
  EXPECT_DOUBLE_EQ(box.top, 85);
}

TEST(FrameTables, AMissingTableLogsItsNameAndAnswersNothing) {
  engine::Engine engine{uitest::fixtureConfig()};
  std::vector<std::string> logged;
  engine.log().setEcho(false);
  engine.log().addSink([&](std::string_view line) { logged.emplace_back(line); });
  auto table = game::FrameTable::load(engine.display(), "Player/none", "Player/none.png");
  // A missing file does not throw. The table stays unloaded and answers every lookup as unknown,
  // here even for a name that exists in another table.
  EXPECT_FALSE(table.loaded());
  EXPECT_FALSE(table.getFrameIndex("back"));
  // Stops the test before front() is called on an empty list.
  ASSERT_FALSE(logged.empty());
  EXPECT_NE(logged.front().find("Player/none.sheet.json"), std::string::npos);
}
