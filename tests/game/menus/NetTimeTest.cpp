// Reading the `Date` header, the network scale, and one attempt at the time against a local server.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/Clock.hpp"
#include "engine/core/Log.hpp"
#include "engine/device/DeviceClock.hpp"
#include "engine/net/HttpClient.hpp"
#include "engine/timing/TimerManager.hpp"
#include "game/menus/dialyreward/NetTime.hpp"
#include "game/menus/dialyreward/NetworkClock.hpp"
#include "game/menus/dialyreward/NetworkScale.hpp"
#include "tests/support/LocalHttpServer.hpp"
#include "tests/support/RealTimeWait.hpp"

namespace {

using game::NetDate;
using testsupport::HttpServerReply;
using testsupport::HttpServerRequest;
using testsupport::LocalHttpServer;

TEST(HttpDate, FixedPositionsAndTheNetworkScale) {
  std::string why;
  auto d = game::parseHttpDate("Sun, 06 Nov 2005 08:49:37 GMT", &why);
  ASSERT_TRUE(d) << why;
  EXPECT_EQ(d->WK, 7);
  EXPECT_EQ(d->DA, 6);
  EXPECT_EQ(d->MO, 11);
  EXPECT_EQ(d->YR, 2005);
  EXPECT_EQ(d->HH, 8);
  EXPECT_EQ(d->MM, 49);
  EXPECT_EQ(d->SS, 37);
  // The scale of the classic example date, 06 Nov 1994 08:49:37.
  NetDate classic;
  classic.YR = 1994;
  classic.MO = 11;
  classic.DA = 6;
  classic.HH = 8;
  classic.MM = 49;
  classic.SS = 37;
  EXPECT_EQ(game::networkScaleOf(classic), 64118767777);
  EXPECT_EQ(game::networkScaleOf(*d) - game::networkScaleOf(classic), 11 * 32140800LL);
  // Far years stay exact in 64 bits.
  EXPECT_EQ(game::networkScaleOf(*game::parseHttpDate("Fri, 31 Dec 9999 23:59:59 GMT")),
            int64_t{9999} * 32140800 + 12 * 2678400 + 31 * 86400 + 86399);
}

TEST(HttpDate, UnusableHeaders) {
  const char* cases[] = {
      "",
      "Sun, 06 Nov 1994 08:49:37",        // no GMT
      "Sun, 06 Nov 1994 08:49:37 +0800",  // another time zone
      "Sun, 06 Nov 1994 08:49:37 CET (GMT+1)",
      "Sunday, 06-Nov-94 08:49:37 GMT",  // the obsolete forms
      "Sun Nov  6 08:49:37 1994 GMT",
      "Sun, 6 Nov 1994 08:49:37 GMT",   // shifted fields
      "Sun, 06 Noe 1994 08:49:37 GMT",  // no such month
      "Xyz, 06 Nov 1994 08:49:37 GMT",  // no such weekday
      "Sun, 0x Nov 1994 08:49:37 GMT",  // not a number
      "Sun, -6 Nov 1994 08:49:37 GMT",
      "Sun, 06 Nov 19x4 08:49:37 GMT",
      "Sun, 00 Nov 1994 08:49:37 GMT",  // out of range
      "Sun, 32 Nov 1994 08:49:37 GMT",
      "Sun, 06 Nov 1994 24:49:37 GMT",
      "Sun, 06 Nov 1994 08:60:37 GMT",
      "Sun, 06 Nov 1994 08:49:37 GMTX",
      "Sun, 06 Nov 1994 08:49:37 GMT",  // a real date, but before 2000
      "Sat, 01 Jan 0000 00:00:00 GMT",  // year 0000
      "Tue, 31 Feb 2026 12:00:00 GMT",  // days the calendar lacks
      "Fri, 31 Apr 2026 12:00:00 GMT",
      "Sun, 29 Feb 2026 12:00:00 GMT",  // 2026 is no leap year
      "Mon, 06 Nov 2005 08:49:37 GMT",  // the weekday does not match (a Sunday)
      "Wed, 01 Jan 2026 12:00:00 GMT",  // 1 January 2026 is a Thursday
  };
  for (const char* text : cases) EXPECT_FALSE(game::parseHttpDate(text)) << text;
}

int64_t scaleAt(int y, int mo, int d, int h = 0) {
  NetDate date;
  date.YR = y;
  date.MO = mo;
  date.DA = d;
  date.HH = h;
  return game::networkScaleOf(date);
}

int64_t epochAt(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return engine::utcEpochSeconds(engine::DateTime{y, mo, d, h, mi, s});
}

TEST(NetworkScale, EveryMonthHas31DaysButRealTimeIsRecovered) {
  // The scale's own steps, which saved records keep.
  EXPECT_EQ(scaleAt(2026, 5, 1, 12) - scaleAt(2026, 4, 30, 12), 172800);
  EXPECT_EQ(scaleAt(2026, 3, 1) - scaleAt(2026, 2, 28), 345600);
  EXPECT_EQ(scaleAt(2027, 1, 1) - scaleAt(2026, 12, 31), 86400);

  // Real moments there and back, through month and year ends and a leap day.
  for (int64_t t : {epochAt(2026, 4, 30, 12), epochAt(2026, 5, 1), epochAt(2026, 12, 31, 23, 59, 59),
                    epochAt(2027, 1, 1), epochAt(2028, 2, 29, 6), epochAt(1994, 11, 6, 8, 49, 37)}) {
    EXPECT_EQ(game::epochOfNetworkScale(game::networkScaleOfEpoch(t)), t) << t;
  }
  // A value on a day the month lacks came from counting back across the next month's start.
  EXPECT_EQ(game::epochOfNetworkScale(scaleAt(2026, 5, 1, 2) - 10 * 3600), epochAt(2026, 4, 30, 16));
  EXPECT_EQ(game::epochOfNetworkScale(scaleAt(2026, 3, 1, 1) - 2 * 3600), epochAt(2026, 2, 28, 23));
  EXPECT_EQ(game::epochOfNetworkScale(scaleAt(2027, 1, 1, 1) - 2 * 3600), epochAt(2026, 12, 31, 23));
}

/// Time sources on one local server: each path answers as its entry says.
struct Sources {
  std::map<std::string, HttpServerReply> replies;
  LocalHttpServer server{[this](const HttpServerRequest& request) {
    auto it = replies.find(request.target);
    return it == replies.end() ? HttpServerReply{404, {}, "", 0, false, ""} : it->second;
  }};
  static HttpServerReply dated(const std::string& date, int delayMs = 0) {
    HttpServerReply reply;
    reply.headers = {{"Date", date}};
    reply.delayMs = delayMs;
    return reply;
  }
};

/// An attempt's world: app clock, plain timers, HTTP and a device clock that follows the app clock.
struct Attempts : ::testing::Test {
  engine::Log log;
  std::vector<std::string> lines;
  engine::Clock clock;
  engine::TimerManager timers{clock};
  engine::HttpClient http{&log};
  engine::VirtualDeviceClock device{engine::DateTime{2026, 4, 30, 10, 0, 0}, [this] { return clock.now(); }};

