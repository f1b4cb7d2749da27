// Coins that a screen or the run has taken or paid are on disk without waiting for a suspend or an exit:
// through the real executable, headless, a game killed (SIGKILL) at a moment keeps on disk
// exactly what the same game keeps when it is quit normally at that moment. The two games start
// from copies of one documents folder with the same seed and take the same steps.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "tests/support/DumpQuery.hpp"
#include "tests/support/GameProcess.hpp"
#include "tests/support/KillableGame.hpp"
#include "tests/support/RaceSteps.hpp"
#include "tests/support/RealTimeWait.hpp"
#include "tests/support/RecordFiles.hpp"
#include "tests/support/TempFolder.hpp"

namespace {

constexpr double kBalance = 5000;
const std::vector<std::string> kSeed = {"--seed", "5"};
const char* const kRecords[] = {"Game", "Mission", "Fingure"};

/// The steps to the moment, taken alike by the game that is quit and the one that is killed.
using Steps = std::function<void(testsupport::KillableGame&)>;

/// 35 results on the local race channel, every one of another device and `seconds` long, so the
/// three opponents are chosen from them and the race is won (1 s) or lost (a day).
void seedChannel(const std::string& docs, int seconds) {
  nlohmann::json messages = nlohmann::json::array();
  for (int k = 1; k <= 35; ++k) {
    messages.push_back({{"action", "gameover"},
                        {"player",
                         {{"name", "Seed" + std::to_string(k)},
                          {"id", "other-device-" + std::to_string(k)},
                          {"runMeters", 100},
                          {"playerNum", 1 + k % 8},
                          {"winTimes", 1},
                          {"allTimes", 2},
                          {"onceTimer", seconds}}}});
  }
  std::ofstream(docs + "/LocalMessaging-GlidewayRoom.json") << messages.dump();
}

nlohmann::json records(const std::string& docs) {
  nlohmann::json all;
  for (const char* id : kRecords) all[id] = testsupport::readRecord(docs, id);
  return all;
}

/// What the quit game kept, for a look at whether the steps did what the case says.
using Check = std::function<void(const nlohmann::json& gameData)>;

/// Runs the steps on a copy of `prepared` twice: once quit at the end of them, once killed there
/// as soon as the records on disk hold what the quit game kept (or after a minute of waiting for that).
/// Then the next launch of each reads its folder; both must find the same records.
void expectKillKeepsWhatAnExitKeeps(const std::string& prepared, const testsupport::TempFolder& dir,
                                    const std::string& name, const Steps& steps, const Check& check) {
  const std::string quitDocs = dir / (name + "-quit"), killedDocs = dir / (name + "-killed");
  std::filesystem::copy(prepared, quitDocs, std::filesystem::copy_options::recursive);
  std::filesystem::copy(prepared, killedDocs, std::filesystem::copy_options::recursive);
  {
    testsupport::KillableGame game(quitDocs, kSeed);
    steps(game);
    ASSERT_FALSE(testing::Test::HasFatalFailure()) << game.output();
    ASSERT_EQ(game.finish("quit"), 0) << game.output();
  }
  const nlohmann::json kept = records(quitDocs);
  check(kept["Game"]["data"]);

  const testsupport::FolderWatch saves(killedDocs);
  testsupport::KillableGame game(killedDocs, kSeed);
  steps(game);
  ASSERT_FALSE(testing::Test::HasFatalFailure()) << game.output();
  // A background save needs a moment of wall time; the game's own clock stands still meanwhile.
  saves.waitUntil([&] { return records(killedDocs) == kept; }, testsupport::kHangGuard);
  game.killNow();

  ASSERT_EQ(testsupport::runGame(quitDocs, "wait 100\nquit\n", "--seed 5").status, 0);
  ASSERT_EQ(testsupport::runGame(killedDocs, "wait 100\nquit\n", "--seed 5").status, 0);
  const nlohmann::json afterQuit = records(quitDocs), afterKill = records(killedDocs);
  for (const char* id : kRecords) EXPECT_EQ(afterKill[id], afterQuit[id]) << id << "\n" << game.output();
}

/// One way to the moment of the kill: its name, the folder it starts from, its steps, and what
/// the quit game must have kept.
struct KillCase {
  const char* name;
  const std::string& folder;
  Steps steps;
  Check check;
};

/// A first launch on `docs` with the tutorial done and a balance to play with.
std::string preparedFolder(const testsupport::TempFolder& dir, const std::string& name) {
  const std::string docs = dir / name;
  testsupport::launchOnce(docs, [](nlohmann::json& data) { data["coin"] = kBalance; });
  return docs;
}

void toTheRaceResult(testsupport::KillableGame& game) {
  testsupport::enterRaceLobby(game);
  if (testing::Test::HasFatalFailure()) return;
  ASSERT_TRUE(testsupport::runUntilLogged(game, "[Multiplayer] result published", 1000, 200)) << game.output();
}

Steps raceResultThen(int ms) {
  return [ms](testsupport::KillableGame& g) {
    toTheRaceResult(g);
    if (testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(g.send("wait " + std::to_string(ms))) << g.output();
  };
}

}  // namespace

TEST(CoinsSurviveAKill, ARaceKilledAfterItsStakeOrInItsResultKeepsWhatANormalExitKeeps) {
  testsupport::TempFolder dir;
  // Opponents of 1 s are beaten; opponents of a day are not.
  const std::string toWin = preparedFolder(dir, "win"), toLose = preparedFolder(dir, "lose");
  seedChannel(toWin, 1);
  seedChannel(toLose, 86400);
  const auto raced = [](int wins) {
    return [wins](const nlohmann::json& data) {
      EXPECT_EQ(data["allTimes"], 1);
      EXPECT_EQ(data["winTimes"], wins);
    };
  };
  const KillCase cases[] = {
      {"stake", toWin, [](testsupport::KillableGame& g) { testsupport::enterRaceLobby(g); },
       [](const nlohmann::json& data) { EXPECT_EQ(data["coin"], kBalance - 100); }},
      {"won-before-the-prize-shows", toWin, raceResultThen(300), raced(1)},
      {"won-after-the-prize-shows", toWin, raceResultThen(3000), raced(1)},
      {"lost", toLose, raceResultThen(300), raced(0)},
  };
  for (const KillCase& c : cases) {
    SCOPED_TRACE(c.name);
    expectKillKeepsWhatAnExitKeeps(c.folder, dir, c.name, c.steps, c.check);
  }
}

TEST(CoinsSurviveAKill, AChallengeKilledDuringItsRunOrInAWonResultKeepsWhatANormalExitKeeps) {
  testsupport::TempFolder dir;
  const std::string prepared = preparedFolder(dir, "challenge");
  // A stake of 100 on 100 m, which a run without steering flies past.
  const std::string toTheRun =
      "wait 2500\ntap Challenge\nwait 1200\ntap 100coins\ntap ok\nwait 700\ntap 100meters\ntap ok\nwait 500\n"
      "tap btn_play\nwait 2000";
  const auto wonResultThen = [toTheRun](int ms) {
    return [toTheRun, ms](testsupport::KillableGame& g) {
      ASSERT_TRUE(g.send(toTheRun)) << g.output();
      // The win's sound plays as the result is made.
      ASSERT_TRUE(testsupport::runUntilLogged(g, "audio: play music/sr214.mp3", 500, 400)) << g.output();
      ASSERT_TRUE(g.send("wait " + std::to_string(ms))) << g.output();
    };
  };
  struct Case {
    const char* name;
    Steps steps;
    Check check;
  };
  const Case cases[] = {
      {"run", [toTheRun](testsupport::KillableGame& g) { ASSERT_TRUE(g.send(toTheRun)) << g.output(); },
       [](const nlohmann::json& data) { EXPECT_EQ(data["coin"], kBalance - 100) << "the stake is taken"; }},
      {"won-result", wonResultThen(1000),
       [](const nlohmann::json& data) {
         EXPECT_GE(data["coin"].get<double>(), kBalance - 100 + 150) << "the payout of 100 on 100 m";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectKillKeepsWhatAnExitKeeps(prepared, dir, c.name, c.steps, c.check);
  }
}

TEST(CoinsSurviveAKill, ARunKilledAfterADashOrARevivePaidForKeepsWhatANormalExitKeeps) {
  testsupport::TempFolder dir;
  const std::string prepared = preparedFolder(dir, "run");
  // One hit ends a life of 2, so the revive offer comes early in a run without steering.
  const std::string fragile = preparedFolder(dir, "fragile");
  testsupport::editRecord(fragile, "Fingure", [](nlohmann::json& f) { f["firstplayer"]["life"] = 2; });
  const std::string look = dir / "look.json";
  const Steps revived = [look](testsupport::KillableGame& g) {
    ASSERT_TRUE(g.send("wait 2500\ntap btn_play")) << g.output();
    bool offered = false;
    for (int step = 0; step < 300 && !offered; ++step) {
      ASSERT_TRUE(g.send("wait 200\ndump " + look)) << g.output();
      offered = testsupport::readDump(look)["overlay"] == "SceneRevivePopup";
    }
    ASSERT_TRUE(offered) << g.output();
    ASSERT_TRUE(g.send("tap saveme\nwait 500")) << g.output();
  };
  const KillCase cases[] = {
      {"dash", prepared,
       [](testsupport::KillableGame& g) {
         ASSERT_TRUE(g.send("wait 2500\ntap btn_play\nwait 1000\ntap headstart\nwait 500")) << g.output();
       },
       [](const nlohmann::json& data) { EXPECT_EQ(data["coin"], kBalance - 300) << "the dash's price"; }},
      {"revive", fragile, revived,
       [](const nlohmann::json& data) { EXPECT_LT(data["coin"].get<double>(), kBalance) << "the revive is paid"; }},
  };
  for (const KillCase& c : cases) {
    SCOPED_TRACE(c.name);
    expectKillKeepsWhatAnExitKeeps(c.folder, dir, c.name, c.steps, c.check);
  }
}
