#pragma once
// A stand-in for the hosted messaging service on 127.0.0.1, speaking its REST protocol (subscribe
// long polls with time tokens, history, publish, leave) for tests of the hosted client and of
// games run against it. Channels hold the raw JSON text of each message, so a test can seed
// elements that do not read. Polls can be made to hang, drop or answer garbage, in turn.
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tests/support/LocalHttpServer.hpp"

namespace testsupport {

class MessagingServer {
 public:
  enum class Fault { Hang, Drop, Garbage };

  /// Requests must carry these keys; others are refused as the service does.
  MessagingServer(std::string publishKey, std::string subscribeKey);
  ~MessagingServer();
  MessagingServer(const MessagingServer&) = delete;
  MessagingServer& operator=(const MessagingServer&) = delete;

  /// The origin setting that reaches this server ("http://127.0.0.1:PORT").
  std::string origin() const;

  /// How long a poll with a token is held when nothing is published (wall time).
  void setHoldMs(int ms);
  /// The next polls (token 0 or not) meet these faults, one each, in order.
  void queueFaults(std::vector<Fault> faults);
  /// Appends messages as their raw JSON texts, as if published long ago.
  void seed(const std::string& channel, const std::vector<std::string>& rawMessages);
  /// Publishes one message from another client (it wakes the polls held on the channel).
  void publishRaw(const std::string& channel, const std::string& rawMessage);

  /// The channel's messages as published (decoded JSON texts), oldest first.
  std::vector<std::string> messages(const std::string& channel) const;
  /// Paths (without query) of the requests seen, in order.
  std::vector<std::string> paths() const;
  /// The `uuid` each request named, in the order of paths() (empty when it named none: such a
  /// request is refused, as the service refuses it).
  std::vector<std::string> uuids() const;
  /// How many requests of a kind ("subscribe", "history", "publish", "leave") came.
  int count(const std::string& kind) const;
  /// Waits (wall time) until the predicate over the server holds; false after `ms`.
  bool waitUntil(const std::function<bool(const MessagingServer&)>& holds, int ms) const;

 private:
  HttpServerReply handle(const HttpServerRequest& request);
  HttpServerReply subscribe(const std::vector<std::string>& parts, std::unique_lock<std::mutex>& lock);
  HttpServerReply history(const std::vector<std::string>& parts, const std::string& query);
  HttpServerReply publish(const std::vector<std::string>& parts);
  std::string tokenText() const;

  std::string publishKey_, subscribeKey_;
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  bool stopping_ = false;
  int holdMs_ = 1000;
  long long token_ = 17000000000000000;
  std::vector<Fault> faults_;
  struct Stored {
    std::string channel;
    std::string raw;
    /// The time token it was published at (0 for a seeded one).
    long long token;
  };
  std::vector<Stored> channelMessages_;
  std::vector<std::string> paths_;
  std::vector<std::string> uuids_;
  std::unique_ptr<LocalHttpServer> http_;
};

/// Writes the tests' local settings with the race channel's origin set; returns the path.
std::string writeMessagingSettings(const std::string& path, const std::string& origin);

}  // namespace testsupport
