#pragma once
// The boss fight: the boss and preview schedules, the silhouette that crosses the background 300
// metres before each boss, the arrival once the approach segment's boss line has been touched,
// the three bosses' attacks (torpedoes; escort planes that fire back; mines and a beam), what the
// player's bullets do to a boss and its escorts, the reward of 50 coins for a boss shot down and
// the time-out after 20000 ms, which gives nothing.
//
// Every timer and tween of the fight is managed, so it holds while an overlay pauses the run;
// only the 300 ms between the arrival's flash and the boss's entry is a plain delayed call.
#include <memory>

#include "engine/display/Display.hpp"
#include "game/run/BossPlane.hpp"

namespace game::run {

class SceneGame;

class BossFight {
 public:
  /// From the flash to `bossEnter`; from `bossEnter` to the arrival, the descent, the time-out.
  static constexpr double kFlashMs = 300;
  static constexpr double kArrivalMs = 4000;
  static constexpr double kDescentMs = 1000;
  static constexpr double kTimeOutMs = 20000;
  /// The reward in coins, added at once (no X2, no multiplier).
  static constexpr int kReward = 50;
  /// Boss 2 launches at most this many escorts.
  static constexpr int kEscortLimit = 20;

  explicit BossFight(SceneGame& scene);
  ~BossFight();
  BossFight(const BossFight&) = delete;
  BossFight& operator=(const BossFight&) = delete;

  /// Run loop, while `isboss` is set: once the boss line has been touched, the flash, the boss
  /// music and, 300 ms later, `bossEnter`.
  void startCheck();
  /// Run loop, last step: the boss schedule, then the preview schedule.
  void schedule();

  /// `bossEnter(kind)`: builds boss 1, 2 or 3 above the play band and starts its fight.
  void bossEnter(int kind);
  /// `launchTorpedo`: boss 1's single torpedo at the aircraft's height, or a volley of three.
  void launchTorpedo(bool volley);
  /// `fireEnemyBullet`: an escort's shot, which stays where it was fired for 750 ms.
  void fireEnemyBullet(const std::shared_ptr<EscortPlane>& escort);
  /// `launchEscort`: boss 2's next escort plane.
  void launchEscort();
  /// `bossDead`: the end of a won fight and its reward.
  void bossDead();

  /// The bullet rules for a bullet that meets the boss (`isBoss`) or one of its escorts.
  void bulletHit(const engine::Handle<engine::Node>& bullet, const engine::Handle<engine::Node>& target, bool isBoss);

  /// The run's end: the fight's objects go with the view; forget them.
  void reset();

  /// The boss of the fight under way or last fought (null before the first).
  const std::shared_ptr<BossBody>& boss() const { return boss_; }
  BossPlane& bossPlane() { return planes_; }

 private:
  void showPreview(double crossingMs);
  void arrive(const std::shared_ptr<BossBody>& boss);
  void bob(const std::shared_ptr<BossBody>& boss);
  void torpedoCycle(const std::shared_ptr<BossBody>& boss);
  void dropMine(BossBody& boss);
  void steerBoss3(BossBody& boss);
  void escortReady(const std::shared_ptr<EscortPlane>& escort);
  void timeOut();
  void bossDies(BossBody& boss);
  void planeFalls(const std::shared_ptr<EscortPlane>& escort);
  void spark(engine::Group& into, const engine::Handle<engine::Node>& bullet);
  void rewardCoins();
  void endFight(BossBody& boss);
  void cancelFightTimers(BossBody& boss);
  std::shared_ptr<EscortPlane> escortOf(const engine::Handle<engine::Node>& node) const;
  engine::TweenHandle tweenY(const engine::Handle<engine::Node>& node, double y, double ms,
                             std::function<void()> then = {});
  void setVelocity(engine::Node& node, double vx, double vy);
  double vx(const engine::Node& node);

  SceneGame& scene_;
  BossPlane planes_;
  std::shared_ptr<BossBody> boss_;
};

}  // namespace game::run
