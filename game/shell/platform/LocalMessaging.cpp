/*
 * Plays a publish/subscribe service inside the process, with one JSON file per channel. A client's
 * publish() reaches keep(), which stores the message, saves the channel and calls deliver() on the
 * other clients; history() reads the same stored list. Service and clients hold bare pointers to
 * each other: a client enters and leaves clients_ in its constructor and destructor, and orphan()
 * cuts the link when the service goes first. Answers run through each client's own later_, after
 * the service's latency.
 */
#include "game/shell/platform/LocalMessaging.hpp"

#include <algorithm>
#include <cctype>

#include "engine/Engine.hpp"
#include "engine/storage/FileSystem.hpp"
#include "engine/storage/ValueJson.hpp"
#include "game/shell/platform/CutSaveLeftover.hpp"
#include "game/shell/platform/JsonList.hpp"
#include "game/shell/platform/MessagingSettings.hpp"
#include "game/shell/platform/PlatformEvent.hpp"

namespace game::platform {

namespace {
constexpr const char* kTag = "[messaging] ";
constexpr size_t kLongestChannel = 64;
constexpr int kMostHistory = 100;

engine::Value publishAnswer(bool ok, const char* status) {
  engine::Value reply = engine::Value::table();
  reply.set("ok", ok);
  reply.set("status", status);
  return reply;
}
}  // namespace

// One client: its subscriptions and its pending answers, which go with it.
class LocalMessagingClient : public MessagingClient {
 public:
  LocalMessagingClient(LocalMessaging& service, bool publishKeyOk, bool subscribeKeyOk)
      : service_(&service), later_(service.engine_), publishKeyOk_(publishKeyOk), subscribeKeyOk_(subscribeKeyOk) {
    service.clients_.push_back(this);
  }
  ~LocalMessagingClient() override {
    // Pending callbacks hold a bare pointer to this client, so they are dropped first. service_ is
    // null when the service went first, and then there is no list to leave.
    later_.cancelAll();
    if (service_) std::erase(service_->clients_, this);
  }

  void subscribe(const std::string& channel, SubscribeListeners listeners) override {
    if (!service_) return;
    // Replaces the listeners of an earlier subscription. Even a refused subscription is entered,
    // because the deferred callback finds its connectionLost listener here.
    subscriptions_[channel] = std::move(listeners);
    const bool usable = subscribeKeyOk_ && LocalMessaging::isChannelName(channel);
    if (!usable) service_->engine_.log().line(std::string(kTag) + "subscription refused");
    later_.call(
        [this, channel, usable] {
          // Looked up again at answer time: an unsubscribe meanwhile silences the answer, and
          // after a resubscription the new listeners get it.
          auto it = subscriptions_.find(channel);
          if (it == subscriptions_.end()) return;
          if (!usable) {
            if (it->second.connectionLost) it->second.connectionLost();
            return;
          }
          if (connectedTold_) return;
          connectedTold_ = true;
          if (it->second.connected) it->second.connected();
        },
        service_->latencyMs_);
  }

  void history(const std::string& channel, int limit, HistoryReply reply) override {
    if (!service_ || !reply) return;
    std::optional<std::vector<engine::Value>> answer;
    if (!subscribeKeyOk_ || !LocalMessaging::isChannelName(channel)) {
      service_->engine_.log().line(std::string(kTag) + "history refused");
    } else if (service_->refuseHistory_) {
      service_->engine_.log().line(std::string(kTag) + "history request failed");
    } else {
      const std::vector<engine::Value>& all = service_->channel(channel);
      const size_t count = static_cast<size_t>(std::clamp(limit, 0, kMostHistory));
      // Picks the newest messages, oldest first: of 5 kept with a limit of 3, from is 2 and the
      // messages at 2, 3 and 4 are copied. A limit of 0 or less answers an empty list, unlike a
      // refusal, which leaves answer without a value.
      const size_t from = all.size() > count ? all.size() - count : 0;
      answer.emplace(all.begin() + static_cast<std::ptrdiff_t>(from), all.end());
    }
    // The answer was copied at the request, so messages kept during the latency do not appear in
    // it.
    later_.call([reply = std::move(reply), answer = std::move(answer)] { reply(answer); }, service_->latencyMs_);
  }

