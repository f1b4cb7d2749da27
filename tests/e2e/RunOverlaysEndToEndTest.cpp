// The run's overlays and its tutorial through the real executable, headless: a paused run stands
// still and the countdown resumes it after three seconds, a restart from the pause gives a fresh
// run through the loading scene, and a first run teaches the two targets before the course.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/GameProcess.hpp"
#include "tests/support/TempFolder.hpp"

namespace {

using nlohmann::json;

json readDump(const std::string& path) {
  std::ifstream in(path);
  return json::parse(in, nullptr, false);
}

bool shows(const json& dump, const std::string& name) {
  for (const json& o : dump["objects"]) {
    if (o["name"] == name) return true;
  }
  return false;
}

/// Where everything of the run's own view stands.
std::vector<std::pair<double, double>> places(const json& dump) {
  std::vector<std::pair<double, double>> out;
  for (const json& o : dump["objects"]) {
    if (o["layer"] == "scene") out.emplace_back(o["x"].get<double>(), o["y"].get<double>());
  }
  return out;
}

/// The metre board's digits, left to right.
std::string metres(const json& dump) {
  std::string digits;
  for (const json& o : dump["objects"]) {
    const std::string name = o["name"];
    if (name.rfind("text/meter_0", 0) == 0) digits += name[12];
  }
  return digits;
}

/// Obstacles of the course (the tutorial has none).
bool showsObstacles(const json& dump) {
  for (const json& o : dump["objects"]) {
    const std::string name = o["name"];
    for (const char* kind : {"mine", "propeller", "fish", "bigfish", "depthbomb", "paota", "wall", "verticalsensor"}) {
      if (name.rfind(kind, 0) == 0) return true;
    }
  }
  return false;
}

}  // namespace

TEST(RunOverlaysEndToEnd, APausedRunStandsStillAndTheCountdownResumesItAfterThreeSeconds) {
  testsupport::TempFolder dir;
  const std::string d = dir.path() + "/";
  const auto run = testsupport::runGame(dir / "docs",
                                        "wait 2100\ntap btn_play\nwait 1500\n"
                                        "tap btn_pause\ndump " +
                                            d + "a.json\nwait 10000\ndump " + d +
                                            "b.json\n"
                                            "tap btn_resume\ndump " +
                                            d + "c.json\nwait 1000\ndump " + d +
                                            "d.json\n"
                                            "wait 1000\ndump " +
                                            d + "e.json\nwait 900\ndump " + d +
                                            "f.json\n"
                                            "wait 150\ndump " +
                                            d + "g.json\nwait 500\ndump " + d + "h.json\nquit\n");
  ASSERT_EQ(run.status, 0) << run.out;
  const json a = readDump(d + "a.json"), b = readDump(d + "b.json"), c = readDump(d + "c.json"),
             dd = readDump(d + "d.json"), e = readDump(d + "e.json"), f = readDump(d + "f.json"),
             g = readDump(d + "g.json"), h = readDump(d + "h.json");
  EXPECT_EQ(a["overlay"], "ScenePause");
  EXPECT_EQ(b["overlay"], "ScenePause");
  EXPECT_EQ(places(b), places(a)) << "ten seconds of pause move nothing";
  EXPECT_EQ(c["overlay"], "Scene321");
  EXPECT_TRUE(shows(c, "resume_3"));
  EXPECT_TRUE(shows(dd, "resume_2") && !shows(dd, "resume_3"));
  EXPECT_TRUE(shows(e, "resume_1") && !shows(e, "resume_2"));
  EXPECT_EQ(f["overlay"], "Scene321");
  EXPECT_EQ(places(f), places(a)) << "still frozen 2900 ms into the countdown";
  EXPECT_TRUE(g["overlay"].is_null()) << "closed 3000 ms after resume";
  EXPECT_EQ(h["scene"], "SceneGame");
  EXPECT_NE(places(h), places(a)) << "the run goes on";
}

TEST(RunOverlaysEndToEnd, RestartFromThePauseGivesAFreshRunThroughTheLoadingScene) {
  testsupport::TempFolder dir;
  const std::string d = dir.path() + "/";
  const auto run = testsupport::runGame(dir / "docs", "wait 2100\ntap btn_play\nwait 3000\ndump " + d +
                                                          "before.json\n"
                                                          "tap btn_pause\ntap btn_restart\ndump " +
                                                          d +
                                                          "loading.json\n"
                                                          "wait 600\ndump " +
                                                          d + "fresh.json\nquit\n");
  ASSERT_EQ(run.status, 0) << run.out;
  const json before = readDump(d + "before.json"), loading = readDump(d + "loading.json"),
             fresh = readDump(d + "fresh.json");
  EXPECT_EQ(loading["scene"], "SceneLoading");
  EXPECT_TRUE(loading["overlay"].is_null());
  EXPECT_TRUE(shows(loading, "Player/loading.png"));
  EXPECT_EQ(fresh["scene"], "SceneGame");
  EXPECT_EQ(fresh["previousScene"], "SceneLoading");
  EXPECT_TRUE(fresh["overlay"].is_null());
  // A fresh run: the aircraft is back near its start, short of where the camera keeps it.
  auto aircraftX = [](const json& dump) {
    for (const json& o : dump["objects"]) {
      if (o["name"].get<std::string>().rfind("player01_", 0) == 0) return o["x"].get<double>();
    }
    return -1.0;
  };
  EXPECT_NEAR(aircraftX(before), 180, 10);
  EXPECT_GT(aircraftX(fresh), 0);
  EXPECT_LT(aircraftX(fresh), 170);
}

TEST(RunOverlaysEndToEnd, AFirstRunTeachesTheTwoTargetsBeforeTheCourse) {
  testsupport::TempFolder dir;
  const std::string state = dir / "state.json";
  testsupport::LiveGame game(dir / "docs");
  ASSERT_TRUE(game.send("wait 2100\ntap btn_play\nwait 300\ndump " + state));
  json dump = readDump(state);
  ASSERT_EQ(dump["scene"], "SceneGame");
  EXPECT_TRUE(shows(dump, "helpHand"));
  EXPECT_EQ(metres(dump), "0");

  // Climb to the top target, then dive to the bottom one. No obstacle comes meanwhile, and the
  // metres stand still until both targets are hit (the second one's hit is not seen from here, so
  // they are checked up to the first).
  auto flyUntilShown = [&](const std::string& name, bool metresHeld) {
    for (int i = 0; i < 80; ++i) {
      if (!game.send("wait 250\ndump " + state)) return false;
      dump = readDump(state);
      EXPECT_FALSE(showsObstacles(dump));
      if (shows(dump, name)) return true;
      if (metresHeld) {
        EXPECT_EQ(metres(dump), "0");
      }
    }
    return false;
  };
  ASSERT_TRUE(game.send("touch began 600 112\ntouch ended 600 112"));
  ASSERT_TRUE(flyUntilShown("good", true)) << "the top target was hit and the bottom one asked for";
  ASSERT_TRUE(game.send("touch began 600 462\ntouch ended 600 462"));
  ASSERT_TRUE(flyUntilShown("enjoy", false)) << "the bottom target was hit and the tutorial ended";
  EXPECT_FALSE(shows(dump, "helpHand"));

  // The course follows and the metres count on.
  ASSERT_TRUE(game.send("wait 3000\ndump " + state));
  dump = readDump(state);
  EXPECT_NE(metres(dump), "0");
  EXPECT_EQ(game.finish("quit"), 0) << game.output();
}
