#pragma once
// One race opponent: a result that an earlier race left on the race channel, or a made-up
// rival. The lobby, the run and the race result share the same records (the pool holds them,
// `nowGame` points at the chosen ones).
#include <memory>
#include <optional>
#include <string>

namespace game::race {

struct Opponent {
  /// Shown in the lobby, the run and the result.
  std::string name;
  /// Who published it (a device identifier); a made-up rival's is its name.
  std::string id;
  /// The character, which picks the flight animation.
  int playerNum = 1;
  int winTimes = 0;
  int allTimes = 0;
  /// Whole seconds survived; absent counts as 0.
  std::optional<double> onceTimer;
  /// Metres run; made-up rivals have none.
  std::optional<double> runMeters;
  /// Set once the race clock has passed the opponent's time.
  bool isdead = false;

  /// The survival time as every reader counts it.
  double seconds() const { return onceTimer.value_or(0); }
};

using OpponentRef = std::shared_ptr<Opponent>;

}  // namespace game::race
