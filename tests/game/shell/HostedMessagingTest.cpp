// The hosted messaging client against a stand-in of the service's REST server: polls that hang,
// drop or answer garbage are lost and asked again after a pause that doubles up to 32 s while
// "connected" is told once; an unsubscribe with a poll in flight hears nothing more. Against a
// server that ignores what it was asked: replies bring at most the messages asked for (the
// newest), and held polls answered at once with nothing are asked again only after a pause.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <set>

#include "game/shell/platform/HostedMessaging.hpp"
#include "tests/game/shell/NetworkFrames.hpp"
#include "tests/support/MessagingKeys.hpp"
#include "tests/support/MessagingServer.hpp"

namespace {

using engine::Value;
using game::platform::HostedMessaging;
using testsupport::FacadeHarness;
using testsupport::framesUntil;
using testsupport::MessagingServer;

using testsupport::kChannel;
using testsupport::kPub;
using testsupport::kSub;

HostedMessaging::Timing quick() {
  HostedMessaging::Timing timing;
  timing.pollTimeoutMs = 1000;
  timing.requestTimeoutMs = 2000;
  timing.shortestHoldMs = 100;  // the stand-in's short holds count as held
  return timing;
}

struct Heard {
  int connected = 0;
  std::vector<double> lostAt;
  std::vector<Value> messages;

  game::platform::SubscribeListeners listeners(FacadeHarness& h) {
    return {[this] { ++connected; }, [this](const Value& m) { messages.push_back(m); },
            [this, &h] { lostAt.push_back(h.engine->clock().now()); }};
  }
};

/// A client of the stand-in server (which holds each poll `holdMs`) subscribed to the race
/// channel and told "connected".
struct Subscribed {
  explicit Subscribed(int holdMs) {
    server.setHoldMs(holdMs);
    client->subscribe(kChannel, heard.listeners(h));
  }
  MessagingServer server{kPub, kSub};
  FacadeHarness h;
  HostedMessaging service{*h.engine, server.origin(), "device-a", quick()};
  std::unique_ptr<game::platform::MessagingClient> client = service.createClient(kPub, kSub);
  Heard heard;
};

TEST(HostedMessaging, APollThatHangsDropsOrAnswersGarbageIsLostAndAskedAgainAndConnectedIsToldOnce) {
  Subscribed sub(200);
  auto& [server, h, service, client, heard] = sub;
  ASSERT_TRUE(framesUntil(h, [&] { return heard.connected == 1; }));

  server.queueFaults({MessagingServer::Fault::Hang, MessagingServer::Fault::Drop, MessagingServer::Fault::Garbage});
  ASSERT_TRUE(framesUntil(
      h, [&] { return heard.lostAt.size() == 3; }, 60000, 20000));
  EXPECT_GE(heard.lostAt[1] - heard.lostAt[0], 1000) << "asked again after a second";
  EXPECT_GE(heard.lostAt[2] - heard.lostAt[1], 2000) << "then after two";

  // Asked again after four more seconds, the poll is held and brings what is published.
  server.publishRaw(kChannel, R"({"action":"gameover","n":1})");
  ASSERT_TRUE(framesUntil(
      h, [&] { return heard.messages.size() == 1; }, 60000, 20000));
  EXPECT_EQ(heard.messages[0]["n"], Value(1));
  EXPECT_EQ(heard.connected, 1);
  EXPECT_EQ(heard.lostAt.size(), 3u);
  for (const std::string& line : h.lines) {
    EXPECT_EQ(line.find(kSub), std::string::npos) << line;
    EXPECT_EQ(line.find(kPub), std::string::npos) << line;
  }
}

TEST(HostedMessaging, ALostConnectionIsAskedAgainAfterAPauseThatDoublesUpTo32Seconds) {
  FacadeHarness h;
  const std::string nobody = "http://127.0.0.1:" + std::to_string(testsupport::LocalHttpServer::closedPort());
  HostedMessaging service(*h.engine, nobody, "device-a", quick());
  auto client = service.createClient(kPub, kSub);
  Heard heard;
  client->subscribe(kChannel, heard.listeners(h));
  ASSERT_TRUE(framesUntil(
      h, [&] { return heard.lostAt.size() == 8; }, 200000, 30000));
  const double pauses[] = {1000, 2000, 4000, 8000, 16000, 32000, 32000};
  for (size_t i = 0; i < std::size(pauses); ++i) {
    EXPECT_NEAR(heard.lostAt[i + 1] - heard.lostAt[i], pauses[i], 150) << "pause " << i + 1;
  }
  EXPECT_EQ(heard.connected, 0);
}

TEST(HostedMessaging, AnUnsubscribeWithAPollInFlightHearsNothingMore) {
  Subscribed sub(3000);
  auto& [server, h, service, client, heard] = sub;
  ASSERT_TRUE(framesUntil(h, [&] { return heard.connected == 1; }));
  ASSERT_TRUE(framesUntil(h, [&] { return server.count("subscribe") == 2; })) << "the held poll is in flight";

  client->unsubscribe(kChannel);
  server.publishRaw(kChannel, R"({"n":1})");  // would end the held poll with a message
  EXPECT_FALSE(framesUntil(
      h, [&] { return !heard.messages.empty() || !heard.lostAt.empty(); }, 5000, 2500));
  EXPECT_TRUE(heard.messages.empty());
  EXPECT_TRUE(heard.lostAt.empty());
  EXPECT_TRUE(framesUntil(h, [&] { return server.count("leave") == 1; })) << "the service is told";
  EXPECT_EQ(server.count("subscribe"), 2) << "and asked nothing more";
}

/// A server that ignores what it is asked: history gives `historySize` messages whatever the
/// count, the first poll `firstPollSize`, and every held poll answers at once, with nothing but
/// for the ones numbered in `withMessage` (1 = the first held poll).
struct EagerServer {
  EagerServer(int historySize, int firstPollSize, std::set<int> withMessage)
      : http([=, this](const testsupport::HttpServerRequest& request) {
          testsupport::HttpServerReply reply;
          if (request.target.rfind("/v2/history/", 0) == 0) {
            reply.body = "[" + numbered(historySize) + ",1,2]";
          } else if (request.target.find("/0/0?") != std::string::npos) {
            reply.body = "[" + numbered(firstPollSize) + ",\"17000000000000001\"]";
          } else {
            const int held = ++heldPolls;
            reply.body = withMessage.count(held) ? R"([[{"n":1}],"17000000000000002"])" : R"([[],"17000000000000002"])";
          }
          return reply;
        }) {}