  Attempts() {
    log.setEcho(false);
    log.addSink([this](std::string_view line) { lines.emplace_back(line); });
  }
  /// Lets app time pass in frames, giving the network a moment each frame.
  void run(double ms, int netWaitMs = 2) {
    for (double t = 0; t < ms; t += 1000.0 / 60) {
      clock.advanceFrame(1000.0 / 60);
      http.poll(netWaitMs);
      timers.updateTimers();
    }
  }
  /// Lets the network carry its answers in real time while the app's clock stands still, until
  /// `done` holds; false only when nothing came for a very long time.
  template <class Done>
  bool network(const Done& done) {
    return testsupport::untilInRealTime(done, [this] { http.poll(10); });
  }
  int count(const std::string& line) const {
    int n = 0;
    for (auto& l : lines) n += l == line;
    return n;
  }
};

TEST_F(Attempts, TheFirstUsableAnswerCountsAndTheOtherRequestIsCancelled) {
  Sources sources;
  // Slower than any wait here (the server's stop cuts it short), so it never answers first.
  sources.replies["/slow"] = Sources::dated("Thu, 30 Apr 2026 12:00:00 GMT", 120000);
  sources.replies["/fast"] = Sources::dated("Thu, 30 Apr 2026 11:00:00 GMT");
  game::NetTime netTime(http, timers, {sources.server.url("/slow"), sources.server.url("/fast")}, log);
  std::vector<game::NetTimeAnswer> answers;
  int timeouts = 0;
  netTime.GMT([&](const game::NetTimeAnswer& a) { answers.push_back(a); }, [&] { ++timeouts; });
  ASSERT_TRUE(network([&] { return !answers.empty(); }));
  run(1000, 20);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].src, sources.server.url("/fast"));
  EXPECT_EQ(answers[0].GMT, "Thu, 30 Apr 2026 11:00:00 GMT");
  EXPECT_EQ(answers[0].dt, scaleAt(2026, 4, 30, 11));
  EXPECT_EQ(answers[0].DT.WK, 4);
  EXPECT_EQ(http.pending(), 0u) << "the slower request is cancelled";
  run(16000);
  EXPECT_EQ(answers.size(), 1u);
  EXPECT_EQ(timeouts, 0);
}

