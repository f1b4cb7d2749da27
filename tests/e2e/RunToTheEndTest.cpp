// A whole run headless with a fixed seed and no input: it ends by losing its life, the run
// record holds its figures, and the same seed flies the same run.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/game/run/WorldHarness.hpp"

using testsupport::WorldHarness;

namespace {

struct Outcome {
  std::string trace;
  std::string log;
  game::run::GameInformation info;
  double endedAt = 0;
  int reviveOffers = 0;
  bool stoodStill = false;
};

Outcome flyWithoutInput(uint64_t seed) {
  WorldHarness h;
  h.engine->random().seed(seed);
  h.data().set("isHelp", 1);
  Outcome out;
  std::ostringstream log;
  h.engine->log().addSink([&](std::string_view line) { log << line << "\n"; });
  h.start();
  auto& s = h.state();
  std::ostringstream trace;
  int frame = 0;
  while (h.r->gameInformation.power > 0 && h.engine->clock().now() < 300000) {
    h.frames(1);
    if (++frame % 30 == 0) {
      trace << h.engine->clock().now() << " " << h.aircraft().x << " " << h.aircraft().y << " " << s.segment << " "
            << s.secendSpeed.size() << " " << h.r->gameInformation.textTenths << " " << h.r->gameInformation.power
            << "\n";
    }
  }
  out.endedAt = h.engine->clock().now();
  // The revive offer comes up over the run, and nothing moves under it.
  h.frames(2);
  const double x = h.aircraft().x;
  h.ms(5000);
  out.stoodStill = h.aircraft().x == x;
  out.reviveOffers = h.shownCount("SceneRevivePopup");
  out.trace = trace.str();
  out.log = log.str();
  out.info = h.r->gameInformation;
  return out;
}

}  // namespace

TEST(RunToTheEnd, ARunWithoutInputEndsByLosingItsLifeAndTheSameSeedFliesTheSameRun) {
  const Outcome first = flyWithoutInput(7);
  EXPECT_LT(first.endedAt, 300000) << "no input: the aircraft flies into the course and runs out of life";
  EXPECT_LE(first.info.power, 0);
  EXPECT_EQ(first.reviveOffers, 1);
  EXPECT_TRUE(first.stoodStill);
  EXPECT_GT(first.info.runAll, 0);
  EXPECT_GT(first.info.textTenths, 0) << "coins met on the way were collected";
  EXPECT_EQ(first.info.headstartNum, 0);

  const Outcome again = flyWithoutInput(7);
  EXPECT_EQ(again.trace, first.trace);
  EXPECT_EQ(again.log, first.log);
  EXPECT_EQ(again.info.runAll, first.info.runAll);
  EXPECT_EQ(again.info.textTenths, first.info.textTenths);
  EXPECT_EQ(again.info.killed, first.info.killed);
  EXPECT_EQ(again.info.prp, first.info.prp);

  const Outcome other = flyWithoutInput(8);
  EXPECT_NE(other.trace, first.trace) << "another seed, another course";
}
