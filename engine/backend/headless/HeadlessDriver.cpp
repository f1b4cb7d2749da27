/*
 * Turns a script's waits into whole engine frames by comparing the total time asked for with the
 * frames already run, so remainders are not lost.
 */
#include "engine/backend/headless/HeadlessDriver.hpp"

#include <cmath>

#include "engine/Engine.hpp"

namespace engine {

void HeadlessDriver::advance(double ms) {
  // Two waits of 10 ms run no frame and then one, as 20 / 16.67 rounds down to 1.
  fedMs_ += ms;
  // Whole frames only: what is left over waits for the next wait.
  const long long due = static_cast<long long>(std::floor(fedMs_ / kFrameMs + 1e-6));
  while (frames_ < due && !engine_.quitRequested()) {
    ++frames_;
    engine_.advance(kFrameMs);
  }
}

void HeadlessDriver::frame() {
  // Paying for this frame in fedMs_ keeps it from being taken out of a later wait.
  fedMs_ = std::max(fedMs_, static_cast<double>(frames_) * kFrameMs) + kFrameMs;
  ++frames_;
  engine_.advance(kFrameMs);
}

bool HeadlessDriver::screenshot(const std::string& path, std::string* error) {
  if (!shot_) {
    *error = "screenshots need the offscreen renderer";
    return false;
  }
  return shot_(path, error);
}

}  // namespace engine
