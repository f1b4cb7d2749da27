#pragma once
// The world's part of a run: segment streaming and recycling, obstacle and coin bodies, the
// collision rules, pick-up effects, life, power-up timers, the head-start dash and the weather.
// The run scene calls these entry points at fixed points of its life cycle; everything else the
// world needs it reaches through the scene (SceneGame::state(), registry(), its entry points).
//
// One RunWorld lives as long as the run scene's module, so state kept here carries over from run
// to run; per-run state belongs in RunState (reset at every onCreate) or is cleared in cleanUp().
namespace engine::physics {
struct NodeCollision;
}

namespace game::run {

class SceneGame;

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

 private:
  SceneGame& scene_;
};

}  // namespace game::run
