#pragma once
// The hosted messaging service's public REST protocol: the addresses of its four requests and the
// reading of their replies. Replies are read element by element, so one message the service
// relays that does not read (broken text, say) costs only itself: it comes back as nil, for the
// caller to count, and never makes the whole reply (or the subscription) fail.
//
//   subscribe  GET /subscribe/SUB/CHANNEL/0/TOKEN?uuid=ID                -> [[messages...], "TOKEN"]
//   history    GET /v2/history/sub-key/SUB/channel/CHANNEL?uuid=ID&count=N -> [[messages...], start, end]
//   publish    GET /publish/PUB/SUB/0/CHANNEL/0/MESSAGE?uuid=ID         -> [1, "Sent", "TOKEN"]
//   leave      GET /v2/presence/sub-key/SUB/channel/CHANNEL/leave?uuid=ID
//
// Every request names the client (`uuid`), as the service requires.
// Token 0 asks for the current time token and answers at once; a later token is held by the
// service until a message is published or its hold time passes. MESSAGE is the JSON text,
// percent-encoded.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/Value.hpp"

namespace game::platform::protocol {

/// What a request needs besides its own arguments.
struct Endpoint {
  /// "https://HOST" or a loopback "http://HOST:PORT", without a trailing slash.
  std::string base;
  std::string publishKey;
  std::string subscribeKey;
  /// Who is asking (the device identifier), as the service counts its users.
  std::string uuid;
};

/// The most messages one history request gives.
inline constexpr int kMostHistory = 100;

/// Every byte but the unreserved ones (letters, digits, "-._~") as %XX.
std::string percentEncoded(std::string_view text);

std::string subscribeUrl(const Endpoint& at, const std::string& channel, const std::string& token);
std::string historyUrl(const Endpoint& at, const std::string& channel, int count);
std::string publishUrl(const Endpoint& at, const std::string& channel, const engine::Value& message);
std::string leaveUrl(const Endpoint& at, const std::string& channel);

/// The messages of a reply, oldest first (nil for one that does not read): at most the number
/// the reader was given, the newest, since a service may send far more than it was asked for.
struct Messages {
  std::vector<engine::Value> kept;
  /// The older messages beyond the bound, which were not read at all.
  size_t dropped = 0;
};

struct SubscribeReply {
  /// The messages published since the token asked with.
  Messages messages;
  /// The token to ask with next.
  std::string token;
};

/// Nothing when the reply is not of the protocol's form (so the poll failed).
std::optional<SubscribeReply> readSubscribeReply(std::string_view body, size_t most);
/// Nothing when the reply is not of the protocol's form.
std::optional<Messages> readHistoryReply(std::string_view body, size_t most);
/// The publication's answer as the game hears it: a table with `ok` and `status` (the
/// service's word, "Sent" when it took the message).
engine::Value readPublishReply(int httpStatus, std::string_view body);

}  // namespace game::platform::protocol
