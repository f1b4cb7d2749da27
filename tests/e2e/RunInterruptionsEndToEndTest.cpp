// What interrupts a run, through the real executable, headless: a boss fight that starts while
// the pause screen is up still lasts its twenty seconds of play; sending the app to the background
// brings the player back to the pause screen; a finger lifted from the shoot button during a
// dash stops the gun once the dash is over; and a touch on it that the system cancels stops the
// gun at once.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/DumpQuery.hpp"
#include "tests/support/GameProcess.hpp"
#include "tests/support/RecordFiles.hpp"
#include "tests/support/TempFolder.hpp"

namespace {

using nlohmann::json;

bool shows(const json& dump, const std::string& prefix) {
  for (const json& o : dump["objects"]) {
    if (o["name"].is_string() && o["name"].get<std::string>().rfind(prefix, 0) == 0) return true;
  }
  return false;
}

int count(const json& dump, const std::string& name) {
  int n = 0;
  for (const json& o : dump["objects"]) n += o["name"] == name;
  return n;
}

/// Where everything of the run's own view stands.
std::vector<std::pair<double, double>> places(const json& dump) {
  std::vector<std::pair<double, double>> out;
  for (const json& o : dump["objects"]) {
    if (o["layer"] == "scene") out.emplace_back(o["x"].get<double>(), o["y"].get<double>());
  }
  return out;
}

/// A live game past the welcome menu into a run, on a documents folder prepared by `launchOnce`.
struct LiveRun {
  testsupport::TempFolder dir;
  std::string docs = dir / "docs";
  std::string shot = dir / "shot.json";

  json dumpAfter(testsupport::LiveGame& game, const std::string& commands) {
    EXPECT_TRUE(game.send(commands + "\ndump " + shot)) << game.output();
    return testsupport::readDump(shot);
  }
};

/// The boss's own pictures (its bobbing body), once it has come down.
bool showsBoss(const json& dump) { return shows(dump, "boss1") || shows(dump, "boss2") || shows(dump, "boss3"); }

}  // namespace

// The character starts 495 m out (a distance bonus), so the first boss comes a few seconds into
// the run; a life of 1000 points keeps the aircraft flying on its own throughout.
TEST(RunInterruptionsEndToEnd, ABossThatArrivesUnderThePauseFightsItsTwentySecondsOfPlay) {
  LiveRun run;
  testsupport::launchOnce(run.docs);
  testsupport::editRecord(run.docs, "Fingure", [](json& f) {
    f["player"][0]["equipment"][7] = 49500;
    f["firstplayer"]["life"] = 1000;
  });
  testsupport::LiveGame game(run.docs, "--seed 7");
  json now = run.dumpAfter(game, "wait 2500\ntap btn_play\nwait 500");
  ASSERT_EQ(now["scene"], "SceneGame");
  // The arrival's flash; the fight itself is armed 300 ms later.
  bool flashed = false;
  for (int i = 0; i < 400 && !flashed; ++i) {
    now = run.dumpAfter(game, "wait 50");
    flashed = shows(now, "lighting_");
  }
  ASSERT_TRUE(flashed) << "no boss within 20 s";
  now = run.dumpAfter(game, "tap btn_pause\nwait 10000");
  ASSERT_EQ(now["overlay"], "ScenePause");
  EXPECT_FALSE(showsBoss(now)) << "the boss waits for the run";
  // Play goes on when the countdown ends; the fight counts from there.
  now = run.dumpAfter(game, "tap btn_resume\nwait 3100");
  EXPECT_TRUE(now["overlay"].is_null());
  EXPECT_FALSE(showsBoss(now)) << "it comes down 4 s into the fight, in play time";
  now = run.dumpAfter(game, "wait 5000");
  EXPECT_TRUE(showsBoss(now)) << "down after 4 s of play";
  now = run.dumpAfter(game, "wait 10000");
  EXPECT_TRUE(showsBoss(now)) << "still fighting 15 s into the fight";
  now = run.dumpAfter(game, "wait 5500");
  EXPECT_FALSE(showsBoss(now)) << "gone at its 20 s time-out";
  EXPECT_EQ(game.finish("quit"), 0) << game.output();
}

