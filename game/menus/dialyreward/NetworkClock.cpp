/*
 * Repeats attempts through netTime_ until one answers, then keeps two offsets from the device's
 * clock; the readers add an offset to device time and return nothing until it exists.
 */
#include "game/menus/dialyreward/NetworkClock.hpp"

#include "engine/core/Log.hpp"
#include "engine/device/DeviceClock.hpp"

namespace game {

NetworkClock::NetworkClock(NetTime& netTime, engine::DeviceClock& deviceClock, engine::Log& log)
    : netTime_(netTime), device_(deviceClock), log_(log) {
  attempt();
}

void NetworkClock::attempt() {
  netTime_.GMT([this](const NetTimeAnswer& answer) { onAnswer(answer); },
               [this] {
                 log_.line("getNoTime");
                 // GMT arms a new time-out for each attempt, so the retries are spaced by it.
                 attempt();
               });
}

void NetworkClock::onAnswer(const NetTimeAnswer& answer) {
  log_.line("*****get time now****");
  const int64_t deviceNow = device_.epochSeconds();
  nowTimer_ = answer.dt;
  interval_ = answer.dt - deviceNow;
  // Kept apart from interval_ because 30 April to 1 May is two days on the scale but one in real
  // time.
  realInterval_ = epochOfNetworkScale(answer.dt) - deviceNow;
}

std::optional<int64_t> NetworkClock::networkNow() const {
  if (!interval_) return std::nullopt;
  return device_.epochSeconds() + *interval_;
}

std::optional<int64_t> NetworkClock::realNow() const { return realAt(device_.epochSeconds()); }

std::optional<int64_t> NetworkClock::realAt(int64_t deviceSeconds) const {
  if (!realInterval_) return std::nullopt;
  return deviceSeconds + *realInterval_;
}

}  // namespace game
