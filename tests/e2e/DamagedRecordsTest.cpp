// Records damaged or replaced by hand, through the real executable: a FIFO in place of the game
// record, and a record an editor saved with a byte-order mark.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/storage/LocalFileSystem.hpp"
#include "engine/storage/ValueJson.hpp"
#include "tests/support/GameProcess.hpp"
#include "tests/support/TempFolder.hpp"

namespace {

using testsupport::runGame;

size_t occurrences(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

engine::Value coinsIn(const std::string& file) {
  engine::LocalFileSystem files;
  auto value = engine::fromJson(engine::withoutByteOrderMark(files.read(file).value_or("")), engine::JsonKeys::Typed);
  return value ? value->get("data").get("coin") : engine::Value();
}

}  // namespace

// The game starts, plays and ends instead of waiting forever on the FIFO; the game record is not
// saved over it, which is said once for all its saves; the other records are saved as usual.
TEST(DamagedRecords, AFifoInPlaceOfTheGameRecordNeitherHangsNorFloodsTheLog) {
  testsupport::TempFolder dir;
  const std::string docs = dir / "docs";
  std::filesystem::create_directories(docs);
  ASSERT_EQ(::mkfifo((docs + "/Game.json").c_str(), 0600), 0);
  auto run = runGame(docs, "wait 100\nsystem suspend\nsystem resume\nwait 100\nsystem suspend\nsystem resume\nquit\n");
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("not a file: " + docs + "/Game.json"), std::string::npos) << run.out;
  EXPECT_EQ(occurrences(run.out, "save failed!"), 1u) << run.out;
  EXPECT_TRUE(std::filesystem::is_fifo(docs + "/Game.json"));
  EXPECT_TRUE(std::filesystem::exists(docs + "/Fingure.json"));
}

// An editor that adds a byte-order mark to Game.json keeps the player's coins.
TEST(DamagedRecords, AnEditorSavedGameRecordWithAByteOrderMarkKeepsTheCoins) {
  testsupport::TempFolder dir;
  const std::string docs = dir / "docs";
  ASSERT_EQ(runGame(docs, "wait 100\nquit\n").status, 0);
  const std::string file = docs + "/Game.json";
  engine::LocalFileSystem files;
  std::string text = files.read(file).value_or("");
  const std::string from = "\"coin\":";
  const size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << text;
  const size_t end = text.find_first_of(",}", at);
  text = "\xEF\xBB\xBF" + text.substr(0, at + from.size()) + "4321" + text.substr(end);
  ASSERT_TRUE(files.write(file, text));

  auto run = runGame(docs, "wait 100\nquit\n");
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(run.out.find("corrupt"), std::string::npos) << run.out;
  EXPECT_EQ(coinsIn(file), engine::Value(4321)) << run.out;
  EXPECT_FALSE(std::filesystem::exists(file + ".corrupt"));
}
