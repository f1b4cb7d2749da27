// Any bytes as a language file: every entry has a key and a text, and nothing crashes.
#include <cstdlib>
#include <string_view>

#include "game/shell/Localization.hpp"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
  auto report = game::parseLanguageFile(std::string_view(reinterpret_cast<const char*>(data), size));
  for (const auto& [key, text] : report.texts) {
    if (key.empty() || text.empty()) std::abort();
  }
  return 0;
}
