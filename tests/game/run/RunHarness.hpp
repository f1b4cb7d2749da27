#pragma once
// A run scene on a headless engine with the shipped records, level tables and art: enough of the
// start-up for SceneGame to be entered and flown frame by frame.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.hpp"
#include "game/run/LevelTables.hpp"
#include "game/run/Player.hpp"
#include "game/run/SceneGame.hpp"
#include "game/shell/Registry.hpp"
#include "game/shell/Scenes.hpp"
#include "game/shell/Stashling.hpp"
#include "game/shell/StashlingBinding.hpp"
#include "game/shell/ui/Ui.hpp"
#include "tests/support/TempFolder.hpp"

namespace testsupport {

class RunHarness {
 public:
  explicit RunHarness(int contentWidth = 960, int contentHeight = 640) {
    engine::Config config;
    config.headless = true;
    config.docsDir = dir / "docs";
    config.resourcesDir = VELMIDASH_RESOURCES;
    config.contentWidth = contentWidth;
    config.contentHeight = contentHeight;
    config.seed = 7;
    engine = std::make_unique<engine::Engine>(config);
    engine->log().setEcho(false);
    std::string error;
    EXPECT_TRUE(engine->startServices(&error)) << error;
    r = std::make_unique<game::Registry>(*engine);
    r->_W = contentWidth;
    r->_H = contentHeight;
    auto& stash = r->Stashling.make(game::stashlingHostFor(*engine));
    stash.DeveloperMode();
    r->game = &stash.create("Game").record;
    r->game->load("Game", "Data", engine::BaseFolder::Resources);
    r->Fingure = &stash.create("Fingure").record;
    r->Fingure->load("Fingure", "Data", engine::BaseFolder::Resources);
    auto tables = game::run::loadLevelTables(VELMIDASH_RESOURCES, contentHeight);
    EXPECT_TRUE(tables) << tables.error;
    if (tables) r->levels.make(std::move(*tables.value));
    r->ui_game = engine->display().sheet("Player/ui_game.png");
    r->wall_image = engine->display().sheet("Player/wall.png");
    r->ui.make(*engine);
    r->grpPlayer.make(*r);
    r->physics = &engine->physics().world();
    r->s.make(*r);
    // Stand-ins for the screens a run leads to, so tests can see where it went.
    for (const char* name : {"ScenePause", "SceneRevivePopup", "SceneChallengeOver", "SceneWelcome"}) {
      engine->scenes().registerScene(name, [] { return std::make_unique<engine::Scene>(); });
    }
    engine->scenes().registerScene("SceneGame", [this] {
      auto made = std::make_unique<game::run::SceneGame>(*r);
      scene = made.get();
      return made;
    });
  }

  ~RunHarness() {
    // The registry's modules go before the engine they were made on.
    r.reset();
  }

  engine::Value& data() { return (*r->game)["data"]; }

  /// Starts a run (with challenge terms when given) and runs one frame so it is entered.
  game::run::SceneGame& start(engine::Value params = engine::Value::table()) {
    engine::GotoOptions options;
    options.params = std::move(params);
    engine->scenes().gotoScene("SceneGame", options);
    frames(1);
    return *scene;
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine->runFrame(1000.0 / 60);
  }
  void ms(double time) { frames(static_cast<int>(time / (1000.0 / 60) + 0.5)); }
  /// A touch that begins and ends (one frame apart) at a node's centre.
  void tapOn(const engine::Handle<engine::Node>& node, int id = 1) {
    const engine::Box box = node->contentBounds();
    engine->touchEvent(engine::TouchPhase::Began, box.centerX(), box.centerY(), id);
    frames(1);
    engine->touchEvent(engine::TouchPhase::Ended, box.centerX(), box.centerY(), id);
    frames(1);
  }

  game::run::RunState& state() { return scene->state(); }
  engine::Group& aircraft() { return *state().aircraft; }

  TempFolder dir;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<game::Registry> r;
  game::run::SceneGame* scene = nullptr;
};

}  // namespace testsupport
