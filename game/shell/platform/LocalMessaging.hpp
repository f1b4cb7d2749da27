#pragma once
// A local stand-in for the hosted publish/subscribe messaging service. Clients are made from a
// publish key and a subscribe key, which must have the service's form (a six-character prefix,
// "pub-c-" or "sub-c-", and a lower-case UUID: 42 characters); a client made from keys of any
// other form has every request refused. Each channel's messages are kept in
// "LocalMessaging-CHANNEL.json" in the documents folder, so later sessions read what earlier
// ones published. Answers come on later frames (plain delayed calls), as a real service's do.
//
// Tests can make it refuse history requests, lose the connection of every subscriber (once or
// repeatedly) and read what a channel holds.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/Value.hpp"
#include "game/shell/platform/MessagingClient.hpp"

namespace engine {
class Engine;
class FileSystem;
}  // namespace engine

namespace game::platform {

class LocalMessagingClient;

class LocalMessaging {
 public:
  static constexpr const char* kFilePrefix = "LocalMessaging-";
  /// The newest messages a channel keeps; older ones are dropped.
  static constexpr size_t kKeptPerChannel = 100;
  static constexpr double kDefaultLatencyMs = 100;

  LocalMessaging(engine::Engine& engine, engine::FileSystem& files, std::string documentsFolder);
  ~LocalMessaging();
  LocalMessaging(const LocalMessaging&) = delete;
  LocalMessaging& operator=(const LocalMessaging&) = delete;

  /// A client speaking to this service with the two keys (which are never logged).
  std::unique_ptr<MessagingClient> createClient(const std::string& publishKey, const std::string& subscribeKey);
  /// True for `prefix` followed by a lower-case UUID in the 8-4-4-4-12 form.
  static bool isKeyForm(std::string_view key, std::string_view prefix);
  /// Channel names are 1 to 64 letters, digits, '-' or '_' (they name a file).
  static bool isChannelName(std::string_view channel);

  // --- Controls for tests ------------------------------------------------------------------------
  /// How long every answer takes, in ms of app time.
  void setLatency(double ms) { latencyMs_ = ms; }
  double latency() const { return latencyMs_; }
  /// From now on every history request fails (or works again).
  void setRefuseHistory(bool refuse) { refuseHistory_ = refuse; }
  /// Every current subscription hears `reports` connection losses: the first after the latency,
  /// then one every `everyMs`.
  void loseConnection(int reports = 1, double everyMs = 1000);
  /// The messages a channel holds, oldest first.
  const std::vector<engine::Value>& kept(const std::string& channel);
  /// How many messages were published since this service was made.
  size_t publishedCount() const { return publishedCount_; }
  /// How many clients are subscribed to the channel now.
  size_t subscribers(const std::string& channel) const;

 private:
  friend class LocalMessagingClient;

  std::vector<engine::Value>& channel(const std::string& name);
  void keep(const std::string& channelName, const engine::Value& message, const LocalMessagingClient* from);
  void load(const std::string& name, std::vector<engine::Value>& messages);
  void save(const std::string& name, const std::vector<engine::Value>& messages);
  std::string pathOf(const std::string& channelName) const;

  engine::Engine& engine_;
  engine::FileSystem& files_;
  std::string documents_;
  double latencyMs_ = kDefaultLatencyMs;
  bool refuseHistory_ = false;
  size_t publishedCount_ = 0;
  std::map<std::string, std::vector<engine::Value>> channels_;
  std::vector<LocalMessagingClient*> clients_;
};

}  // namespace game::platform
