// Settings text of any shape loads or is refused with a message; lookups never crash.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/device/Settings.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto settings = engine::Settings::parse(text, "fuzz.json", &error);
  if (!settings) {
    if (error.empty()) std::abort();
    return 0;
  }
  // The paths vary in shape: dotted names, a numeric last part, an empty path and a lone dot.
  for (const char* path : {"Integrity.Game", "NetTime.sources", "NetTime.sources.1", "a.b.c", "", "."}) {
    // SettingsError is an accepted refusal; another exception type would escape and end the run.
    try {
      (void)settings->text(path);
    } catch (const engine::SettingsError&) {
    }
    // A separate try, so textList is still called after text has thrown.
    try {
      (void)settings->textList(path);
    } catch (const engine::SettingsError&) {
    }
  }
  (void)settings->checkAgainst(*settings);
  return 0;
}
