/*
 * Turns decimal coins into whole tenths, with NaN and infinity giving 0.
 */
#include "game/shell/GameInformation.hpp"

#include <cmath>

namespace game::run {

int64_t tenthsOf(double coins) {
  if (!std::isfinite(coins)) return 0;
  return static_cast<int64_t>(std::llround(coins * 10));
}

}  // namespace game::run
