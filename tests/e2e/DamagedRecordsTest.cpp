// Records damaged or replaced by hand, through the real executable: a FIFO in place of the game
// record, a record an editor saved with a byte-order mark, and links planted as a save's files.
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

namespace {

std::string fileText(const std::string& path) {
  return engine::LocalFileSystem().read(path).value_or("");
}

bool isRegular(const std::string& path) {
  return std::filesystem::is_regular_file(std::filesystem::symlink_status(path));
}

}  // namespace

// Links planted as the temporary files of a save while the game runs are removed, never written
// through: the files they point at keep their content, and every record stays a regular file.
TEST(DamagedRecords, LinksPlantedAsTemporaryFilesAreNeverWrittenThrough) {
  testsupport::TempFolder dir;
  const std::string docs = dir / "docs";
  const std::vector<std::string> planted = {"Game_new.json", "Game_new.hash", "Fingure_new.json", "Mission_new.hash"};
  testsupport::LiveGame game(docs);
  ASSERT_TRUE(game.send("wait 500")) << game.output();
  for (const std::string& name : planted) {
    std::ofstream(dir / ("outside-" + name)) << "precious " << name;
    ASSERT_EQ(::symlink((dir / ("outside-" + name)).c_str(), (docs + "/" + name).c_str()), 0);
  }
  ASSERT_TRUE(game.send("system suspend\nsystem resume\nwait 100")) << game.output();
  EXPECT_EQ(game.finish("quit"), 0) << game.output();
  for (const std::string& name : planted) {
    EXPECT_EQ(fileText(dir / ("outside-" + name)), "precious " + name);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(docs + "/" + name))) << name;
  }
  for (const char* record : {"Game.json", "Game.hash", "Fingure.json", "Fingure.hash", "Mission.json", "Mission.hash"}) {
    EXPECT_TRUE(isRegular(docs + "/" + record)) << record;
  }
  EXPECT_EQ(game.output().find("save failed!"), std::string::npos) << game.output();
}

// A save cut before its rename leaves only Game_new.json, and the next launch completes it; a link
// left in that place is not taken as the record, so Game.json never becomes a link.
TEST(DamagedRecords, ACutSaveIsCompletedAtLaunchButALinkInItsPlaceIsNot) {
  for (bool link : {false, true}) {
    SCOPED_TRACE(link ? "a link as Game_new.json" : "a whole Game_new.json");
    testsupport::TempFolder dir;
    const std::string docs = dir / "docs";
    ASSERT_EQ(runGame(docs, "wait 100\nquit\n").status, 0);
    std::string text = fileText(docs + "/Game.json");
    const std::string from = "\"coin\":";
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << text;
    text = text.substr(0, at + from.size()) + "4321" + text.substr(text.find_first_of(",}", at));
    std::filesystem::remove(docs + "/Game.json");
    std::filesystem::remove(docs + "/Game.hash");
    const std::string waiting = link ? dir.path() + "/elsewhere.json" : docs + "/Game_new.json";
    std::ofstream(waiting) << text;
    if (link) {
      ASSERT_EQ(::symlink(waiting.c_str(), (docs + "/Game_new.json").c_str()), 0);
    }

    auto run = runGame(docs, "wait 100\nquit\n");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_TRUE(isRegular(docs + "/Game.json"));
    EXPECT_EQ(coinsIn(docs + "/Game.json"), engine::Value(link ? 500 : 4321)) << run.out;
    if (link) {
      EXPECT_EQ(fileText(waiting), text);
    }
  }
}
