#pragma once
// Steering and shooting formulas: where a touch points the aircraft, the tilt handler's angle,
// the bullets' velocity and the ammunition icons' places. The handlers are SceneGame's
// steerTouch, shootEvent and fireShot.
#include <string>

#include "engine/display/Geometry.hpp"
#include "engine/input/TouchEvent.hpp"

namespace engine {
class Node;
}

namespace game::run {

/// The steering limit, degrees either way.
inline constexpr double kSteerLimit = 60;
/// The x that stands for the aircraft's place on the screen.
inline constexpr double kAircraftScreenX = 200;

struct Steer {
  /// Whether the phase acts ("began" and "moved" do).
  bool acts = false;
  /// The new target (screen x, band height).
  engine::Point target;
  /// The aircraft's new rotation, degrees (positive dives).
  double rotation = 0;
  /// The knob's screen y.
  double knobY = 0;
};

/// What a touch at screen (x, y) does on a screen `contentHeight` high, with the aircraft at band
/// height `aircraftY` and the present target `target`.
Steer steerFor(engine::TouchPhase phase, double x, double y, double contentHeight, double aircraftY,
               engine::Point target);

/// The tilt handler's rotation for gravity (gx, gy) along the screen axes, the orientation offset
/// (180 landscape-right, 0 landscape-left) and the sensitivity setting ("0", "20" ... "100").
double tiltRotation(double gx, double gy, double orientationOffset, const std::string& sensitivity);

/// A bullet's velocity: the aircraft's velocity plus `shootSpeed` along its rotation.
engine::Point bulletVelocity(engine::Point aircraftVelocity, double rotation, double shootSpeed);

/// A bullet's sensor radius: half its content height, whatever scale it is shown at (character
/// 10's flame is drawn at half size and hits as far as the others).
double bulletRadius(const engine::Node& bullet);

/// Centre of ammunition icon i (1 first) on a screen of the given size: rows of five growing
/// leftwards from x = width − 185, 22 units apart between groups.
engine::Point ammoIconPlace(int i, double contentWidth, double contentHeight);

}  // namespace game::run
