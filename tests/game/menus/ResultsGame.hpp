#pragma once
// The whole game in-process, led to the run results: a run is started, given its figures and
// ended through the router as the revive offer ends it, or the results are reached again from
// a stand-in of the character screen.
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/storage/ValueJson.hpp"
#include "game/menus/SceneGameOver.hpp"
#include "game/shell/Scenes.hpp"
#include "game/shell/Stashling.hpp"
#include "tests/game/menus/MenuGame.hpp"

namespace menutest {

struct ResultsGame : MenuGame {
  using MenuGame::MenuGame;

  /// A screen standing in for the character screen, whose back button leads to the results.
  class Figure : public engine::Scene {
    void onEnter() override { engine().scenes().purgeScene(engine().scenes().previousName()); }
  };

  game::Record& gameRecord() { return *game->game; }
  engine::Value& data() { return (*game->game)["data"]; }
  game::Record& miss() { return *game->Miss; }

  /// Starts a run, gives it the figures and ends it: the results are being created.
  void endRun(int64_t metres, int64_t tenths, int killed = 0, int dashes = 0, int items = 0) {
    game->s->gotoSceneGame();
    frames(2);
    // The run stands still from here, as it does under the revive offer that ends it.
    game->stopPhysics();
    game->gameInformation = game::run::GameInformation{};
    game->gameInformation.runAll = metres;
    game->gameInformation.textTenths = tenths;
    game->gameInformation.killed = killed;
    game->gameInformation.headstartNum = dashes;
    game->gameInformation.prp = items;
    game->s->gameOver();
    frames(1);
  }
  /// Leaves the results for the character screen and comes back.
  void backFromCharacterScreen() {
    if (!engine->scenes().hasScene(game::Scenes::SceneFigure)) {
      engine->scenes().registerScene(game::Scenes::SceneFigure, [] { return std::make_unique<Figure>(); });
    }
    game->s->gotoSceneFigure();
    wait(1100);
    game->s->gameOver();
    frames(1);
  }
  game::SceneGameOver& results() {
    return *static_cast<game::SceneGameOver*>(engine->scenes().scene(game::Scenes::SceneGameOver));
  }
};

}  // namespace menutest
