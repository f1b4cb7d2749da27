// Stashling on the real engine: settings keys, files, alerts and the app's events.
#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/device/Services.hpp"
#include "game/shell/StashlingBinding.hpp"
#include "tests/support/TempFolder.hpp"

TEST(StashlingBinding, SavesOnEngineEventsAndEndsTheAppAfterAnIntegrityAlert) {
  testsupport::TempFolder dir;
  engine::Config config;
  config.headless = true;
  engine::Engine engine(config);
  engine.log().setEcho(false);
  engine::ServicesConfig servicesConfig;
  servicesConfig.folders.documents = dir / "docs";
  servicesConfig.folders.resources = std::string(VELMIDASH_SOURCE_DIR) + "/assets";
  servicesConfig.headless = true;
  servicesConfig.appClockMs = [] { return 0.0; };
  std::string error;
  auto services = engine::Services::create(servicesConfig, &error);
  ASSERT_TRUE(services) << error;
  auto& files = services->files();
  const std::string gameFile = dir / "docs/Game.json";
  {
    game::Stashling stash(game::stashlingHostFor(engine, *services));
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
    game::Stashling stash(game::stashlingHostFor(engine, *services));
    EXPECT_TRUE(stash.create("Game").result.ok);
    EXPECT_EQ(engine.native().alertCount(), 0u);
  }
  // A changed file fails it: the alert comes up, and "Fix it!" removes the file and ends the app.
  ASSERT_TRUE(files.write(gameFile, "{\"coin\":99999}"));
  game::Stashling stash(game::stashlingHostFor(engine, *services));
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
