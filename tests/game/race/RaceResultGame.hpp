#pragma once
// The whole game in-process, led to the race result: a lobby is entered on the local messaging
// service (so the result has a channel to be published on), the opponents are set, a race run is
// started and ended as the run ends it, with the figures the test gives.
#include <memory>
#include <string>
#include <vector>

#include "game/race/Multiplayer.hpp"
#include "game/race/RaceAbandonment.hpp"
#include "game/race/SceneMultiplayerGameover.hpp"
#include "game/shell/Scenes.hpp"
#include "game/shell/ServiceParams.hpp"
#include "game/shell/Stashling.hpp"
#include "game/shell/platform/Platform.hpp"
#include "tests/game/menus/MenuGame.hpp"

namespace racetest {

struct RaceResultGame : menutest::MenuGame {
  RaceResultGame() {
    wait(2500);
    game->players.make(*game);
    game::race::LobbyParams lobby;
    game::ServiceParams params(engine->services().settings());
    lobby.contect = {params.pubNubPublishKey(), params.pubNubSubscribeKey()};
    lobby.start = [] {};
    // As the lobby arms it, so that a suspend here abandons the race.
    lobby.errorback = [r = game.get()] { ::game::race::armAbandonment(*r); };
    game->players->goin_in_lobby(std::move(lobby));
    wait(500);
  }

  engine::Value& data() { return (*game->game)["data"]; }
  game::race::Multiplayer& players() { return *game->players; }

  /// Opponents who survived these whole seconds, in this order.
  void setOpponents(const std::vector<double>& seconds) {
    players().nowGame.clear();
    int n = 0;
    for (double s : seconds) {
      auto o = std::make_shared<game::race::Opponent>();
      o->name = "Rival" + std::to_string(++n);
      o->id = o->name;
      o->playerNum = n;
      o->onceTimer = s;
      players().nowGame.push_back(o);
    }
  }

  /// A race run of `ms` that flew `metres` and collected `tenths` tenths of a coin, at `stake`.
  void endRace(double ms, int64_t metres, int64_t tenths, double stake = 100) {
    game->multiplayerMoney = stake;
    game->isMultiplayer = true;
    game->s->gotoSceneGame();
    frames(2);
    game->stopPhysics();
    game->gameInformation = game::run::GameInformation{};
    game->gameInformation.runAll = metres;
    game->gameInformation.textTenths = tenths;
    game->gameInformation.MultiplayerTime = ms;
    game->s->gotoSceneMultiplayerGameover();
    frames(1);
  }

  game::race::SceneMultiplayerGameover& result() {
    return *static_cast<game::race::SceneMultiplayerGameover*>(
        engine->scenes().scene(game::Scenes::SceneMultiplayerGameover));
  }
  /// The last result on the race channel.
  engine::Value lastPublished() {
    const auto& kept = game->platform->messaging.kept(game::race::Multiplayer::publishChannel);
    return kept.empty() ? engine::Value() : kept.back();
  }
};

}  // namespace racetest
