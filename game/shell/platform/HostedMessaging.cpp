/*
 * Keeps long polls running and hands their messages to listeners. subscribe() starts poll(), whose
 * answer goes to onPoll(); that tells the listeners and then polls again, at once or through
 * pollAfterPause(), as lost() does after a failure. Requests other than the farewell in
 * unsubscribe() pass through send(), which records them so that the destructor can cancel them. A
 * listener may end its subscription or destroy the client while it runs, so onPoll() checks the
 * alive_ flag and the generation before it goes on.
 */
#include "game/shell/platform/HostedMessaging.hpp"

#include <algorithm>
#include <map>
#include <set>

#include "engine/Engine.hpp"
#include "engine/net/HttpClient.hpp"
#include "game/shell/platform/MessagingProtocol.hpp"

namespace game::platform {

namespace {

constexpr const char* kTag = "[messaging] ";

// One client: its subscriptions, its requests in flight and its retry timers, which all go with it.
class HostedMessagingClient : public MessagingClient {
 public:
  HostedMessagingClient(engine::Engine& engine, protocol::Endpoint endpoint, HostedMessaging::Timing timing)
      : engine_(engine), endpoint_(std::move(endpoint)), timing_(timing) {}

  // May run inside a listener that onPoll() called, which sees the cleared flag through its own
  // copy. Requests and timers are cancelled because their callbacks hold a bare pointer to this
  // client.
  ~HostedMessagingClient() override {
    *alive_ = false;
    for (engine::HttpRequestId id : inFlight_) http().cancel(id);
    for (auto& [channel, subscription] : subscriptions_) engine_.plain().cancel(subscription.retry);
  }

  void subscribe(const std::string& channel, SubscribeListeners listeners) override {
    // Resubscribing starts afresh: the old entry is erased with its token, so the new one begins
    // at "0". The generation must be set before poll(), which copies it into its callback.
    unsubscribeQuietly(channel);
    Subscription& subscription = subscriptions_[channel];
    subscription.listeners = std::move(listeners);
    subscription.generation = ++generations_;
    subscription.pause = timing_.firstRetryMs;
    poll(channel);
  }

  void history(const std::string& channel, int limit, HistoryReply reply) override {
    const size_t most = static_cast<size_t>(std::clamp(limit, 0, protocol::kMostHistory));
    send(protocol::historyUrl(endpoint_, channel, limit), timing_.requestTimeoutMs,
         [this, most, reply = std::move(reply)](const engine::HttpResponse& response) {
           std::optional<std::vector<engine::Value>> messages;
           std::optional<protocol::Messages> read;
           // A failed or unreadable answer leaves messages without a value, so the caller can tell
           // it from a channel that has none.
           if (response.ok()) read = protocol::readHistoryReply(response.body, most);
           if (read) {
             logDropped("history", read->dropped, most);
             messages = std::move(read->kept);
           }
           if (reply) reply(std::move(messages));
         });
  }

  void publish(const std::string& channel, const engine::Value& message, PublishReply reply) override {
    send(protocol::publishUrl(endpoint_, channel, message), timing_.requestTimeoutMs,
         [reply = std::move(reply)](const engine::HttpResponse& response) {
           if (reply) reply(protocol::readPublishReply(response.status, response.body));
         });
  }

  void unsubscribe(const std::string& channel) override {
    if (!unsubscribeQuietly(channel)) return;
    // Tells the service the client has gone. Nobody waits for the answer, and the request may
    // outlive the client (a lobby leaves the channel and drops its client at once).
    engine::HttpRequest leave = engine::HttpRequest::get(protocol::leaveUrl(endpoint_, channel));
    leave.timeoutMs = timing_.requestTimeoutMs;
    // Goes straight to the HTTP client instead of through send(), so its id is not in inFlight_
    // and the destructor leaves it running; the callback therefore captures nothing.
    http().send(std::move(leave), [](const engine::HttpResponse&) {});
  }

 private:
  struct Subscription {
    SubscribeListeners listeners;
    /// Tells this subscription's answers from those of an earlier one on the same channel.
    unsigned generation = 0;
    // Where to read on from; "0" until the first answer brings a token.
    std::string token = "0";
    engine::HttpRequestId poll = 0;
    engine::TimerHandle retry;
    double pause = 0;
  };

  engine::HttpClient& http() { return engine_.services().http(); }

  void logDropped(const char* what, size_t dropped, size_t most) {
    if (dropped == 0) return;
    engine_.log().line(std::string(kTag) + what + ": " + std::to_string(dropped) + " older messages beyond the " +
                       std::to_string(most) + " asked for were dropped");
  }

  engine::HttpRequestId send(const std::string& url, int timeoutMs,
                             std::function<void(const engine::HttpResponse&)> done, bool held = false) {
    engine::HttpRequest request = engine::HttpRequest::get(url);
    request.timeoutMs = timeoutMs;
    request.held = held;
    // The id is known only once http().send() returns, yet the answer must erase it, so both share
    // this cell. An answer from inside that call would erase 0 and leave the real id in the set.
    auto id = std::make_shared<engine::HttpRequestId>(0);
    *id = http().send(std::move(request), [this, id, done = std::move(done)](const engine::HttpResponse& response) {
      // Erased before done() runs, because done() may destroy the client; nothing after it touches
      // a member.
      inFlight_.erase(*id);
      done(response);
    });
    inFlight_.insert(*id);
    return *id;
  }

