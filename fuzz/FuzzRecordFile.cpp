// Any bytes as a record file and as its companion: decoding never crashes, and what decodes
// writes back to a text that decodes to the same record.
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.hpp"
#include "game/shell/StashlingIntegrity.hpp"
#include "game/shell/StashlingKeys.hpp"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  game::testIntegrity("key", text, text);

  std::string error;
  auto record = game::decodeRecordText(text, &error);
  if (!record) return 0;
  engine::Log log;
  log.setEcho(false);
  const std::string once = game::fileText(*record, log);
  auto again = game::decodeRecordText(once, &error);
  if (!again || game::fileText(*again, log) != once) std::abort();
  return 0;
}
