// Race-channel messages and service replies of any shape: a reply is split and read element by
// element or refused; a message is read into an opponent within the shown bounds or refused with
// a reason; a message read back from our own writing keeps its fields.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.hpp"
#include "engine/storage/ValueJson.hpp"
#include "game/race/ChannelBounds.hpp"
#include "game/race/ChannelMessage.hpp"
#include "game/shell/platform/MessagingProtocol.hpp"

namespace {

void readMessage(const engine::Value& message) {
  static engine::Log log;
  static game::CheckedNumbers numbers(log, "race channel");
  log.setEcho(false);
  game::race::ReadResult read = game::race::readResultMessage(message, numbers);
  if (!read.opponent) {
    if (read.problem.empty()) std::abort();
    return;
  }
  const game::race::Opponent& o = *read.opponent;
  if (o.playerNum < 1 || o.playerNum > game::race::kCharacters || o.winTimes < 0 || o.winTimes > o.allTimes ||
      o.allTimes > game::race::kLargestCount || o.seconds() < 0 || o.seconds() > game::race::kLongestRaceSeconds) {
    std::abort();
  }
  game::race::ReadResult again = game::race::readResultMessage(game::race::resultMessage(o), numbers);
  if (!again.opponent || again.opponent->id != o.id || again.opponent->name != o.name ||
      again.opponent->winTimes != o.winTimes || again.opponent->onceTimer != o.onceTimer) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  constexpr size_t kMost = 80;
  if (auto history = game::platform::protocol::readHistoryReply(text, kMost)) {
    if (history->kept.size() > kMost || (history->dropped > 0 && history->kept.size() != kMost)) std::abort();
    for (const engine::Value& message : history->kept) readMessage(message);
  }
  if (auto poll = game::platform::protocol::readSubscribeReply(text, kMost)) {
    if (poll->token.empty() || poll->messages.kept.size() > kMost) std::abort();
  }
  game::platform::protocol::readPublishReply(200, text);
  if (auto message = engine::fromJson(text)) readMessage(*message);
  return 0;
}
