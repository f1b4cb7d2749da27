#pragma once
// The whole game in-process, led into the challenge: the set-up reached through the router, and
// a challenge run given its figures and ended as a challenge run ends (the router's hand-off
// with the terms), or the result reached again from a stand-in of the character screen.
#include <string>

#include "game/menus/ChallengeTerms.hpp"
#include "game/menus/SceneChallenge.hpp"
#include "game/menus/SceneChallengeOver.hpp"
#include "tests/game/menus/ResultsGame.hpp"

namespace menutest {

struct ChallengeGame : ResultsGame {
  using ResultsGame::ResultsGame;

  /// The set-up, faded in, with this many coins.
  game::SceneChallenge& openSetUp(double coins) {
    data().set("coin", coins);
    game->s->gotoSceneChallenge();
    wait(600);
    return setUp();
  }
  game::SceneChallenge& setUp() {
    return *static_cast<game::SceneChallenge*>(engine->scenes().scene(game::Scenes::SceneChallenge));
  }

  /// Starts a challenge run on the terms, gives it the figures and hands it to the result.
  void endChallenge(const game::ChallengeTerms& terms, int64_t metres, int64_t tenths) {
    game->s->gotoSceneGame(terms.toValue());
    frames(2);
    // The run stands still from here, as it does once its life is used up.
    game->stopPhysics();
    game->gameInformation = game::run::GameInformation{};
    game->gameInformation.runAll = metres;
    game->gameInformation.textTenths = tenths;
    game->s->gotoChallengeOver(terms.toValue());
    frames(1);
  }
  /// Leaves the result by its character button and comes back by the character screen's back
  /// button.
  bool backToChallengeResult() {
    if (!tap("btn_tasks")) return false;
    wait(700);
    if (engine->scenes().currentName() != game::Scenes::SceneFigure || !tap("back")) return false;
    frames(2);
    return true;
  }
  game::SceneChallengeOver& result() {
    return *static_cast<game::SceneChallengeOver*>(engine->scenes().scene(game::Scenes::SceneChallengeOver));
  }
  std::string scene() const { return engine->scenes().currentName(); }
  /// Times a sound file was started, on whatever channel.
  int played(const std::string& file) const {
    const std::string start = "audio: play " + file + " ";
    int count = 0;
    for (const std::string& line : log) count += line.rfind(start, 0) == 0;
    return count;
  }
};

}  // namespace menutest
