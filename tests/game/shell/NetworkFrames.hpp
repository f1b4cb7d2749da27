#pragma once
// Frames of a headless harness against a real (local) server: between frames the HTTP client is
// given a moment for the replies, which come in wall time while the app clock moves by frames.
#include <chrono>
#include <functional>

#include "tests/game/shell/FacadeHarness.hpp"
#include "tests/support/RealTimeWait.hpp"

namespace testsupport {

/// Runs frames until `done` holds; false when `appMs` of app time or `wallMs` of wall time
/// passed first (by default only a guard against a hang, however slow the machine).
inline bool framesUntil(FacadeHarness& h, const std::function<bool()>& done, double appMs = 60000,
                        int wallMs = static_cast<int>(kHangGuard.count())) {
  engine::HttpClient& http = h.engine->services().http();
  const double until = h.engine->clock().now() + appMs;
  const auto wallEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(wallMs);
  while (!done()) {
    if (h.engine->clock().now() >= until || std::chrono::steady_clock::now() >= wallEnd) return false;
    if (http.pending() > 0) http.poll(2);
    h.frames(1);
  }
  return true;
}

}  // namespace testsupport
