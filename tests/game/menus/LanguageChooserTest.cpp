// The language chooser on the whole game: the tick, switching English and Chinese with the texts
// on screen, the saved choice across a restart, the close button, and the menu beneath it.
#include <gtest/gtest.h>

#include "engine/storage/ValueJson.hpp"
#include "game/menus/SceneWelcome.hpp"
#include "game/shell/Localization.hpp"
#include "game/shell/Scenes.hpp"
#include "tests/game/menus/MenuGame.hpp"

namespace {

using menutest::MenuGame;

// Reads the file as it is on disk, without finishBackgroundSaves, so a check right after a tap
// shows whether the choice was written by then. A missing file is read as an empty record.
std::string savedLanguage(MenuGame& g) {
  auto text = g.engine->services().files().read(g.engine->config().docsDir + "/Game.json");
  return engine::fromJson(text.value_or("{}")).value_or(engine::Value()).get("language").asText();
}

// Returns the first visible match, or nullptr when there is none. The engine owns the node, so
// look it up again after the screen changes.
engine::Node* shownNode(MenuGame& g, const std::string& name) {
  for (engine::Node* node : engine::visibleObjects(*g.engine)) {
    if (node->name() == name) return node;
  }
  return nullptr;
}

TEST(LanguageChooser, SwitchesBetweenEnglishAndChineseAndTheChoiceIsKept) {
  // Declared outside both blocks so that the folder outlives the first game. The second game then
  // starts on the files the first one left, as after a restart.
  testsupport::TempFolder docs;
  {
    MenuGame g({}, std::nullopt, &docs);
    g.wait(2100);
    EXPECT_EQ(g.shown("Play"), 1);
    ASSERT_TRUE(g.tap("language"));
    ASSERT_EQ(g.overlay(), game::Scenes::Language);
    // The tick stands on the current language's button.
    engine::Node* tick = shownNode(g, "right");
    engine::Node* english = shownNode(g, "English");
    ASSERT_TRUE(tick && english);
    // The same offset of 52 is expected from the Chinese button after the restart, which proves
    // that the tick moved with the language.
    EXPECT_EQ(tick->contentBounds().centerX() - english->contentBounds().centerX(), 52);
    // The current language's button only shows the press.
    ASSERT_TRUE(g.tap("English"));
    EXPECT_EQ(g.overlay(), game::Scenes::Language);
    EXPECT_EQ(g.game->language->get(), "English");

    ASSERT_TRUE(g.tap("Chinese"));
    // Choosing another language closes the chooser, whereas pressing the current one above left it
    // open.
    EXPECT_EQ(g.overlay(), "");
    EXPECT_EQ(g.game->language->get(), "Chinese");
    EXPECT_EQ(savedLanguage(g), "Chinese") << "saved at once";
    // Text objects are found by the text they show, so these counts prove that the menu already on
    // screen was translated without being reopened.
    EXPECT_EQ(g.shown("开始"), 1);
    EXPECT_EQ(g.shown("Play"), 0);
    EXPECT_EQ(g.shown("挑战"), 1);
    EXPECT_EQ(g.engine->scenes().currentName(), game::Scenes::SceneWelcome);
  }
  {
    MenuGame g({}, std::nullopt, &docs);
    g.wait(2100);
    EXPECT_EQ(g.game->language->get(), "Chinese") << "a restart keeps the choice";
    EXPECT_EQ(g.shown("开始"), 1);
    ASSERT_TRUE(g.tap("language"));
    engine::Node* tick = shownNode(g, "right");
    engine::Node* chinese = shownNode(g, "Chinese");
    ASSERT_TRUE(tick && chinese);
    EXPECT_EQ(tick->contentBounds().centerX() - chinese->contentBounds().centerX(), 52);
    ASSERT_TRUE(g.tap("English"));
    EXPECT_EQ(g.shown("Play"), 1);
    EXPECT_EQ(savedLanguage(g), "English");
  }
}

TEST(LanguageChooser, CloseChangesNothingAndTheMenuBeneathStillAnswers) {
  MenuGame g;
  g.wait(2100);
  ASSERT_TRUE(g.tap("language"));
  // Not modal: the missions tab outside the chooser's buttons acts.
  ASSERT_TRUE(g.tap("Missions"));
  auto* menu = static_cast<game::SceneWelcome*>(g.engine->scenes().scene(game::Scenes::SceneWelcome));
  EXPECT_TRUE(menu->panelOpen());
  EXPECT_EQ(g.overlay(), game::Scenes::Language);

  // Read just before closing, so that only the close button can account for a difference in the
  // saved language.
  const std::string before = savedLanguage(g);
  ASSERT_TRUE(g.tap("close"));
  EXPECT_EQ(g.overlay(), "");
  EXPECT_EQ(g.game->language->get(), "English");
  EXPECT_EQ(savedLanguage(g), before);
}

TEST(LanguageChooser, AChineseBuildStartsInChineseWhateverWasChosen) {
  testsupport::TempFolder docs;
  {
    MenuGame g({}, std::nullopt, &docs);
    g.wait(2100);
    ASSERT_TRUE(g.tap("language"));
    // English is the language at the start and pressing it would do nothing, so the test goes to
    // Chinese and back to have English saved as an explicit choice.
    ASSERT_TRUE(g.tap("Chinese"));
    ASSERT_TRUE(g.tap("language"));
    ASSERT_TRUE(g.tap("English"));
    EXPECT_EQ(savedLanguage(g), "English");
  }
  // The same folder with another store: the saved English is present, and the build must still
  // override it.
  MenuGame g({{"store", "chinaXiaomi"}, {"platform", "Android"}}, std::nullopt, &docs);
  g.wait(2100);
  EXPECT_EQ(g.game->language->get(), "Chinese");
  EXPECT_EQ(g.shown("开始"), 1);
}

}  // namespace
