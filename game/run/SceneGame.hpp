#pragma once
// `SceneGame`, the run scene: one run from its start to the hand-off that follows the loss of the
// last life point, or until the player leaves through the pause overlay. It builds the run's view
// (camera layers, aircraft, HUD, controls), keeps the run's three per-frame listeners and the
// seven application events while entered, pauses the run under overlays and cleans up on exit.
//
// The world's part of the run (streaming, bodies, collision rules, pick-ups, life and power-up
// timers, weather) is RunWorld; the boss fight is BossFight. The scene calls them at fixed points
// and they reach the run's state through state() and the scene's entry points below.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Scene.hpp"
#include "game/run/RunState.hpp"
#include "game/run/SteeringTouches.hpp"

namespace engine::physics {
struct NodeCollision;
}

namespace game {
class Button;
class Registry;
}  // namespace game

namespace game::run {

class BossFight;
class RunWorld;
class Tutorial;

/// One race opponent as the race module hands it to the run.
struct RaceOpponent {
  std::string name;
  /// The opponent's character, 1 to 10.
  int playerNum = 1;
  /// Whole seconds the opponent survived.
  double onceTimer = 0;
  /// Marked out by the race clock.
  bool isdead = false;
};

class SceneGame : public engine::Scene {
 public:
  explicit SceneGame(Registry& registry);
  ~SceneGame() override;

  void onCreate(engine::Group& view, const engine::Value& params) override;
  void onEnter() override;
  void onExit() override;
  void onDestroy() override;
  void onOverlayShown(const std::string& overlayName) override;
  void onOverlayHidden(const std::string& overlayName) override;

  Registry& registry() { return r_; }
  RunState& state() { return state_; }
  RunWorld& world() { return *world_; }
  BossFight& bossFight() { return *boss_; }
  Tutorial& tutorial() { return *tutorial_; }

  // --- Entry points for the run's modules ------------------------------------------------------
  /// `changeLife`: a positive whole number of points; heal true heals, false damages.
  void changeLife(int points, bool heal = false);
  /// `revive`: the revive offer has been paid: full life and a fresh shield.
  void revive();
  /// `refreshCoinBoard`: the coin and silver boards from the run record.
  void refreshCoinBoard();
  /// `addShoot`: caps the ammunition at the capacity and redraws the ammunition icons.
  void addShoot();
  /// `pauseRun` and `resumeRun`: the world and every managed timer and tween stop or go on.
  void pauseRun();
  void resumeRun();
  /// Hands the run over `delayMs` later through a plain delayed call (a challenge's or a race's
  /// end). From now on the pause button and shooting do nothing; leaving the run first cancels it.
  void handOffLater(double delayMs, std::function<void()> handOff);
  bool handingOff() const { return state_.handingOff; }

  /// The race module's opponents (`players.nowGame`); empty outside a race.
  std::function<std::vector<RaceOpponent>()> nowGame;
  /// The opponents of the race under way, as the race clock marks them.
  std::vector<RaceOpponent>& opponents() { return opponents_; }

  // --- Steering and shooting ---------------------------------------------------------------------
  /// `steerTouch`: the steering surface's listener; never consumes the touch.
  void steerTouch(engine::TouchPhase phase, double x, double y);
  /// `shootEvent`: the shoot button's press and release.
  void shootEvent(bool press);
  /// `fireShot`: one pair of bullets.
  void fireShot();
  /// Firing follows whether a touch is down on the shoot button now: after a dash, whose length
  /// ignored the button's press and release, and when the run goes on after an overlay.
  void followShootButton();

  // --- Per-frame listeners -----------------------------------------------------------------------
  void runLoop();
  void levelOff();

 private:
  // The run scene's creation, step by step.
  void startRun(const engine::Value& params);
  void buildAircraft(engine::Group& view);
  void buildStreamLines(engine::Group& hud);
  void buildBackdrop(engine::Group& view, engine::Group& hud);
  void buildWeatherPictures(engine::Group& hud);
  void buildHitFlash(engine::Group& hud);
  void buildWorld(engine::Group& view);
  void buildSteering(engine::Group& hud);
  void buildShootButton(engine::Group& hud);
  /// The run's sheet ("Player/ui_game.png").
  engine::SheetRef gameSheet() const;
  void buildHud(engine::Group& view);
  void buildView(engine::Group& view);
  void buildAmmoIcons();
  void buildChallengeBoard();
  void buildRaceHeads();
  void makeBodies();
  void cleanUpRun();
  void attach();
  void detach();
  void markOpponentsOut();
  /// The app goes to the background during the run: the pause overlay, so that play goes on only
  /// through its Resume and countdown.
  void pauseForSuspend();
  void startAutoFire();
  void stopAutoFire();
  SteeringTouches::Pose steeringPose() const;
  void restoreSteering(const SteeringTouches::Pose& pose);

  Registry& r_;
  RunState state_;
  std::unique_ptr<RunWorld> world_;
  std::unique_ptr<BossFight> boss_;
  std::unique_ptr<Tutorial> tutorial_;
  std::vector<RaceOpponent> opponents_;
  // What onEnter attached, for onExit.
  std::vector<engine::ListenerId> eventIds_;
  std::vector<engine::ListenerId> frameIds_;
  engine::ListenerId steerListener_ = 0;
  engine::ListenerId systemListener_ = 0;
  std::shared_ptr<Button> shootButton_;
  SteeringTouches steeringTouches_;
  uint64_t collisionListener_ = 0;
};

}  // namespace game::run