TEST_F(Attempts, TheClockKeepsTheOffsetOfTheFirstAnswer) {
  Sources sources;
  sources.replies["/"] = Sources::dated("Thu, 30 Apr 2026 12:00:00 GMT");
  // The device believes it is a day earlier: the network time still comes out right.
  device.set(engine::DateTime{2026, 4, 29, 12, 0, 0});
  game::NetTime netTime(
      http, timers,
      {sources.server.url("/"), "http://127.0.0.1:" + std::to_string(LocalHttpServer::closedPort()) + "/"}, log);
  game::NetworkClock netClock(netTime, device, log);
  EXPECT_FALSE(netClock.known());
  ASSERT_TRUE(network([&] { return netClock.known(); }));
  EXPECT_EQ(count("*****get time now****"), 1);
  EXPECT_EQ(*netClock._G_nowTimer(), scaleAt(2026, 4, 30, 12));
  EXPECT_EQ(*netClock._G_interval(), scaleAt(2026, 4, 30, 12) - device.epochSeconds());
  // A minute later the network time has moved on by a minute, whatever the device believed.
  run(60000);
  const int64_t ahead = *netClock.networkNow() - scaleAt(2026, 4, 30, 12);
  EXPECT_GE(ahead, 60);
  EXPECT_LE(ahead, 64);
  EXPECT_EQ(*netClock.realNow(), epochAt(2026, 4, 30, 12) + ahead);
  EXPECT_EQ(count("getNoTime"), 0);
}

TEST_F(Attempts, NoUsableAnswerTriesAgainEvery15Seconds) {
  struct Case {
    const char* what;
    std::vector<HttpServerReply> replies;  // one source per reply; an empty list asks a closed port
  };
  HttpServerReply noDate;
  HttpServerReply hangs = Sources::dated("Thu, 30 Apr 2026 12:00:00 GMT", 20000);
  const Case cases[] = {
      {"unreachable", {}},
      {"headers without a usable Date", {noDate, Sources::dated("Thu, 30 Apr 2026 12:00:00 +0800")}},
      {"a source that hangs past 15 s", {hangs}},
  };
  for (const Case& c : cases) {
    lines.clear();
    Sources sources;
    std::vector<std::string> urls;
    for (size_t i = 0; i < c.replies.size(); ++i) {
      const std::string path = "/" + std::to_string(i);
      sources.replies[path] = c.replies[i];
      urls.push_back(sources.server.url(path));
    }
    if (urls.empty()) urls.push_back("http://127.0.0.1:" + std::to_string(LocalHttpServer::closedPort()) + "/");
    game::NetTime netTime(http, timers, urls, log);
    game::NetworkClock netClock(netTime, device, log);
    // The server runs on real time while the test drives virtual time: before each round's
    // timeout, let the network carry that round's requests, or a loaded machine would see
    // them cancelled before they reach the server.
    const int perRound = static_cast<int>(c.replies.size());
    auto carried = [&](int rounds) {
      return network([&] { return sources.server.requestCount() >= rounds * perRound; });
    };
    EXPECT_TRUE(carried(1)) << c.what;
    // No answer is usable whenever it comes, so the frames need not wait for the network.
    run(14900, 0);
    EXPECT_EQ(count("getNoTime"), 0) << c.what;
    run(200, 0);
    EXPECT_EQ(count("getNoTime"), 1) << c.what;
    EXPECT_TRUE(carried(2)) << c.what << ": the second round asks every source again";
    run(15000, 0);
    EXPECT_EQ(count("getNoTime"), 2) << c.what;
    EXPECT_FALSE(netClock.known()) << c.what;
  }
}

}  // namespace
