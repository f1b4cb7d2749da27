/*
 * Turns requests into URLs and reply bodies into values, without sending anything or keeping
 * state. The URL builders share one way of encoding their parts and naming the client. The
 * subscribe and history readers split the outer JSON list first and parse only the newest messages
 * inside it, while the publish reader parses its whole body. A malformed subscribe or history
 * reply gives nothing, but a publish reply becomes an answer table in every case.
 */
#include "game/shell/platform/MessagingProtocol.hpp"

#include <algorithm>
#include <cctype>

#include "engine/storage/ValueJson.hpp"
#include "game/shell/platform/JsonList.hpp"

namespace game::platform::protocol {

namespace {

constexpr size_t kLongestToken = 20;
constexpr size_t kLongestStatus = 64;

// Starts the query string, so a further parameter must be appended with "&", as historyUrl does.
std::string withUuid(std::string url, const Endpoint& at) { return url + "?uuid=" + percentEncoded(at.uuid); }

/// The newest `most` messages of a list element, each read alone (the older ones are only
/// counted, never parsed); nothing when it is not a list.
std::optional<Messages> messagesIn(std::string_view list, size_t most) {
  auto elements = splitJsonList(list);
  if (!elements || !elements->complete) return std::nullopt;
  const std::vector<std::string_view>& all = elements->elements;
  Messages messages;
  // With 130 elements and a bound of 100, dropped is 30 and the loop starts at index 30. The test
  // before the subtraction keeps the unsigned difference from wrapping when there are fewer than
  // the bound.
  messages.dropped = all.size() > most ? all.size() - most : 0;
  messages.kept.reserve(all.size() - messages.dropped);
  for (size_t i = messages.dropped; i < all.size(); ++i) {
    // An unreadable message still takes a place as nil, so kept and dropped together add up to the
    // length of the list.
    messages.kept.push_back(engine::fromJson(all[i]).value_or(engine::Value()));
  }
  return messages;
}

/// A time token: digits only, quoted or not.
std::optional<std::string> tokenIn(std::string_view text) {
  // The size test stops a lone quote from counting as both the opening and the closing one. The
  // token stays text throughout, so no number type limits its digits.
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
  const bool digits = !text.empty() && text.size() <= kLongestToken &&
                      std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
  if (!digits) return std::nullopt;
  return std::string(text);
}

/// The service's word, reduced to a short line of printable ASCII (it may end up in a log).
std::string statusWord(const engine::Value& word) {
  std::string out;
  for (char c : word.asText()) {
    // Other bytes are skipped, not replaced. Where char is signed, bytes from 0x80 up are negative
    // and fail the first test; where it is unsigned, they fail the second.
    if (c >= 0x20 && c < 0x7F && out.size() < kLongestStatus) out.push_back(c);
  }
  return out;
}

engine::Value answer(bool ok, std::string status) {
  engine::Value reply = engine::Value::table();
  reply.set("ok", ok);
  reply.set("status", std::move(status));
  return reply;
}

}  // namespace

// Works byte by byte: a space becomes %20 and "/" becomes %2F, so a channel name or a JSON message
// stays a single path segment. The unsigned char keeps the two hex indexes between 0 and 15.
std::string percentEncoded(std::string_view text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(hex[c >> 4]);
      out.push_back(hex[c & 15]);
    }
  }
  return out;
}

std::string subscribeUrl(const Endpoint& at, const std::string& channel, const std::string& token) {
  return withUuid(at.base + "/subscribe/" + percentEncoded(at.subscribeKey) + "/" + percentEncoded(channel) + "/0/" +
                      percentEncoded(token),
                  at);
}

// The count is forced into range: 250 asks for 100 and -3 asks for 0.
std::string historyUrl(const Endpoint& at, const std::string& channel, int count) {
  return withUuid(
             at.base + "/v2/history/sub-key/" + percentEncoded(at.subscribeKey) + "/channel/" + percentEncoded(channel),
             at) +
         "&count=" + std::to_string(std::clamp(count, 0, kMostHistory));
}

std::string publishUrl(const Endpoint& at, const std::string& channel, const engine::Value& message) {
  return withUuid(at.base + "/publish/" + percentEncoded(at.publishKey) + "/" + percentEncoded(at.subscribeKey) +
                      "/0/" + percentEncoded(channel) + "/0/" + percentEncoded(engine::toJson(message)),
                  at);
}

std::string leaveUrl(const Endpoint& at, const std::string& channel) {
  return withUuid(at.base + "/v2/presence/sub-key/" + percentEncoded(at.subscribeKey) + "/channel/" +
                      percentEncoded(channel) + "/leave",
                  at);
}

// Both the message list and the token must read, since the next poll needs the token; elements
// after the second are ignored.
std::optional<SubscribeReply> readSubscribeReply(std::string_view body, size_t most) {
  auto outer = splitJsonList(body);
  if (!outer || !outer->complete || outer->elements.size() < 2) return std::nullopt;
  auto messages = messagesIn(outer->elements[0], most);
  auto token = tokenIn(outer->elements[1]);
  if (!messages || !token) return std::nullopt;
  return SubscribeReply{std::move(*messages), std::move(*token)};
}

std::optional<Messages> readHistoryReply(std::string_view body, size_t most) {
  auto outer = splitJsonList(body);
  if (!outer || !outer->complete || outer->elements.empty()) return std::nullopt;
  return messagesIn(outer->elements[0], most);
}

// Indexes start at 1 here: [1, "Sent", "17"] with HTTP 200 gives ok and "Sent", and the same body
// with HTTP 500 keeps the word but is not ok. An object's "message" field is preferred as the
// word. Without a printable word the answer is a failure that carries the HTTP status, or "no
// reply" when the status is 0 or less.
engine::Value readPublishReply(int httpStatus, std::string_view body) {
  const std::optional<engine::Value> reply = engine::fromJson(body);
  if (reply && reply->isTable()) {
    const engine::Value& word = reply->has("message") ? (*reply)["message"] : (*reply)[2];
    const bool sent = (*reply)[1] == engine::Value(1) && httpStatus >= 200 && httpStatus < 300;
    std::string status = statusWord(word);
    if (!status.empty()) return answer(sent, std::move(status));
  }
  return answer(false, httpStatus > 0 ? "HTTP " + std::to_string(httpStatus) : "no reply");
}

}  // namespace game::platform::protocol
