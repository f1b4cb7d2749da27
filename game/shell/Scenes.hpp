#pragma once
// `Scenes`, the scene router (`s`): one operation per destination, each with its transition and
// the parameters it passes, and the navigation state that spans scenes (the challenge terms and
// whether a race is under way). Every change of screen and every popup goes through here.
#include <optional>
#include <string>

#include "engine/storage/Value.hpp"

namespace game {

class Registry;

class Scenes {
 public:
  // The scene names.
  static constexpr const char* SceneLoading = "SceneLoading";
  static constexpr const char* ScenePause = "ScenePause";
  static constexpr const char* SceneGameOver = "SceneGameOver";
  static constexpr const char* SceneGame = "SceneGame";
  static constexpr const char* SceneRevive = "SceneRevivePopup";
  static constexpr const char* SceneWelcome = "SceneWelcome";
  static constexpr const char* SceneFigure = "SceneFigure";
  static constexpr const char* SceneChallenge = "SceneChallenge";
  static constexpr const char* Scene321 = "Scene321";
  static constexpr const char* SceneEnough = "SceneEnough";
  static constexpr const char* SceneOption = "SceneOption";
  static constexpr const char* SceneHelp = "SceneHelp";
  static constexpr const char* SceneChallengeOver = "SceneChallengeOver";
  static constexpr const char* SceneMultiplayer = "SceneMultiplayer";
  static constexpr const char* SceneContect = "SceneContect";
  static constexpr const char* SceneMultiplayerGameover = "SceneMultiplayerGameover";
  /// The daily-reward overlay.
  static constexpr const char* OverlayAward = "dialyreward/RewardMainOverLay";
  /// The language chooser.
  static constexpr const char* Language = "SceneOptionOverlay";

  /// The length of the fading changes, in ms.
  static constexpr double kFadeMs = 500;

  /// Loading the router clears the registry's `isMultiplayer`.
  explicit Scenes(Registry& registry);

  /// Whether the last `gotoSceneGame` carried challenge terms.
  bool isChallenge = false;
  /// The terms last given to `gotoChallengeOver` (nil until then).
  engine::Value lastChallengeParams;

  /// Changes to the loading scene, which then opens `name` afresh.
  void gotoScene(const std::string& name);
  /// A fresh challenge set-up after a challenge run, else a fresh run.
  void restart();
  /// The pause overlay (modal).
  void pause();
  /// `continue`: hides the current overlay.
  void continue_();
  /// The revive offer (modal).
  void Revive();
  /// The 3-2-1 countdown (modal).
  void gotoScene321();
  /// The options overlay (modal), with `bool` when a flag is given.
  void gotoSceneOption(std::optional<bool> flag = std::nullopt);
  /// The control-help overlay (modal).
  void gotoSceneHelp();
  /// The coins popup (modal), with `Num` when an argument (a character number or a text) is given.
  void gotoSceneEnough(const engine::Value& num = engine::Value());
  /// Fades to the run results; no parameters.
  void gameOver();
  /// Fades to the character screen.
  void gotoSceneFigure();
  /// Changes to the run; a table argument is the challenge terms (`odds`).
  void gotoSceneGame(const engine::Value& odds = engine::Value());
  /// Changes to the welcome menu, with `num` when a number is given.
  void gotoSceneWelcome(std::optional<double> num = std::nullopt);
  /// Fades to the challenge set-up.
  void gotoSceneChallenge();
  /// Changes to the challenge result with the given terms, or the ones kept from the last call.
  void gotoChallengeOver(const engine::Value& terms = engine::Value());
  /// Fades to the race room.
  void gotoSceneMultiplayer();
  /// Sets `isMultiplayer`, then fades to the race lobby.
  void gotoSceneContect();
  /// Changes to the race result.
  void gotoSceneMultiplayerGameover();
  /// The daily-reward overlay (not modal).
  void showDailyAward();
  /// The language chooser (not modal).
  void showLanguage();

 private:
  void changeTo(const char* name, engine::Value params = engine::Value::table());
  void fadeTo(const char* name);
  void show(const char* name, bool modal, engine::Value params = engine::Value::table());

  Registry& r_;
};

}  // namespace game
