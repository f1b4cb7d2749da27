#pragma once
// What the game needs of the hosted publish/subscribe messaging service's client: subscribe to a
// channel and hear about the connection, read a channel's recent history, publish one JSON
// message, unsubscribe. Every answer arrives on the frame thread at a later frame; a client that
// goes away (or unsubscribes) hears nothing more.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/Value.hpp"

namespace game::platform {

/// The three notifications of a subscription.
struct SubscribeListeners {
  /// Given once, at the client's first answer from the service.
  std::function<void()> connected;
  /// A message published on the channel after the subscription began.
  std::function<void(const engine::Value& message)> message;
  /// The connection was lost; may come again and again while the client keeps retrying.
  std::function<void()> connectionLost;
  /// The most messages one answer of the service hands on (its newest): a service may relay far
  /// more at once than anyone could use.
  size_t mostPerAnswer = 100;
};

/// The channel's most recent messages, oldest first, or nothing when the request failed.
using HistoryReply = std::function<void(std::optional<std::vector<engine::Value>> messages)>;
/// The service's answer to a publication: a table with `ok` (boolean) and `status` (text).
using PublishReply = std::function<void(const engine::Value& reply)>;

class MessagingClient {
 public:
  virtual ~MessagingClient() = default;

  virtual void subscribe(const std::string& channel, SubscribeListeners listeners) = 0;
  /// Asks for at most `limit` of the channel's latest messages, and hands on no more than that
  /// (the newest) whatever the service sends.
  virtual void history(const std::string& channel, int limit, HistoryReply reply) = 0;
  /// Publishes a JSON message; `reply` (optional) hears how it went.
  virtual void publish(const std::string& channel, const engine::Value& message, PublishReply reply = {}) = 0;
  /// Stops listening to the channel: no further notification of that subscription arrives.
  virtual void unsubscribe(const std::string& channel) = 0;
};

}  // namespace game::platform
