/*
 * Turns each navigation request into one of three engine calls: a plain change with parameters, a
 * 500 ms fade with an empty table, or an overlay on top of the current scene. The public methods
 * mostly pick the scene name and fill the parameter table. Two values outlive a change and affect
 * later calls: isChallenge decides where restart leads, and lastChallengeParams lets the challenge
 * result open again without new terms.
 */
#include "game/shell/Scenes.hpp"

#include "engine/Engine.hpp"
#include "game/shell/Registry.hpp"

namespace game {

Scenes::Scenes(Registry& registry) : r_(registry) { r_.isMultiplayer = false; }

void Scenes::changeTo(const char* name, engine::Value params) {
  engine::GotoOptions options;
  options.params = std::move(params);
  r_.engine.scenes().gotoScene(name, std::move(options));
}

void Scenes::fadeTo(const char* name) {
  engine::GotoOptions options;
  options.effect = engine::Transition::Fade;
  options.time = kFadeMs;
  options.params = engine::Value::table();
  r_.engine.scenes().gotoScene(name, std::move(options));
}

void Scenes::show(const char* name, bool modal, engine::Value params) {
  r_.engine.scenes().showOverlay(name, engine::OverlayOptions{modal, std::move(params)});
}

// The named scene is not entered here: its name travels under "goto" to the loading scene, which
// reads it in onCreate and changes to it.
void Scenes::gotoScene(const std::string& name) {
  engine::Value params = engine::Value::table();
  params.set("goto", name);
  changeTo(SceneLoading, std::move(params));
}

// The loading scene forwards only a name, no odds, so a challenge goes back to its set-up instead
// of straight into the run.
void Scenes::restart() { gotoScene(isChallenge ? SceneChallenge : SceneGame); }

void Scenes::pause() { show(ScenePause, true); }

void Scenes::continue_() { r_.engine.scenes().hideOverlay(); }

void Scenes::Revive() { show(SceneRevive, true); }

void Scenes::gotoScene321() { show(Scene321, true); }

void Scenes::gotoSceneOption(std::optional<bool> flag) {
  engine::Value params = engine::Value::table();
  // Leaving the key out keeps "no flag given" distinct from false.
  if (flag) params.set("bool", *flag);
  show(SceneOption, true, std::move(params));
}

void Scenes::gotoSceneHelp() { show(SceneHelp, true); }

void Scenes::gotoSceneEnough(const engine::Value& num) {
  engine::Value params = engine::Value::table();
  if (!num.isNil()) params.set("Num", num);
  show(SceneEnough, true, std::move(params));
}

void Scenes::gameOver() { fadeTo(SceneGameOver); }

void Scenes::gotoSceneFigure() { fadeTo(SceneFigure); }

void Scenes::gotoSceneGame(const engine::Value& odds) {
  engine::Value params = engine::Value::table();
  // Written on every call, so a plain run after a challenge clears the flag for restart.
  isChallenge = odds.isTable();
  if (isChallenge) params.set("odds", odds);
  changeTo(SceneGame, std::move(params));
}

void Scenes::gotoSceneWelcome(std::optional<double> num) {
  engine::Value params = engine::Value::table();
  if (num) params.set("num", *num);
  changeTo(SceneWelcome, std::move(params));
}

void Scenes::gotoSceneChallenge() { fadeTo(SceneChallenge); }

void Scenes::gotoChallengeOver(const engine::Value& terms) {
  if (!terms.isNil()) lastChallengeParams = terms;
  // The result scene reads the terms as its whole parameter set.
  changeTo(SceneChallengeOver, lastChallengeParams.isNil() ? engine::Value::table() : lastChallengeParams);
}

void Scenes::gotoSceneMultiplayer() { fadeTo(SceneMultiplayer); }

void Scenes::gotoSceneContect() {
  r_.isMultiplayer = true;
  fadeTo(SceneContect);
}

void Scenes::gotoSceneMultiplayerGameover() { changeTo(SceneMultiplayerGameover); }

void Scenes::showDailyAward() { show(OverlayAward, false); }

void Scenes::showLanguage() { show(Language, false); }

}  // namespace game
