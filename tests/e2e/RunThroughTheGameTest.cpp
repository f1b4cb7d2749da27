// A run through the real executable: from the welcome menu's play button, with no further input,
// until the aircraft has lost its life; the same seed gives the same run.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/storage/ValueJson.hpp"
#include "tests/support/FileText.hpp"
#include "tests/support/GameProcess.hpp"
#include "tests/support/TempFolder.hpp"

namespace {

// The output without the memory lines, which report the process's heap rather than the game.
std::string withoutMemoryLines(const std::string& out) {
  std::istringstream in(out);
  std::string kept;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("[Memory]", 0) != 0) kept += line + "\n";
  }
  return kept;
}

struct Flight {
  testsupport::GameRun run;
  std::string state;
};

// A first launch makes the records; the tutorial is marked done so that the run goes straight
// into the course; then the run from the play button, 90 s with no input.
Flight flyFromTheMenu(const std::string& folder, int seed) {
  const std::string docs = folder + "/docs";
  testsupport::runGame(docs, "wait 500\nquit\n");
  const std::string gameFile = docs + "/Game.json";
  auto record = engine::fromJson(testsupport::fileText(gameFile), engine::JsonKeys::Typed);
  EXPECT_TRUE(record);
  if (record) {
    record->at("data").set("isHelp", 1);
    std::ofstream(gameFile) << engine::toJson(*record, {engine::JsonKeys::Typed, 1});
  }
  Flight flight;
  const std::string state = folder + "/state.json";
  flight.run = testsupport::runGame(docs, "wait 2000\ntap btn_play\nwait 90000\ndump " + state + "\nquit\n",
                                    "--seed " + std::to_string(seed));
  flight.state = testsupport::fileText(state);
  return flight;
}

}  // namespace

TEST(RunThroughTheGame, FromThePlayButtonToTheLossOfLifeAndTheSameAgain) {
  testsupport::TempFolder first, second;
  const Flight a = flyFromTheMenu(first / "", 7);
  ASSERT_EQ(a.run.status, 0) << a.run.out;
  // The torpedoes came (each writes the memory line) and the life ran out: the revive offer was
  // asked for, and the results follow it when nobody pays (either may not be built yet, and then
  // the router says so).
  EXPECT_NE(a.run.out.find("[Memory] | TexMem: "), std::string::npos);
  const bool lifeRanOut = a.run.out.find("SceneRevivePopup") != std::string::npos ||
                          a.state.find("SceneRevivePopup") != std::string::npos ||
                          a.state.find("\"scene\":\"SceneGameOver\"") != std::string::npos;
  EXPECT_TRUE(lifeRanOut) << a.run.out << a.state;

  const Flight b = flyFromTheMenu(second / "", 7);
  ASSERT_EQ(b.run.status, 0) << b.run.out;
  EXPECT_EQ(b.state, a.state);
  EXPECT_EQ(withoutMemoryLines(b.run.out), withoutMemoryLines(a.run.out));
}
