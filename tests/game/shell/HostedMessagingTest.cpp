// The hosted messaging client against a stand-in of the service's REST server: polls that hang,
// drop or answer garbage are lost and asked again after a pause that doubles up to 32 s while
// "connected" is told once; an unsubscribe with a poll in flight hears nothing more.
#include <gtest/gtest.h>

#include "game/shell/platform/HostedMessaging.hpp"
#include "tests/game/shell/NetworkFrames.hpp"
#include "tests/support/MessagingServer.hpp"

namespace {

using engine::Value;
using game::platform::HostedMessaging;
using testsupport::FacadeHarness;
using testsupport::framesUntil;
using testsupport::MessagingServer;

constexpr const char* kPub = "pub-c-be879de2-ec39-4cee-86af-1e0ba530c2ce";
constexpr const char* kSub = "sub-c-e2c9bfa7-fc4a-4d93-ad7c-23a8bcfb85d3";
constexpr const char* kChannel = "GlidewayRoom";

HostedMessaging::Timing quick() {
  HostedMessaging::Timing timing;
  timing.pollTimeoutMs = 1000;
  timing.requestTimeoutMs = 2000;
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
  ASSERT_TRUE(framesUntil(h, [&] { return heard.lostAt.size() == 3; }, 60000, 20000));
  EXPECT_GE(heard.lostAt[1] - heard.lostAt[0], 1000) << "asked again after a second";
  EXPECT_GE(heard.lostAt[2] - heard.lostAt[1], 2000) << "then after two";

  // Asked again after four more seconds, the poll is held and brings what is published.
  server.publishRaw(kChannel, R"({"action":"gameover","n":1})");
  ASSERT_TRUE(framesUntil(h, [&] { return heard.messages.size() == 1; }, 60000, 20000));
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
  ASSERT_TRUE(framesUntil(h, [&] { return heard.lostAt.size() == 8; }, 200000, 30000));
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
  EXPECT_FALSE(framesUntil(h, [&] { return !heard.messages.empty() || !heard.lostAt.empty(); }, 5000, 2500));
  EXPECT_TRUE(heard.messages.empty());
  EXPECT_TRUE(heard.lostAt.empty());
  EXPECT_TRUE(framesUntil(h, [&] { return server.count("leave") == 1; })) << "the service is told";
  EXPECT_EQ(server.count("subscribe"), 2) << "and asked nothing more";
}

}  // namespace