// Each case ends with the app sent to the background and brought back: the overlay the player
// comes back to, which holds the run until its Resume and the countdown.
TEST(RunInterruptionsEndToEnd, ComingBackFromTheBackgroundTheRunWaitsOnThePauseScreen) {
  struct Case {
    const char* name;
    const char* before;  // from the running run
    const char* overlay;
  };
  const Case cases[] = {
      {"playing", "", "ScenePause"},
      {"during the countdown", "tap btn_pause\ntap btn_resume\nwait 1000", "ScenePause"},
      {"under the options", "tap btn_pause\ntap option\nwait 200", "SceneOption"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LiveRun run;
    testsupport::launchOnce(run.docs);
    testsupport::LiveGame game(run.docs, "--seed 3");
    json at = run.dumpAfter(game, std::string("wait 2500\ntap btn_play\nwait 1500\n") + c.before);
    at = run.dumpAfter(game, "system suspend\nwait 5000\nsystem resume\nwait 100");
    EXPECT_EQ(at["overlay"], c.overlay);
    const json back = run.dumpAfter(game, "wait 4000");
    EXPECT_EQ(back["overlay"], c.overlay) << "nothing closes it but the player";
    EXPECT_EQ(places(back), places(at)) << "the run stands still";
    if (std::string(c.overlay) == "ScenePause") {
      const json played = run.dumpAfter(game, "tap btn_resume\nwait 3200");
      EXPECT_TRUE(played["overlay"].is_null());
      EXPECT_NE(places(played), places(at)) << "Resume and the countdown let it go on";
    }
    EXPECT_EQ(game.finish("quit"), 0) << game.output();
  }
}

// The shoot button is held by touch 2, the dash is bought with touch 3. Ammunition icons count
// the shots: 40 of them, so some are left after the dash's own firing.
TEST(RunInterruptionsEndToEnd, AFingerLiftedDuringTheDashStopsTheGunWhenTheDashEnds) {
  struct Case {
    const char* name;
    bool pressBefore, releaseDuring, pressDuring;
    bool firesAfter;
  };
  const Case cases[] = {
      {"held through the dash", true, false, false, true},
      {"released during the dash", true, true, false, false},
      {"pressed during the dash and held", false, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LiveRun run;
    testsupport::launchOnce(run.docs, [](json& data) { data["coin"] = 10000; });
    testsupport::editRecord(run.docs, "Fingure", [](json& f) { f["firstplayer"]["recover_adv"] = 40; });
    testsupport::LiveGame game(run.docs, "--seed 5");
    const json shown = run.dumpAfter(game, "wait 2500\ntap btn_play\nwait 1000");
    const std::string press = testsupport::touchOn(shown, "btn_shoot", "began", 2);
    const std::string lift = testsupport::touchOn(shown, "btn_shoot", "ended", 2);
    const std::string dash = testsupport::touchOn(shown, "headstart", "began", 3) + "\n" +
                             testsupport::touchOn(shown, "headstart", "ended", 3);
    ASSERT_FALSE(press.empty() || dash.size() < 5) << "no shoot button or dash offer";
    std::string commands = c.pressBefore ? press + "\nwait 17\n" : "";
    commands += dash + "\nwait 1000";
    if (c.releaseDuring) commands += "\n" + lift;
    if (c.pressDuring) commands += "\n" + press;
    // The dash lasts 6 s.
    const json afterDash = run.dumpAfter(game, commands + "\nwait 5500");
    const json later = run.dumpAfter(game, "wait 2000");
    const int before = count(afterDash, "game_bullet"), after = count(later, "game_bullet");
    EXPECT_GT(before, 0);
    if (c.firesAfter) {
      EXPECT_LT(after, before) << "the finger is down: it fires";
    } else {
      EXPECT_EQ(after, before) << "no finger down: no shot";
    }
    EXPECT_EQ(game.finish("quit"), 0) << game.output();
  }
}

// The shoot button held by touch 2 fires; the system then takes the touch away (a cancel, as when
// a call comes in): the button shows its idle picture and the ammunition icons stop going.
TEST(RunInterruptionsEndToEnd, ATouchCancelledOnTheShootButtonStopsTheGun) {
  LiveRun run;
  testsupport::launchOnce(run.docs);
  testsupport::editRecord(run.docs, "Fingure", [](json& f) { f["firstplayer"]["recover_adv"] = 40; });
  testsupport::LiveGame game(run.docs, "--seed 5");
  const json shown = run.dumpAfter(game, "wait 2500\ntap btn_play\nwait 1000");
  const std::string press = testsupport::touchOn(shown, "btn_shoot", "began", 2);
  const std::string cancel = testsupport::touchOn(shown, "btn_shoot", "cancelled", 2);
  ASSERT_FALSE(press.empty()) << "no shoot button";
  const int full = count(shown, "game_bullet");

  const json held = run.dumpAfter(game, press + "\nwait 1000");
  EXPECT_LT(count(held, "game_bullet"), full) << "held: it fires";
  EXPECT_EQ(count(held, "btn_shoot_1"), 1) << "held: the pressed picture";
  const json cancelled = run.dumpAfter(game, cancel + "\nwait 100");
  EXPECT_EQ(count(cancelled, "btn_shoot_1"), 0) << "cancelled: the idle picture";
  EXPECT_EQ(count(cancelled, "btn_shoot"), 1);
  const json later = run.dumpAfter(game, "wait 2000");
  EXPECT_GT(count(later, "game_bullet"), 0);
  EXPECT_EQ(count(later, "game_bullet"), count(cancelled, "game_bullet")) << "no finger down: no shot";
  EXPECT_TRUE(later["overlay"].is_null()) << "nothing else happened";
  EXPECT_EQ(game.finish("quit"), 0) << game.output();
}
