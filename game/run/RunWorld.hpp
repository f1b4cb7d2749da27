#pragma once
// The world's part of a run: segment streaming and recycling, obstacle and coin bodies, the
// collision rules, pick-up effects, life, power-up timers, the head-start dash and the weather.
// The run scene calls these entry points at fixed points of its life cycle; everything else the
// world needs it reaches through the scene (SceneGame::state(), registry(), its entry points).
//
// One RunWorld lives as long as the run scene's module, so state kept here carries over from run
// to run; per-run state belongs in RunState (reset at every onCreate) or is cleared in cleanUp().
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/timing/TimerManager.hpp"

namespace engine::physics {
struct NodeCollision;
}

namespace game {
class Registry;
}

namespace game::run {

class Dash;
class Life;
class PowerUps;
class SceneGame;
class Weather;
class WorldStream;

class RunWorld {
 public:
  explicit RunWorld(SceneGame& scene);
  ~RunWorld();
  RunWorld(const RunWorld&) = delete;
  RunWorld& operator=(const RunWorld&) = delete;

  /// onCreate: the first segment of the obstacle stream, then of bg1, bg2, bg3 and front. The
  /// world groups exist; the camera does not yet.
  void spawnFirstSegments();
  /// onCreate, after the ammunition: the weather's first step, 20000 ms later.
  void startWeather();
  /// `recycleWorld`, the first per-frame listener while the run is entered.
  void recycleWorld();
  /// `changeLife` (points, heal) with the hand-offs at zero life.
  void changeLife(int points, bool heal);

  // The application events, while the run is entered.
  void shieldTime();
  void doubleTime();
  void magnetTime();
  void showTimeTime();
  void hitTime();
  void removeMagnet();

  /// The aircraft's collision listener `collision`.
  void collision(const engine::physics::NodeCollision& event);
  /// A bullet's collision listener `bullet`.
  void bullet(const engine::physics::NodeCollision& event);

  /// onExit, inside the scene's clean-up: the shield's pending timers cancelled and the stream
  /// counters cleared (the scene clears `secendSpeed` and the difficulty itself).
  void cleanUp();
  /// onDestroy: the tutorial's prompt objects are dropped so the next run builds them afresh.
  void destroy();

  // --- For the world's own modules and the run's later parts ----------------------------------
  SceneGame& scene() { return scene_; }
  Registry& registry();
  WorldStream& stream() { return *stream_; }
  Life& life() { return *life_; }
  PowerUps& powerUps() { return *powerUps_; }
  Dash& dash() { return *dash_; }
  Weather& weather() { return *weather_; }

  /// A plain delayed call (it goes on under overlays) that is cancelled when the run is left.
  engine::TimerHandle plainLater(double ms, std::function<void()> call);
  /// The shield's pending warning and end.
  void cancelShieldTimers();
  /// An ad placement ("after_death").
  void showInterstitial(const std::string& placement);

  /// The in-run tutorial's steps: its top and bottom prompts and its own work at its end. The
  /// segment choice calls them; the world adds the dash offer to the end itself.
  std::function<void()> showTopPrompt, showBottomPrompt, endTutorialPrompts;

 private:
  void endTutorial();

  SceneGame& scene_;
  std::unique_ptr<WorldStream> stream_;
  std::unique_ptr<Life> life_;
  std::unique_ptr<PowerUps> powerUps_;
  std::unique_ptr<Dash> dash_;
  std::unique_ptr<Weather> weather_;
  std::vector<engine::TimerHandle> plainCalls_;
};

}  // namespace game::run
