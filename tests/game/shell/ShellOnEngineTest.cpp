// The shell modules on the real engine: resources, settings keys, files, alerts and app events.
#include <gtest/gtest.h>

#include "engine/Engine.hpp"
#include "game/shell/Localization.hpp"
#include "game/shell/StashlingBinding.hpp"
#include "tests/support/TempFolder.hpp"

TEST(ShellOnEngine, TextsFromResourcesRecordsSavedOnEventsAndTheIntegrityAlert) {
  testsupport::TempFolder dir;
  engine::Config config;
  config.headless = true;
  config.docsDir = dir / "docs";
  config.resourcesDir = std::string(VELMIDASH_SOURCE_DIR) + "/assets";
  engine::Engine engine(config);
  engine.log().setEcho(false);
  std::string error;
  ASSERT_TRUE(engine.startServices(&error)) << error;
  auto& files = engine.services().files();

  // The texts come from the same resource folder.
  game::Localization language(engine);
  language.set("English");
  EXPECT_EQ(language.text("play"), "Play");

  const std::string gameFile = dir / "docs/Game.json";
  {
    game::Stashling stash(game::stashlingHostFor(engine));
    game::Record& game = stash.create("Game").record.encrypt();
    game.set("coin", 1);
    engine.systemEvent(engine::SystemEvent::MemoryWarning);
    EXPECT_NE(files.read(gameFile).value_or("").find("\"coin\":1"), std::string::npos);
    game.set("coin", 2);
    engine.systemEvent(engine::SystemEvent::Suspend);
    EXPECT_NE(files.read(gameFile).value_or("").find("\"coin\":2"), std::string::npos);
    engine.systemEvent(engine::SystemEvent::Resume);
  }
  // The shipped settings hold the key the companion was made with: the test passes.
  {
    game::Stashling stash(game::stashlingHostFor(engine));
    EXPECT_TRUE(stash.create("Game").result.ok);
    EXPECT_EQ(engine.native().alertCount(), 0u);
  }
  // A changed file fails it: the alert comes up, and "Fix it!" removes the file and ends the app.
  ASSERT_TRUE(files.write(gameFile, "{\"coin\":99999}"));
  game::Stashling stash(game::stashlingHostFor(engine));
  auto opened = stash.create("Game");
  EXPECT_FALSE(opened.result.ok);
  auto alert = engine.native().topAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, "ERROR:4");
  EXPECT_EQ(alert->message, "File: \"" + gameFile + "\" is corrupted!");
  EXPECT_TRUE(engine.native().pressAlertButton("Fix it! ( Will loss all data! )"));
  EXPECT_FALSE(files.exists(gameFile));
  EXPECT_TRUE(files.exists(gameFile + ".corrupt"));
  EXPECT_TRUE(engine.quitRequested());
  EXPECT_EQ(engine.exitStatus(), 1);
}
