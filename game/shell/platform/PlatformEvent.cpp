/*
 * Renders an event's loggable part and runs delayed calls that end with their owner.
 */
#include "game/shell/platform/PlatformEvent.hpp"

#include <algorithm>

#include "engine/Engine.hpp"

namespace game::platform {

std::string typeAndPhase(const PlatformEvent& event) {
  std::string text;
  auto add = [&](const char* label, const std::string& value) {
    if (value.empty()) return;
    if (!text.empty()) text += ' ';
    text += label;
    text += value;
  };
  add("type=", event.type);
  add("phase=", event.phase);
  // The empty label still gets its separating space: a failed request without a phase gives
  // "type=request error".
  if (event.isError) add("", "error");
  return text;
}

Later::~Later() { cancelAll(); }

void Later::call(std::function<void()> fn, double delayMs) {
  engine::TimerManager& timers = engine_.plain();
  // Handles of timers no longer alive are dropped before each new call, so the list doesn't grow
  // with every answer ever sent.
  std::erase_if(pending_, [&](const engine::TimerHandle& h) { return !timers.alive(h); });
  pending_.push_back(timers.delay(delayMs, std::move(fn)));
}

void Later::cancelAll() {
  for (const engine::TimerHandle& h : pending_) engine_.plain().cancel(h);
  pending_.clear();
}

}  // namespace game::platform
