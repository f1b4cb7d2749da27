// The script command `settle`: real time passes with no frame run until the requests expected to
// answer soon have answered (an answer that sends the next request is waited for too), while a
// held long poll is not waited for; a settle that runs out says so in the log.
#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/automation/ScriptRunner.hpp"
#include "tests/support/LocalHttpServer.hpp"
#include "tests/support/RealTimeWait.hpp"
#include "tests/support/TempFolder.hpp"

namespace {

/// Frames by hand: a settle must never ask for one.
struct CountingDriver : engine::ScriptDriver {
  explicit CountingDriver(engine::Engine& e) : engine(e) {}
  void advance(double ms) override { engine.advance(ms); }
  void frame() override { engine.advance(1000.0 / 60); }
  bool screenshot(const std::string&, std::string*) override { return false; }
  engine::Engine& engine;
};

/// Holds the server's answer to a long poll until the test lets it go, so "still out" is never a
/// race against the clock.
class Gate {
 public:
  void open() {
    std::lock_guard<std::mutex> lock(mutex_);
    open_ = true;
    opened_.notify_all();
  }
  void waitOpen() {
    std::unique_lock<std::mutex> lock(mutex_);
    opened_.wait(lock, [this] { return open_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable opened_;
  bool open_ = false;
};

struct SettleHarness {
  SettleHarness()
      : server([this](const testsupport::HttpServerRequest& request) {
          testsupport::HttpServerReply reply;
          reply.body = request.target;
          if (request.target == "/slow") reply.delayMs = 300;
          if (request.target == "/held") heldPoll.waitOpen();
          if (request.target == "/never") reply.delayMs = 60000;
          return reply;
        }) {
    engine::Config config;
    config.headless = true;
    config.docsDir = dir / "docs";
    config.resourcesDir = std::string(VELMIDASH_SOURCE_DIR) + "/assets";
    e = std::make_unique<engine::Engine>(config);
    e->log().setEcho(false);
    e->log().addSink([this](std::string_view line) { lines.emplace_back(line); });
    started = e->startServices();
  }
  ~SettleHarness() { heldPoll.open(); }  // a poll still held would keep the server from stopping

  /// Sends a GET of `path`; its answer's body is added to `answered`.
  void get(const std::string& path, bool held = false, std::function<void()> then = {}) {
    engine::HttpRequest request = engine::HttpRequest::get(server.url(path));
    request.held = held;
    request.timeoutMs = 120000;
    e->services().http().send(std::move(request), [this, then](const engine::HttpResponse& response) {
      answered.push_back(response.body);
      if (then) then();
    });
  }

  bool run(const std::string& line) {
    std::ostringstream out, err;
    CountingDriver driver(*e);
    engine::ScriptRunner runner(*e, driver, out, err);
    return runner.runLine(line, 1);
  }

  testsupport::TempFolder dir;
  Gate heldPoll;
  testsupport::LocalHttpServer server;
  std::unique_ptr<engine::Engine> e;
  bool started = false;
  std::vector<std::string> answered;
  std::vector<std::string> lines;
};

TEST(Settle, WaitsForEveryAnswerExpectedSoonIncludingOnesTheAnswersSendButNotForAHeldPoll) {
  SettleHarness h;
  ASSERT_TRUE(h.started);
  h.get("/held", true);
  h.get("/slow", false, [&h] { h.get("/next"); });
  const long long frames = h.e->clock().frames();
  const double now = h.e->clock().now();
  ASSERT_TRUE(h.run("settle 20000"));
  EXPECT_EQ(h.answered, (std::vector<std::string>{"/slow", "/next"})) << "the held poll is still out";
  EXPECT_EQ(h.e->clock().frames(), frames) << "no frame ran";
  EXPECT_EQ(h.e->clock().now(), now) << "nor did app time pass";
  EXPECT_TRUE(h.lines.empty());

  // With nothing but the held poll out, a settle ends at once; its answer comes by a frame.
  ASSERT_TRUE(h.run("settle"));
  EXPECT_EQ(h.answered.size(), 2u);
  h.heldPoll.open();
  EXPECT_TRUE(testsupport::untilInRealTime([&h] { return h.answered.size() == 3; },
                                           [&h] {
                                             h.e->services().http().poll(10);
                                             h.e->advance(1000.0 / 60);
                                           }));
  EXPECT_EQ(h.answered.back(), "/held");
}

TEST(Settle, ASettleThatRunsOutLogsWhatIsStillUnansweredAndBadTimesAreScriptErrors) {
  SettleHarness h;
  ASSERT_TRUE(h.started);
  h.get("/never");
  ASSERT_TRUE(h.run("settle 200"));
  EXPECT_TRUE(h.answered.empty());
  EXPECT_NE(std::find(h.lines.begin(), h.lines.end(), "[script] settle: 1 requests still unanswered after 200 ms"),
            h.lines.end());
  for (const char* bad : {"settle -5", "settle soon", "settle 10 20"}) EXPECT_FALSE(h.run(bad)) << bad;
}

}  // namespace
