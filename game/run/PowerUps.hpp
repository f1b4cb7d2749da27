#pragma once
// The timers that end the power-ups (shield, X2 coins, magnet, speed-up) and close the hit
// window. Each start event restarts its power-up's pair: a warning 2000 ms before the end (the
// effect blinks) and the end itself, both from the full duration set on the aircraft. The magnet
// also swaps the coins' sensors: big (radius 200) while it is on, small again when it ends.
#include "engine/timing/TimerManager.hpp"

namespace game::run {

class RunWorld;

enum class PowerUp { Shield, Double, Magnet, SpeedUp, Hit };

/// When a power-up's warning comes, in ms after its start: 2000 ms before its end, or at once
/// when it lasts less than that.
double warningDelay(double durationMs);

class PowerUps {
 public:
  explicit PowerUps(RunWorld& world) : world_(world) {}

  /// A start event ("shieldTime", "doubleTime", "magnetTime", "showTimeTime", "hitTime").
  void start(PowerUp which);
  /// "removeMagnet": the magnet off and every coin's sensor back to small.
  void removeMagnet();
  /// `refreshCoinSensors`: every coin of the recycle list gets the sensor that matches the magnet.
  void refreshCoinSensors();
  /// The shield's pending warning and end (a dash replaces the shield's countdown).
  void cancelShield();
  /// The run is left.
  void cleanUp();

 private:
  struct Pair {
    engine::TimerHandle warning, end;
  };
  Pair& pair(PowerUp which);
  void warn(PowerUp which);
  void end(PowerUp which);

  RunWorld& world_;
  Pair shield_, double_, magnet_, speedUp_, hit_;
};

}  // namespace game::run