  /// A list of {"n":1} to {"n":count}.
  static std::string numbered(int count) {
    std::string list = "[";
    for (int n = 1; n <= count; ++n) list += (n > 1 ? ",{\"n\":" : "{\"n\":") + std::to_string(n) + "}";
    return list + "]";
  }

  std::atomic<int> heldPolls{0};
  testsupport::LocalHttpServer http;
};

TEST(HostedMessaging, RepliesBringNoMoreThanWasAskedForTheNewestAndSayHowManyWereDropped) {
  EagerServer server(100000, 250, {});
  FacadeHarness h;
  HostedMessaging service(*h.engine, "http://127.0.0.1:" + std::to_string(server.http.port()), "device-a");
  auto client = service.createClient(kPub, kSub);

  bool answered = false;
  std::optional<std::vector<Value>> history;
  client->history(kChannel, 80, [&](std::optional<std::vector<Value>> messages) {
    answered = true;
    history = std::move(messages);
  });
  Heard heard;
  game::platform::SubscribeListeners listeners = heard.listeners(h);
  listeners.mostPerAnswer = 80;
  client->subscribe(kChannel, listeners);
  ASSERT_TRUE(framesUntil(h, [&] { return answered && heard.messages.size() >= 80; }));

  ASSERT_TRUE(history.has_value()) << "an oversized reply still reads";
  for (const std::vector<Value>* kept : {&*history, &heard.messages}) {
    ASSERT_EQ(kept->size(), 80u);
    EXPECT_EQ(kept->front()["n"], Value(kept == &heard.messages ? 171 : 99921)) << "the newest are kept, in order";
    EXPECT_EQ(kept->back()["n"], Value(kept == &heard.messages ? 250 : 100000));
  }
  auto logged = [&](const std::string& line) {
    return std::find(h.lines.begin(), h.lines.end(), line) != h.lines.end();
  };
  EXPECT_TRUE(logged("[messaging] history: 99920 older messages beyond the 80 asked for were dropped"))
      << h.lines.size();
  EXPECT_TRUE(logged("[messaging] poll: 170 older messages beyond the 80 asked for were dropped"));
}

TEST(HostedMessaging, AHeldPollAnsweredAtOnceWithNothingIsAskedAgainAfterAPauseThatMessagesReset) {
  EagerServer server(0, 0, {4});
  FacadeHarness h;
  HostedMessaging service(*h.engine, "http://127.0.0.1:" + std::to_string(server.http.port()), "device-a");
  auto client = service.createClient(kPub, kSub);
  Heard heard;
  client->subscribe(kChannel, heard.listeners(h));
  ASSERT_TRUE(framesUntil(h, [&] { return heard.connected == 1; }));
  const double connectedAt = h.engine->clock().now();

  // When each held poll reached the server, in app time.
  std::vector<double> seenAt;
  ASSERT_TRUE(framesUntil(
      h,
      [&] {
        while (static_cast<int>(seenAt.size()) < server.heldPolls.load()) seenAt.push_back(h.engine->clock().now());
        return seenAt.size() >= 7;
      },
      60000, 30000));
  // Each empty answer doubles the pause; the fourth poll's message brings it back to nothing,
  // then one second again.
  const double gaps[] = {0, 1000, 2000, 4000, 0, 1000, 2000};
  for (size_t i = 0; i < std::size(gaps); ++i) {
    const double gap = seenAt[i] - (i == 0 ? connectedAt : seenAt[i - 1]);
    EXPECT_NEAR(gap, gaps[i], 150) << "before held poll " << i + 1;
  }
  ASSERT_EQ(heard.messages.size(), 1u);
  EXPECT_EQ(heard.messages[0]["n"], Value(1));
  EXPECT_TRUE(heard.lostAt.empty()) << "an empty answer is no lost connection";
}

}  // namespace
