// The main road through the real executable, headless: from the welcome menu's play button into
// a run that loses its life without input, past the revive offer's bar to the run results, which
// show the score; the app then exits, and the records on disk hold what the results credited.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

#include "engine/storage/ValueJson.hpp"
#include "tests/support/FileText.hpp"
#include "tests/support/GameProcess.hpp"
#include "tests/support/TempFolder.hpp"

namespace {

engine::Value readRecord(const std::string& path) {
  return engine::fromJson(testsupport::fileText(path), engine::JsonKeys::Typed).value_or(engine::Value());
}

int shownTexts(const nlohmann::json& dump, const std::string& text) {
  int count = 0;
  for (const auto& object : dump["objects"]) count += object["text"].is_string() && object["text"] == text;
  return count;
}

}  // namespace

TEST(RunResultsEndToEnd, ARunEndsTheResultsShowTheScoreAndTheRecordsHoldTheCredit) {
  testsupport::TempFolder dir;
  const std::string docs = dir / "docs";
  // A first launch makes the records; the tutorial is marked done so the run goes into the course.
  testsupport::runGame(docs, "wait 500\nquit\n");
  engine::Value game = readRecord(docs + "/Game.json");
  ASSERT_TRUE(game.isTable());
  game.at("data").set("isHelp", 1);
  std::ofstream(docs + "/Game.json") << engine::toJson(game, {engine::JsonKeys::Typed, 1});
  const engine::Value dataBefore = game.get("data");
  const engine::Value missionsBefore = readRecord(docs + "/Mission.json");

  // 90 s without input loses the life; the revive offer's bar then runs out into the results.
  const std::string state = dir / "results.json", shot = dir / "results.png";
  const testsupport::GameRun run = testsupport::runGame(
      docs,
      "wait 2000\ntap btn_play\nwait 90000\nwait 9000\ndump " + state + "\nscreenshot " + shot + "\nsystem exit\n",
      "--seed 7");
  ASSERT_EQ(run.status, 0) << run.out;
  if (run.out.find("scene not built: SceneRevivePopup") != std::string::npos) {
    GTEST_SKIP() << "the revive offer that leads from the run to the results is not built yet";
  }
  const nlohmann::json dump = nlohmann::json::parse(testsupport::fileText(state), nullptr, false);
  ASSERT_FALSE(dump.is_discarded()) << run.out;
  EXPECT_EQ(dump["scene"], "SceneGameOver") << run.out;
  EXPECT_TRUE(std::ifstream(shot).good());

  const engine::Value data = readRecord(docs + "/Game.json").get("data");
  const engine::Value missions = readRecord(docs + "/Mission.json");
  const double score = data.get("totalMeter").asNumber() - dataBefore.get("totalMeter").asNumber();
  EXPECT_GT(score, 0);
  EXPECT_EQ(data.get("onceHightMeter").asNumber(), score) << "the first run's score is the best";
  EXPECT_EQ(data.get("ads").asNumber(), dataBefore.get("ads").asNumber() + 1);
  EXPECT_EQ(shownTexts(dump, engine::formatNumber(score)), 2) << "the score and the best score";

  // The coins: the run's whole coins (shown) and silver, and the reward of every mission whose
  // slot changed.
  double rewards = 0;
  int completed = 0;
  for (int slot = 1; slot <= 3; ++slot) {
    const engine::Value& was = missionsBefore.get("missionNum").get(slot).get("chooseid");
    if (missions.get("missionNum").get(slot).get("chooseid") == was) continue;
    rewards += missionsBefore.get("mission").get(static_cast<int>(was.asNumber())).get("coin").asNumber();
    ++completed;
  }
  EXPECT_EQ(data.get("totalComplete").asNumber(), dataBefore.get("totalComplete").asNumber() + completed);
  const double silver = data.get("silver").asNumber();
  const double carried = silver < dataBefore.get("silver").asNumber() ? 1 : 0;
  const double wholeCoins = data.get("coin").asNumber() - dataBefore.get("coin").asNumber() - rewards - carried;
  EXPECT_GE(wholeCoins, 0);
  EXPECT_EQ(shownTexts(dump, engine::formatNumber(wholeCoins)), 1) << "the coins figure";
}
