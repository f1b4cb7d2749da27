// The run's weather through the real executable, headless, on every way into a run: the screen
// left cancels every managed timer on its exit after the run was created, and the run's first
// weather step (armed in its creation) must survive that. By 26 s of play the darkness stands
// at alpha 1 and the lightning has sounded.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/DumpQuery.hpp"
#include "tests/support/GameProcess.hpp"
#include "tests/support/RecordFiles.hpp"
#include "tests/support/TempFolder.hpp"

namespace {

constexpr const char* kLightning = "audio: play music/sr218.mp3";

struct Path {
  const char* name;  // a test name: letters and digits only
  /// Commands that lead into the run.
  const char* commands;
  /// A run started before the one watched, left through the loading scene.
  bool throughLoading = false;
  /// Deaths in this path are bought back with the revive offer (a normal run); the other
  /// paths fly with a life no course uses up.
  bool revives = false;
  /// The run before ends by itself; these commands then lead from its results into the next.
  const char* fromResults = nullptr;
};
void PrintTo(const Path& path, std::ostream* out) { *out << path.name; }

class Watch {
 public:
  Watch(testsupport::LiveGame& game, std::string file) : game_(game), file_(std::move(file)) {}
  nlohmann::json look(double waitMs) {
    if (!game_.send("wait " + std::to_string(waitMs) + "\ndump " + file_)) return {};
    return testsupport::readDump(file_);
  }
  /// Waits until the scene is `scene`, looking every 100 ms for at most `limitMs`.
  bool until(const std::string& scene, double limitMs) {
    for (double t = 0; t < limitMs; t += 100) {
      if (look(100)["scene"] == scene) return true;
    }
    return false;
  }

 private:
  testsupport::LiveGame& game_;
  std::string file_;
};

}  // namespace

// One case per way in, so they run side by side.
class WeatherEntryPaths : public testing::TestWithParam<Path> {};

TEST_P(WeatherEntryPaths, GetsItsDarknessAndLightningBy26Seconds) {
  const Path& path = GetParam();
  testsupport::TempFolder dir;
  const std::string docs = dir / "docs";
  testsupport::launchOnce(docs, [](nlohmann::json& data) { data["coin"] = 10000000; });
  if (!path.revives) {
    testsupport::editRecord(docs, "Fingure", [](nlohmann::json& f) { f["firstplayer"]["life"] = 100000; });
  }
  testsupport::LiveGame game(docs, "--seed 3");
  Watch watch(game, dir / "look.json");
  ASSERT_TRUE(game.send(path.commands)) << game.output();
  if (path.fromResults) {
    ASSERT_TRUE(watch.until("SceneGameOver", 120000)) << game.output();
    ASSERT_TRUE(game.send(path.fromResults)) << game.output();
  }
  if (path.throughLoading) {
    ASSERT_TRUE(watch.until("SceneLoading", 2000)) << game.output();
  }
  ASSERT_TRUE(watch.until("SceneGame", 30000)) << game.output();
  const size_t runStart = game.output().size();

  // 26 s of play: time under an overlay (a revive offer bought back) does not count.
  double played = 0;
  nlohmann::json dump;
  while (played < 26000) {
    dump = watch.look(100);
    ASSERT_EQ(dump["scene"], "SceneGame") << game.output();
    if (dump["overlay"] == "SceneRevivePopup") {
      ASSERT_TRUE(game.send("tap saveme")) << game.output();
    } else if (dump["overlay"].is_null()) {
      played += 100;
    }
  }
  const nlohmann::json* darkness = testsupport::topmost(dump, "Player/rain_dark_25%.png");
  ASSERT_NE(darkness, nullptr);
  EXPECT_DOUBLE_EQ((*darkness)["alpha"].get<double>(), 1);
  EXPECT_NE(game.output().find(kLightning, runStart), std::string::npos);
  EXPECT_EQ(game.finish("quit"), 0);
}

const Path kPaths[] = {
    {"WelcomePlay", "wait 2500\ntap btn_play"},
    {"RaceLobby", "wait 2500\ntap Multiplayer\nwait 1000\ntap 100"},
    {"Restart", "wait 2500\ntap btn_play\nwait 2000\ntap btn_pause\ntap btn_restart", true},
    {"PlayAgain", "wait 2500\ntap btn_play", true, true, "wait 6000\ntap btn_playagain"},
    {"ChallengeSetUp",
     "wait 2500\ntap Challenge\nwait 1200\ntap 100coins\ntap ok\nwait 700\ntap 100meters\ntap ok\nwait 500\n"
     "tap btn_play"},
};

INSTANTIATE_TEST_SUITE_P(EveryWayIntoARun, WeatherEntryPaths, testing::ValuesIn(kPaths),
                         [](const testing::TestParamInfo<Path>& each) { return std::string(each.param.name); });
