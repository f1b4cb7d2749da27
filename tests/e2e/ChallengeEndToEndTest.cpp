// The challenge through the real executable, headless: from the welcome menu's challenge button
// into the set-up, a stake of 100 on 100 m, a challenge run that loses its life without input,
// and its result, which shows the stamp of the outcome; the records on disk then hold the stake
// taken, the run credited and the payout when the distance was reached.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/storage/ValueJson.hpp"
#include "tests/support/GameProcess.hpp"
#include "tests/support/TempFolder.hpp"

namespace {

std::string wholeFile(const std::string& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

engine::Value gameData(const std::string& docs) {
  const auto record = engine::fromJson(wholeFile(docs + "/Game.json"), engine::JsonKeys::Typed);
  return record ? record->get("data") : engine::Value();
}

/// The dump's visible objects with this name, or with this text.
int onScreen(const nlohmann::json& dump, const std::string& nameOrText) {
  int count = 0;
  for (const auto& object : dump["objects"]) {
    count += object["name"] == nameOrText || (object["text"].is_string() && object["text"] == nameOrText);
  }
  return count;
}

}  // namespace

TEST(ChallengeEndToEnd, FromTheMenuThroughTheSetUpAndAChallengeRunToItsResult) {
  testsupport::TempFolder dir;
  const std::string docs = dir / "docs";
  // A first launch makes the records; the tutorial is marked done so the run goes into the course.
  testsupport::runGame(docs, "wait 500\nquit\n");
  auto record = engine::fromJson(wholeFile(docs + "/Game.json"), engine::JsonKeys::Typed);
  ASSERT_TRUE(record && record->isTable());
  record->at("data").set("isHelp", 1);
  std::ofstream(docs + "/Game.json") << engine::toJson(*record, {engine::JsonKeys::Typed, 1});
  const engine::Value before = record->get("data");
  ASSERT_GE(before.get("coin").asNumber(), 100);

  const std::string setUp = dir / "setup.json", result = dir / "result.json";
  const testsupport::GameRun run = testsupport::runGame(docs,
                                                        "wait 2500\ntap Challenge\nwait 1200\n"
                                                        "tap 100coins\ntap ok\nwait 700\ntap 100meters\ntap ok\n"
                                                        "wait 500\ndump " +
                                                            setUp +
                                                            "\ntap btn_play\n"
                                                            "wait 100000\ndump " +
                                                            result + "\nsystem exit\n",
                                                        "--seed 1");
  ASSERT_EQ(run.status, 0) << run.out;
  const nlohmann::json ready = nlohmann::json::parse(wholeFile(setUp), nullptr, false);
  ASSERT_FALSE(ready.is_discarded()) << run.out;
  EXPECT_EQ(ready["scene"], "SceneChallenge");
  EXPECT_EQ(onScreen(ready, "150"), 1) << "the payout of 100 on 100 m";
  EXPECT_EQ(onScreen(ready, "1.5"), 1) << "its odds";

  const nlohmann::json dump = nlohmann::json::parse(wholeFile(result), nullptr, false);
  ASSERT_FALSE(dump.is_discarded()) << run.out;
  ASSERT_EQ(dump["scene"], "SceneChallengeOver") << run.out;
  const bool won = onScreen(dump, "challageok") == 1;
  EXPECT_EQ(onScreen(dump, "challageok") + onScreen(dump, "challagefail"), 1) << "one stamp";

  // From the credit on disk: the score, the silver (none before, so no carry) and the whole coins
  // left over once the stake and any payout are counted; the metres follow from the score.
  const engine::Value after = gameData(docs);
  EXPECT_EQ(after.get("ads").asNumber(), before.get("ads").asNumber() + 1);
  ASSERT_EQ(before.get("silver").asNumber(), 0);
  const double score = after.get("totalMeter").asNumber() - before.get("totalMeter").asNumber();
  const double silver = after.get("silver").asNumber();
  const double wholeCoins = after.get("coin").asNumber() - (before.get("coin").asNumber() - 100) - (won ? 150 : 0);
  const double metres = (score - 10 * wholeCoins - silver) / 2;
  EXPECT_GE(wholeCoins, 0);
  EXPECT_GT(metres, 0);
  EXPECT_EQ(won, metres >= 100) << metres << " m";
  EXPECT_GE(onScreen(dump, engine::formatNumber(metres)), 1) << "the metres figure";
  EXPECT_GE(onScreen(dump, engine::formatNumber(wholeCoins)), 1) << "the coins figure";
  EXPECT_GE(onScreen(dump, engine::formatNumber(score)), 1) << "the score figure";
}
