#pragma once
// The abandonment of a race: a lost connection, or the app suspended or exiting, ends the race
// under way 2000 ms later on the welcome screen with the alert "Lost Network Connection". One
// abandonment is pending at a time (`errorTimer`, a plain delayed call, so that it outlives
// scene changes and the managed timers' cancellations); a race no longer under way by then is
// left alone.
namespace game {
class Registry;
}

namespace game::race {

inline constexpr double kAbandonAfterMs = 2000;
inline constexpr const char* kLostConnectionText = "Lost Network Connection";

/// Arms the abandonment unless one is pending.
void armAbandonment(Registry& r);

}  // namespace game::race