  void publish(const std::string& channel, const engine::Value& message, PublishReply reply) override {
    if (!service_) return;
    engine::Value answer;
    if (!publishKeyOk_ || !subscribeKeyOk_) {
      service_->engine_.log().line(std::string(kTag) + "publication refused: invalid key");
      answer = publishAnswer(false, "Invalid Key");
    } else if (!LocalMessaging::isChannelName(channel)) {
      service_->engine_.log().line(std::string(kTag) + "publication refused: invalid channel");
      answer = publishAnswer(false, "Invalid Channel");
    } else {
      // The service has the message once the request is made; the answer follows.
      service_->keep(channel, message, this);
      // Does not depend on the channel file: a failed save is only logged.
      answer = publishAnswer(true, "Sent");
    }
    if (reply) later_.call([reply = std::move(reply), answer] { reply(answer); }, service_->latencyMs_);
  }

  void unsubscribe(const std::string& channel) override { subscriptions_.erase(channel); }

  bool subscribedTo(const std::string& channel) const { return subscriptions_.count(channel) != 0; }

  /// A message another client published, delivered to this client's subscription.
  void deliver(const std::string& channel, const engine::Value& message) {
    // Only schedules the listener, so keep() can walk clients_ without a listener changing that
    // list under it.
    if (!subscribedTo(channel) || !service_) return;
    later_.call(
        [this, channel, message] {
          auto it = subscriptions_.find(channel);
          if (it != subscriptions_.end() && it->second.message) it->second.message(message);
        },
        service_->latencyMs_);
  }

  void loseConnection(int reports, double everyMs) {
    if (!service_) return;
    for (const auto& entry : subscriptions_) {
      const std::string channel = entry.first;
      for (int i = 0; i < reports; ++i) {
        // With a latency of 50 and everyMs at 1000, three reports come after 50, 1050 and 2050 ms.
        // The subscriptions themselves stay, so messages still arrive.
        later_.call(
            [this, channel] {
              auto it = subscriptions_.find(channel);
              if (it != subscriptions_.end() && it->second.connectionLost) it->second.connectionLost();
            },
            service_->latencyMs_ + everyMs * i);
      }
    }
  }

  /// The service is going: nothing more will be answered.
  void orphan() {
    later_.cancelAll();
    // From here on, methods that need the service return early, and the destructor no longer
    // touches it.
    service_ = nullptr;
  }

