// Any bytes either give a sound length (a finite number, not negative) or are refused.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/audio/SoundDuration.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto ms = engine::audio::soundDurationMs(std::string_view(reinterpret_cast<const char*>(data), size));
  if (ms && (!std::isfinite(*ms) || *ms < 0)) std::abort();
  return 0;
}
