/*
 * Ties each router name to a factory that makes a new scene object whenever it is called.
 * Registration itself constructs no scene, which lets the start-up call it before the modules that
 * scenes may use exist. The factories keep a reference to the registry, so it must outlive their
 * last call.
 */
#include "game/SceneCatalog.hpp"

#include <memory>

#include "engine/Engine.hpp"
#include "game/menus/SceneChallenge.hpp"
#include "game/menus/SceneChallengeOver.hpp"
#include "game/menus/SceneEnough.hpp"
#include "game/menus/SceneFigure.hpp"
#include "game/menus/SceneGameOver.hpp"
#include "game/menus/SceneOption.hpp"
#include "game/menus/SceneOptionOverlay.hpp"
#include "game/menus/SceneWelcome.hpp"
#include "game/menus/dialyreward/RewardMainOverLay.hpp"
#include "game/race/Multiplayer.hpp"
#include "game/race/SceneContect.hpp"
#include "game/race/SceneMultiplayer.hpp"
#include "game/race/SceneMultiplayerGameover.hpp"
#include "game/run/SceneGame.hpp"
#include "game/run/overlays/Scene321.hpp"
#include "game/run/overlays/SceneHelp.hpp"
#include "game/run/overlays/ScenePause.hpp"
#include "game/run/overlays/SceneRevivePopup.hpp"
#include "game/shell/Registry.hpp"
#include "game/shell/SceneLoading.hpp"
#include "game/shell/Scenes.hpp"

namespace game {
namespace {

template <class SceneClass>
void add(Registry& r, const char* name) {
  // The capture refers to the caller's Registry, not to the parameter, so it stays valid after add
  // returns.
  r.engine.scenes().registerScene(name, [&r] { return std::make_unique<SceneClass>(r); });
}

}  // namespace

void registerScenes(Registry& r) {
  add<SceneLoading>(r, Scenes::SceneLoading);
  // Written out because this scene needs a hook set after construction, which add cannot do.
  r.engine.scenes().registerScene(Scenes::SceneGame, [&r] {
    auto scene = std::make_unique<run::SceneGame>(r);
    // The players pointer is fetched at each call, so the run gets what the registry holds then,
    // not what it held at registration.
    scene->nowGame = [&r] { return race::runOpponents(r.players.get()); };
    return scene;
  });
  add<SceneWelcome>(r, Scenes::SceneWelcome);
  add<SceneOption>(r, Scenes::SceneOption);
  // Here the router name differs from the class name; a lookup goes by the router name.
  add<SceneOptionOverlay>(r, Scenes::Language);
  add<SceneGameOver>(r, Scenes::SceneGameOver);
  add<RewardMainOverLay>(r, Scenes::OverlayAward);
  add<run::ScenePause>(r, Scenes::ScenePause);
  add<run::Scene321>(r, Scenes::Scene321);
  add<run::SceneRevivePopup>(r, Scenes::SceneRevive);
  add<run::SceneHelp>(r, Scenes::SceneHelp);
  add<SceneEnough>(r, Scenes::SceneEnough);
  add<race::SceneMultiplayer>(r, Scenes::SceneMultiplayer);
  add<race::SceneContect>(r, Scenes::SceneContect);
  add<race::SceneMultiplayerGameover>(r, Scenes::SceneMultiplayerGameover);
  add<SceneFigure>(r, Scenes::SceneFigure);
  add<SceneChallenge>(r, Scenes::SceneChallenge);
  add<SceneChallengeOver>(r, Scenes::SceneChallengeOver);
}

}  // namespace game