  /// Ends a subscription without a word to the service; false when there was none.
  bool unsubscribeQuietly(const std::string& channel) {
    auto it = subscriptions_.find(channel);
    if (it == subscriptions_.end()) return false;
    if (it->second.poll) {
      http().cancel(it->second.poll);
      inFlight_.erase(it->second.poll);
    }
    engine_.plain().cancel(it->second.retry);
    subscriptions_.erase(it);
    return true;
  }

  // Finds a subscription by channel and generation. If a channel was subscribed as generation 1
  // and again as 2, a late callback for 1 meets the entry for 2 and gets nullptr, so it is
  // ignored.
  Subscription* current(const std::string& channel, unsigned generation) {
    auto it = subscriptions_.find(channel);
    return it != subscriptions_.end() && it->second.generation == generation ? &it->second : nullptr;
  }

  void poll(const std::string& channel) {
    Subscription& subscription = subscriptions_.at(channel);
    const unsigned generation = subscription.generation;
    // The first poll (token 0) is answered at once; later ones are held by the service.
    const bool held = subscription.token != "0";
    const int timeout = held ? timing_.pollTimeoutMs : timing_.requestTimeoutMs;
    subscription.poll = send(
        protocol::subscribeUrl(endpoint_, channel, subscription.token), timeout,
        [this, channel, generation](const engine::HttpResponse& response) { onPoll(channel, generation, response); },
        held);
  }

  /// Polls again after the subscription's pause, which then doubles (up to the longest).
  void pollAfterPause(const std::string& channel, unsigned generation) {
    Subscription& subscription = subscriptions_.at(channel);
    const double pause = subscription.pause;
    // The old value is waited now and the doubled one kept for next time. With the default timing
    // 1000 leaves 2000, while 32000 doubles to 64000 and is cut back to 32000.
    subscription.pause = std::min(pause * 2, timing_.longestRetryMs);
    subscription.retry = engine_.plain().delay(pause, [this, channel, generation] {
      if (current(channel, generation)) poll(channel);
    });
  }

  void onPoll(const std::string& channel, unsigned generation, const engine::HttpResponse& response) {
    Subscription* subscription = current(channel, generation);
    if (!subscription) return;
    // This request is finished; with 0 here, an unsubscribe from a listener below does not cancel
    // it.
    subscription->poll = 0;
    std::optional<protocol::SubscribeReply> reply;
    if (response.ok()) reply = protocol::readSubscribeReply(response.body, subscription->listeners.mostPerAnswer);
    if (!reply) {
      lost(channel, generation);
      return;
    }
    // Read before the token is replaced below, as it describes the poll just answered.
    const bool wasHeld = subscription->token != "0";
    const bool empty = reply->messages.kept.empty() && reply->messages.dropped == 0;
    // A held poll answered at once with nothing was not held at all: asking again straight away
    // would keep the service (and the frames) busy with nothing.
    const bool notHeld = wasHeld && empty && response.elapsedMs < timing_.shortestHoldMs;
    subscription->token = reply->token;
    // Resetting the pause for an answer that was not held would keep it at its first value, and it
    // could never grow.
    if (!notHeld) subscription->pause = timing_.firstRetryMs;
    logDropped("poll", reply->messages.dropped, subscription->listeners.mostPerAnswer);
    // A copy of the flag that outlives the client, whose own members may be gone once a listener
    // returns.
    const std::shared_ptr<bool> alive = alive_;
    if (!connectedTold_) {
      connectedTold_ = true;
      if (subscription->listeners.connected) subscription->listeners.connected();
      // The flag is tested first because current() reads members. The pointer is fetched again as
      // the listener may have ended or replaced the subscription.
      if (!*alive || !(subscription = current(channel, generation))) return;
    }
    for (const engine::Value& message : reply->messages.kept) {
      if (message.isNil() || !subscription->listeners.message) continue;  // nothing readable to hand on
      subscription->listeners.message(message);
      if (!*alive || !(subscription = current(channel, generation))) return;
    }
    if (notHeld) {
      pollAfterPause(channel, generation);
    } else {
      poll(channel);
    }
  }

  void lost(const std::string& channel, unsigned generation) {
    Subscription* subscription = current(channel, generation);
    engine_.log().line(std::string(kTag) + "connection lost, asking again in " +
                       engine::formatNumber(subscription->pause / 1000) + " s");
    // Set before the listener runs, so that an unsubscribe from inside it cancels the retry; after
    // the listener the client may no longer exist. The log line comes earlier still, because the
    // pause is doubled here.
    pollAfterPause(channel, generation);
    if (subscription->listeners.connectionLost) subscription->listeners.connectionLost();
  }

  engine::Engine& engine_;
  protocol::Endpoint endpoint_;
  HostedMessaging::Timing timing_;
  std::map<std::string, Subscription> subscriptions_;
  std::set<engine::HttpRequestId> inFlight_;
  unsigned generations_ = 0;
  bool connectedTold_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace

HostedMessaging::HostedMessaging(engine::Engine& engine, std::string baseUrl, std::string uuid, Timing timing)
    : engine_(engine), baseUrl_(std::move(baseUrl)), uuid_(std::move(uuid)), timing_(timing) {}

std::unique_ptr<MessagingClient> HostedMessaging::createClient(const std::string& publishKey,
                                                               const std::string& subscribeKey) {
  // The strings fill the endpoint by position. The client gets no pointer to this object, only a
  // reference to the engine, which has to outlive it.
  return std::make_unique<HostedMessagingClient>(engine_, protocol::Endpoint{baseUrl_, publishKey, subscribeKey, uuid_},
                                                 timing_);
}

}  // namespace game::platform