 private:
  LocalMessaging* service_;
  Later later_;
  bool publishKeyOk_;
  bool subscribeKeyOk_;
  bool connectedTold_ = false;
  std::map<std::string, SubscribeListeners> subscriptions_;
};

LocalMessaging::LocalMessaging(engine::Engine& engine, engine::FileSystem& files, std::string documentsFolder)
    : engine_(engine), files_(files), documents_(std::move(documentsFolder)) {}

LocalMessaging::~LocalMessaging() {
  // Clients may outlive the service, as whoever called createClient() owns them.
  for (LocalMessagingClient* client : clients_) client->orphan();
}

std::unique_ptr<MessagingClient> LocalMessaging::createClient(const std::string& publishKey,
                                                              const std::string& subscribeKey) {
  // A key of the wrong form does not prevent the client from being made; the flags make it refuse
  // requests one by one.
  const bool publishOk = isKeyForm(publishKey, "pub-c-");
  const bool subscribeOk = isKeyForm(subscribeKey, "sub-c-");
  if (!publishOk) engine_.log().line(std::string(kTag) + "the publish key is not of the service's form");
  if (!subscribeOk) engine_.log().line(std::string(kTag) + "the subscribe key is not of the service's form");
  return std::make_unique<LocalMessagingClient>(*this, publishOk, subscribeOk);
}

bool LocalMessaging::isKeyForm(std::string_view key, std::string_view prefix) { return isMessagingKey(key, prefix); }

// The name becomes part of a file name in pathOf(), so separators and dots must not pass. A name
// of 64 characters is accepted, one of 65 is not.
bool LocalMessaging::isChannelName(std::string_view channel) {
  if (channel.empty() || channel.size() > kLongestChannel) return false;
  // The characters are taken as unsigned char because std::isalnum is undefined for negative
  // values other than EOF, which a plain char may hold.
  return std::all_of(channel.begin(), channel.end(),
                     [](unsigned char c) { return std::isalnum(c) != 0 || c == '-' || c == '_'; });
}

void LocalMessaging::loseConnection(int reports, double everyMs) {
  engine_.log().line(std::string(kTag) + "connection lost");
  for (LocalMessagingClient* client : clients_) client->loseConnection(reports, everyMs);
}

const std::vector<engine::Value>& LocalMessaging::kept(const std::string& channelName) {
  static const std::vector<engine::Value> none;
  return isChannelName(channelName) ? channel(channelName) : none;
}

size_t LocalMessaging::subscribers(const std::string& channelName) const {
  return static_cast<size_t>(std::count_if(
      clients_.begin(), clients_.end(), [&](const LocalMessagingClient* c) { return c->subscribedTo(channelName); }));
}

std::vector<engine::Value>& LocalMessaging::channel(const std::string& name) {
  auto it = channels_.find(name);
  if (it != channels_.end()) return it->second;
  // The entry exists before load() runs, so a channel is read from disk at most once, even when
  // its file is missing or unreadable. References into the map stay valid as other channels are
  // added.
  std::vector<engine::Value>& messages = channels_[name];
  load(name, messages);
  return messages;
}

void LocalMessaging::keep(const std::string& channelName, const engine::Value& message,
                          const LocalMessagingClient* from) {
  std::vector<engine::Value>& messages = channel(channelName);
  messages.push_back(message);
  // Drops the oldest messages from the front, one for each publish once the channel is full.
  if (messages.size() > kKeptPerChannel) {
    messages.erase(messages.begin(), messages.begin() + static_cast<std::ptrdiff_t>(messages.size() - kKeptPerChannel));
  }
  ++publishedCount_;
  save(channelName, messages);
  for (LocalMessagingClient* client : clients_) {
    if (client != from) client->deliver(channelName, message);
  }
}

std::string LocalMessaging::pathOf(const std::string& channelName) const {
  return engine::joinPath(documents_, kFilePrefix + channelName + ".json");
}

void LocalMessaging::load(const std::string& name, std::vector<engine::Value>& messages) {
  const std::string path = pathOf(name);
  removeCutSaveLeftover(files_, engine_.log(), kTag, path);
  std::string why;
  if (!files_.exists(path)) return;
  auto text = files_.read(path, &why);
  std::optional<JsonListElements> list;
  if (text) list = splitJsonList(*text);
  if (!list) {
    // Keep the unreadable file beside the new one so nothing is lost.
    if (text) files_.replaceAtomically(path + ".corrupt", *text);
    engine_.log().line(std::string(kTag) + "channel " + name + " unreadable (" + (why.empty() ? "not a list" : why) +
                       "), starting empty");
    return;
  }
  // Only the newest messages are kept, so only those are read: from the end, each alone.
  size_t skipped = 0;
  // Unreadable elements take no place: if the last of five is broken, the loop goes on to older
  // ones until the limit is met or the list ends. Elements older than that are not parsed and do
  // not count as skipped.
  const std::vector<std::string_view>& elements = list->elements;
  for (auto it = elements.rbegin(); it != elements.rend() && messages.size() < kKeptPerChannel; ++it) {
    if (auto message = engine::fromJson(*it)) {
      messages.push_back(std::move(*message));
    } else {
      ++skipped;
    }
  }
  // Collected newest first, but the stored order is oldest first, as keep() appends and history()
  // takes from the end.
  std::reverse(messages.begin(), messages.end());
  if (!list->complete) ++skipped;  // the message the file was cut in
  if (skipped > 0) {
    engine_.log().line(std::string(kTag) + "channel " + name + ": " + std::to_string(skipped) +
                       " unreadable messages skipped");
  }
}

void LocalMessaging::save(const std::string& name, const std::vector<engine::Value>& messages) {
  std::string text = "[";
  for (const engine::Value& message : messages) {
    // A text longer than the opening bracket already holds a message, so the first one gets no
    // comma before it.
    if (text.size() > 1) text += ',';
    text += engine::toJson(message);
  }
  text += ']';
  std::string why;
  // On failure the messages stay in memory, and the next publish on the channel writes the whole
  // list again.
  if (!files_.replaceAtomically(pathOf(name), text, &why)) {
    engine_.log().line(std::string(kTag) + "cannot save channel " + name + ": " + why);
  }
}

}  // namespace game::platform
