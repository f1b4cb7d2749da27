// Race-channel messages of any shape are read into an opponent or refused with a reason; a
// message read back from our own writing keeps its fields.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/storage/ValueJson.hpp"
#include "game/race/ChannelMessage.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto message = engine::fromJson(text);
  if (!message) return 0;
  game::race::ReadResult read = game::race::readResultMessage(*message);
  if (!read.opponent) {
    if (read.problem.empty()) std::abort();
    return 0;
  }
  game::race::ReadResult again = game::race::readResultMessage(game::race::resultMessage(*read.opponent));
  if (!again.opponent || again.opponent->id != read.opponent->id || again.opponent->winTimes != read.opponent->winTimes ||
      again.opponent->onceTimer != read.opponent->onceTimer) {
    std::abort();
  }
  return 0;
}
