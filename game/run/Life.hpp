#pragma once
// The run's life points (`power` in the run record): a hit costs two, a hit that leaves life above
// zero flashes the screen, sets the aircraft smoking and schedules a regeneration of two points
// 30000 ms later (a new hit starts that wait again); at zero or below the run ends by its mode:
// the revive offer (normal), the challenge result or the race result 1000 ms later.
#include "engine/timing/TimerManager.hpp"

namespace game::run {

class RunWorld;

class Life {
 public:
  explicit Life(RunWorld& world) : world_(world) {}

  /// `changeLife`: heal (one point at a time up to the base life) or damage by `points`.
  void changeLife(int points, bool heal);
  /// `hitFlash`: the hit image fades in over 200 ms and out over 1000 ms.
  void hitFlash();
  /// The run is left: nothing of this run's life may fire later.
  void cleanUp();
  /// Whether a regeneration is pending.
  bool regenerating() const;

  /// The base life `Fingure.firstplayer.life`.
  int baseLife() const;

 private:
  void lifeRunOut();

  RunWorld& world_;
  engine::TimerHandle regenTimer_;
  // The hand-off after the last life point has been started; further damage until a heal does
  // nothing, so a second contact in the same step cannot hand the run over twice.
  bool handedOver_ = false;
};

}  // namespace game::run
