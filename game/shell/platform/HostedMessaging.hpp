#pragma once
// The hosted publish/subscribe messaging service, reached over HTTP (see MessagingProtocol):
// clients made from the publish key and the subscribe key. Everything goes through the engine's
// HTTP client, so answers arrive on the frame thread and nothing waits for the network.
//
// A subscription is a long poll. Its first answer is "connected" (told once per client); each
// later answer brings the messages published since and the token to ask with next. A poll that
// fails, times out or answers something else is "connection lost" and is asked again after a
// pause that starts at one second and doubles up to 32 seconds, until a poll is answered (which
// brings the pause back to one second) or the subscription ends. A held poll that comes back
// empty within a second (a service that does not hold it) is asked again after that same pause,
// which grows in the same way until an answer brings messages or is held as long polls are.
// Answers bring at most the number of messages asked for; the older rest is dropped unread.
#include <memory>
#include <string>

#include "game/shell/platform/MessagingClient.hpp"

namespace engine {
class Engine;
}

namespace game::platform {

class HostedMessaging {
 public:
  struct Timing {
    /// A little above the service's hold of a poll (280 s), so an idle poll ends by its answer.
    int pollTimeoutMs = 310000;
    /// History and publication.
    int requestTimeoutMs = 10000;
    double firstRetryMs = 1000;
    double longestRetryMs = 32000;
    /// An empty answer to a held poll that comes sooner than this (real time) was not held.
    double shortestHoldMs = 1000;
  };

  /// baseUrl: where the service is ("https://HOST", or a loopback "http://HOST:PORT"); uuid:
  /// who the clients speak for.
  HostedMessaging(engine::Engine& engine, std::string baseUrl, std::string uuid, Timing timing);
  HostedMessaging(engine::Engine& engine, std::string baseUrl, std::string uuid)
      : HostedMessaging(engine, std::move(baseUrl), std::move(uuid), Timing{}) {}

  /// A client speaking to the service with the two keys (which are never logged).
  std::unique_ptr<MessagingClient> createClient(const std::string& publishKey, const std::string& subscribeKey);

 private:
  engine::Engine& engine_;
  std::string baseUrl_;
  std::string uuid_;
  Timing timing_;
};

}  // namespace game::platform
