// Steering through the real executable, headless: the touch that pauses the run (it begins on the
// steering surface too) leaves the course as it was, and a touch that begins on the shoot button
// only shoots, with one pointer or beside a steering finger.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/support/DumpQuery.hpp"
#include "tests/support/GameProcess.hpp"
#include "tests/support/RecordFiles.hpp"
#include "tests/support/TempFolder.hpp"

namespace {

/// The aircraft's height: its flight frame ("player01_..." for the first character).
double aircraftY(const nlohmann::json& dump) {
  for (const auto& o : dump["objects"]) {
    if (o["layer"] == "scene" && o["name"].get<std::string>().rfind("player01_", 0) == 0) return o["y"].get<double>();
  }
  return NAN;
}

int ammunitionShown(const nlohmann::json& dump) {
  int n = 0;
  for (const auto& o : dump["objects"]) n += o["name"] == "game_bullet";
  return n;
}

struct Flight {
  testsupport::TempFolder dir;
  testsupport::GameRun run;
  /// Plays the script after a start into the course (a life no course uses up); `dump N` in it
  /// writes dump N.
  explicit Flight(std::string script) {
    const std::string docs = dir / "docs";
    testsupport::launchOnce(docs);
    testsupport::editRecord(docs, "Fingure", [](nlohmann::json& f) { f["firstplayer"]["life"] = 100000; });
    for (size_t at = script.find("dump "); at != std::string::npos; at = script.find("dump ", at + 5)) {
      script.insert(at + 5, dir.path() + "/");
    }
    run = testsupport::runGame(docs, "wait 2500\ntap btn_play\nwait 1500\n" + script + "quit\n", "--seed 2");
  }
  nlohmann::json dump(const std::string& n) const { return testsupport::readDump(dir / n); }
};

}  // namespace

TEST(SteeringEndToEnd, AfterPauseAndResumeTheAircraftHoldsItsHeightWithoutATouch) {
  Flight f("dump before\ntap btn_pause\nwait 500\ntap btn_resume\nwait 3100\ndump resumed\nwait 3000\ndump later\n");
  ASSERT_EQ(f.run.status, 0) << f.run.out;
  const double before = aircraftY(f.dump("before"));
  ASSERT_FALSE(std::isnan(before)) << f.run.out;
  EXPECT_EQ(f.dump("resumed")["overlay"], nullptr);
  EXPECT_NEAR(aircraftY(f.dump("resumed")), before, 25);
  EXPECT_NEAR(aircraftY(f.dump("later")), before, 25) << "three seconds without a touch";
}

TEST(SteeringEndToEnd, ATouchThatBeginsOnTheShootButtonOnlyShoots) {
  // One pointer holds fire: the aircraft keeps its height while the ammunition goes.
  Flight one("dump before\ntouch began 873 550 1\nwait 1500\ndump held\ntouch ended 873 550 1\nwait 100\n");
  ASSERT_EQ(one.run.status, 0) << one.run.out;
  const nlohmann::json before = one.dump("before"), held = one.dump("held");
  EXPECT_NEAR(aircraftY(held), aircraftY(before), 25);
  EXPECT_LT(ammunitionShown(held), ammunitionShown(before));

  // Two fingers: the one on the button shoots, the other steers.
  Flight two(
      "dump before\ntouch began 873 550 1\ntouch began 600 60 2\nwait 1500\ndump held\n"
      "touch ended 873 550 1\ntouch ended 600 60 2\nwait 100\n");
  ASSERT_EQ(two.run.status, 0) << two.run.out;
  EXPECT_LT(aircraftY(two.dump("held")), aircraftY(two.dump("before")) - 100) << "the second finger climbs";
  EXPECT_LT(ammunitionShown(two.dump("held")), ammunitionShown(two.dump("before")));
}
