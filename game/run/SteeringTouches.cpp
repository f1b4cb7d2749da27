/*
 * Tracks the touches that are down, each with the pose from before it began, so that setAside can
 * hand back the earliest pose and admit can refuse those touches until they end.
 */
#include "game/run/SteeringTouches.hpp"

#include <algorithm>

namespace game::run {

bool SteeringTouches::admit(const engine::TouchEvent& event, const Pose& now) {
  auto forget = [&] { std::erase_if(down_, [&](const auto& entry) { return entry.first == event.id; }); };
  if (event.phase == engine::TouchPhase::Began) {
    // A new touch may reuse an id whose end never arrived here; without this it would stay
    // refused.
    setAside_.erase(event.id);
    forget();
    down_.emplace_back(event.id, now);
    return true;
  }
  const bool finishing = event.phase == engine::TouchPhase::Ended || event.phase == engine::TouchPhase::Cancelled;
  if (setAside_.count(event.id)) {
    if (finishing) setAside_.erase(event.id);
    return false;
  }
  if (finishing) forget();
  return true;
}

std::optional<SteeringTouches::Pose> SteeringTouches::setAside() {
  if (down_.empty()) return std::nullopt;
  const Pose before = down_.front().second;
  for (const auto& [id, pose] : down_) setAside_.insert(id);
  down_.clear();
  return before;
}

void SteeringTouches::clear() {
  down_.clear();
  setAside_.clear();
}

}  // namespace game::run
