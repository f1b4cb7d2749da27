#pragma once
// The boss fight's entry points in the run loop: the start check while a boss is due or on, and
// the boss and preview schedules on every frame.
namespace game::run {

class SceneGame;

class BossFight {
 public:
  explicit BossFight(SceneGame& scene);
  ~BossFight();
  BossFight(const BossFight&) = delete;
  BossFight& operator=(const BossFight&) = delete;

  /// Run loop, while `isboss` is set: starts the fight once the boss line has been touched.
  void startCheck();
  /// Run loop, last step: the boss schedule, then the preview schedule.
  void schedule();

 private:
  SceneGame& scene_;
};

}  // namespace game::run
