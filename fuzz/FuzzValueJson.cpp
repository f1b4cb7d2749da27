// Any text either reads as a Value or is refused; what reads writes back to text that reads the same.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/storage/ValueJson.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  for (auto keys : {engine::JsonKeys::Plain, engine::JsonKeys::Typed}) {
    std::string error;
    auto value = engine::fromJson(text, keys, &error);
    if (!value) {
      if (error.empty()) std::abort();
      continue;
    }
    std::string written = engine::toJson(*value, {keys, -1});
    auto again = engine::fromJson(written, keys);
    if (!again || !(*again == *value)) std::abort();
  }
  return 0;
}
