#pragma once
// Which touches may steer. A touch that is down when an overlay comes up (the pause button's own
// touch begins on the steering surface too) is set aside: the steering goes back to where it
// stood before that touch began, and the touch steers no more; a new touch steers again.
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "engine/display/Geometry.hpp"
#include "engine/input/TouchEvent.hpp"

namespace game::run {

class SteeringTouches {
 public:
  /// What steering has set: the target, the aircraft's rotation and the knob's height.
  struct Pose {
    engine::Point target;
    double rotation = 0;
    double knobY = 0;
  };

  /// Before an event of the steering surface reaches steerTouch, with the pose it would change:
  /// false when the touch was set aside.
  bool admit(const engine::TouchEvent& event, const Pose& now);
  /// An overlay came up: the pose from before the first touch still down began, if any; every
  /// touch down is set aside.
  std::optional<Pose> setAside();
  void clear();

 private:
  std::vector<std::pair<int, Pose>> down_;  // in the order they began
  std::set<int> setAside_;
};

}  // namespace game::run
