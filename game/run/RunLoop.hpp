#pragma once
// The run loop's formulas: metres from the distance flown, difficulty and speed from the metres,
// the aircraft's velocity from its angle. The loop itself is SceneGame::runLoop.
#include <cstdint>

#include "engine/display/Geometry.hpp"

namespace game::run {

/// `runAll`: floor((x + fastequipment + headstartFast + tutorialOffset) × fast / 100).
int64_t metresFlown(double aircraftX, double fastequipment, double headstartFast, double tutorialOffset, double fast);
/// The difficulty after a frame at `runAll` metres: 10 at 0 m rising to 95 at 2000 m, 95 beyond;
/// once 95 it stays 95.
double nextDifficulty(double current, int64_t runAll);
/// The forward speed at `runAll` metres: from `startSpeed` at 0 m to `maxspeed` at 1000 m and on.
double speedAt(int64_t runAll, double startSpeed, double maxspeed);
/// The aircraft's velocity at `speed` and `rotation` degrees: (speed, speed × tan(rotation)).
engine::Point flightVelocity(double speed, double rotation);
/// `levelOff`: the aircraft flies level once the target height is strictly within 20 of its y.
bool levelsOff(double targetY, double aircraftY);

}  // namespace game::run
