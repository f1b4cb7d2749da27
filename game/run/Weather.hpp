#pragma once
// The weather: a run starts clear; 20 s in, the sky darkens over 3 s and rain falls, with three
// flashes of lightning 5, 10 and 15 s after the change; after 40 s of rain the sky clears over
// 3 s, and 50 to 100 s of clear sky follow before the next rain. Everything but the 300 ms a
// flash stays on pauses with the run under overlays.
#include "engine/timing/TimerManager.hpp"

namespace game::run {

class RunWorld;

class Weather {
 public:
  /// The length of a rain, and the clear spells between two rains (a uniform whole number).
  static constexpr double kFirstRainMs = 20000, kRainMs = 40000, kClearMinMs = 50000, kClearMaxMs = 100000;
  static constexpr double kFadeMs = 3000, kLightningEveryMs = 5000, kLightningShowsMs = 300;

  explicit Weather(RunWorld& world) : world_(world) {}

  /// onCreate: the first change 20000 ms later.
  void start();
  /// `weatherCycle`: from clear to rain or back.
  void weatherCycle();
  /// When the next change is due on the app clock (the managed timer may be paused meanwhile).
  engine::TimerHandle next() const { return next_; }

 private:
  void flash();

  RunWorld& world_;
  engine::TimerHandle next_;
};

}  // namespace game::run
