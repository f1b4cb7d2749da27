/*
 * Checks that an Engine gains its device services only once startServices succeeds, and that calls
 * to advance then drive both HTTP answers and the device's date. Each test builds a headless
 * Config over its own temporary folder, starts the services and feeds frames by hand. Only the
 * wait for the local server runs in real time.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/Engine.hpp"
#include "tests/support/LocalHttpServer.hpp"
#include "tests/support/RealTimeWait.hpp"
#include "tests/support/TempFolder.hpp"

namespace {

using engine::Config;
using engine::Engine;

Config headlessIn(const testsupport::TempFolder& dir) {
  Config config;
  config.headless = true;
  config.docsDir = dir / "docs";
  config.resourcesDir = std::string(VELMIDASH_SOURCE_DIR) + "/assets";
  return config;
}

TEST(EngineServices, HttpAnswersArriveInTheFrameLoop) {
  testsupport::TempFolder dir;
  Engine engine(headlessIn(dir));
  EXPECT_FALSE(engine.hasServices());
  EXPECT_THROW(engine.services(), std::logic_error);
  std::string error;
  ASSERT_TRUE(engine.startServices(&error)) << error;

  testsupport::LocalHttpServer server([](const testsupport::HttpServerRequest&) {
    testsupport::HttpServerReply reply;
    reply.headers = {{"Date", "Thu, 01 Jan 2026 12:00:00 GMT"}};
    return reply;
  });
  std::string date;
  // The "-" stands in for an absent header so that the wait below still ends and the comparison
  // fails plainly, instead of waiting on an empty string.
  engine.services().http().send(engine::HttpRequest::get(server.url("/")), [&](const engine::HttpResponse& r) {
    date = r.header("Date") ? *r.header("Date") : "-";
  });
  // Nothing answers outside a frame; the network stage of some frame delivers it.
  testsupport::untilInRealTime([&] { return !date.empty(); },
                               [&] {
                                 engine.advance(1000.0 / 60);
                                 std::this_thread::sleep_for(std::chrono::milliseconds(2));
                               });
  EXPECT_EQ(date, "Thu, 01 Jan 2026 12:00:00 GMT");
}

TEST(EngineServices, DeviceClockFollowsTheFedTimeFromItsStart) {
  testsupport::TempFolder dir;
  Config config = headlessIn(dir);
  config.device = {{"clock", "2026-05-31T23:59:50"}};
  Engine engine(config);
  ASSERT_TRUE(engine.startServices());
  // 23:59:50 plus 4 s awake and 6 s suspended lands exactly on midnight, so leaving out either
  // span would miss 1 June.
  engine.advance(4000);
  engine.systemEvent(engine::SystemEvent::Suspend);
  engine.advance(6000);  // the device's date goes on while the app sleeps
  auto now = engine.services().clock().localTime().date;
  EXPECT_EQ(now, (engine::DateTime{2026, 6, 1, 0, 0, 0}));
}

}  // namespace
