#pragma once
// The network clock (the synchronisation of `dialyreward/GroupTop`): reads the time from the web
// once per launch and keeps the offset between it and the device's clock. It starts when it is
// made and tries again every 15 s until a time source answers; then it never changes again in
// this launch. Nothing of it is saved.
#include <cstdint>
#include <optional>

#include "game/menus/dialyreward/NetTime.hpp"

namespace engine {
class DeviceClock;
class Log;
}  // namespace engine

namespace game {

class NetworkClock {
 public:
  /// Starts the first attempt at once.
  NetworkClock(NetTime& netTime, engine::DeviceClock& deviceClock, engine::Log& log);
  NetworkClock(const NetworkClock&) = delete;
  NetworkClock& operator=(const NetworkClock&) = delete;

  /// `_G_nowTimer`: the network time of the first usable answer, on the network scale; nothing
  /// until then.
  const std::optional<int64_t>& _G_nowTimer() const { return nowTimer_; }
  /// `_G_interval`: `_G_nowTimer` minus the device's time in whole seconds when the answer came;
  /// the device's time plus it is the current time on the network scale.
  const std::optional<int64_t>& _G_interval() const { return interval_; }
  bool known() const { return nowTimer_.has_value(); }

  /// The current time on the network scale (device time plus `_G_interval`); nothing while unknown.
  std::optional<int64_t> networkNow() const;
  /// The current real time by the network (seconds since the epoch), counted in real seconds from
  /// the answer, so that it never takes a month's missing days for elapsed time.
  std::optional<int64_t> realNow() const;
  /// The real time of the device's epoch seconds by the network's reckoning.
  std::optional<int64_t> realAt(int64_t deviceSeconds) const;

 private:
  void attempt();
  void onAnswer(const NetTimeAnswer& answer);

  NetTime& netTime_;
  engine::DeviceClock& device_;
  engine::Log& log_;
  std::optional<int64_t> nowTimer_;
  std::optional<int64_t> interval_;
  /// The answer's real time minus the device's time.
  std::optional<int64_t> realInterval_;
};

}  // namespace game
