// Device option values of any text are taken or refused with a reason naming the key.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/device/DeviceProfile.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string value(reinterpret_cast<const char*>(data), size);
  for (const auto& key : engine::deviceProfileKeys()) {
    std::string error;
    auto profile = engine::deviceProfileFrom({{key, value}}, &error);
    if (!profile && error.rfind("--device " + key + ":", 0) != 0) std::abort();
  }
  std::string error;
  if (auto date = engine::parseDateTime(value, &error)) {
    if (engine::formatDateTime(*date) != value) std::abort();
    if (engine::utcTimeOf(engine::utcEpochSeconds(*date)).date != *date) std::abort();
  }
  return 0;
}
