#pragma once
// Waiting in real time for what happens on another thread or in another process (a local
// server's answer, a child's file, a background decode). The wait ends at the event; its bound
// is only a guard against a hang, far beyond what a loaded machine running the sanitizer build
// ever needs, so reaching it means something is really wrong and never that the machine was slow.
#include <chrono>
#include <thread>

namespace testsupport {

inline constexpr std::chrono::milliseconds kHangGuard = std::chrono::minutes(1);

/// Calls `step` (something that blocks a little, such as a network poll) until `done` holds;
/// false when the guard ran out first.
template <class Done, class Step>
bool untilInRealTime(const Done& done, const Step& step, std::chrono::milliseconds guard = kHangGuard) {
  const auto deadline = std::chrono::steady_clock::now() + guard;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    step();
  }
  return true;
}

/// Until `done` holds, looking again every millisecond; false when the guard ran out first.
template <class Done>
bool sleepUntil(const Done& done, std::chrono::milliseconds guard = kHangGuard) {
  return untilInRealTime(
      done, [] { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }, guard);
}

}  // namespace testsupport
