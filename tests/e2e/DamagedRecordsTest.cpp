// Records damaged or replaced by hand, through the real executable: a FIFO in place of the game
// record, a record an editor saved with a byte-order mark, links planted as a save's files, a
// damaged record told at launch, and a full disk told once.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include <map>
#include <vector>

#include "engine/storage/Database.hpp"
#include "engine/storage/LocalFileSystem.hpp"
#include "engine/storage/ValueJson.hpp"
#include "game/shell/Localization.hpp"
#include "tests/support/DiskFull.hpp"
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

std::string fileText(const std::string& path) { return engine::LocalFileSystem().read(path).value_or(""); }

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
  for (const char* record :
       {"Game.json", "Game.hash", "Fingure.json", "Fingure.hash", "Mission.json", "Mission.hash"}) {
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

namespace {

/// The texts of one language file of the resources.
game::LanguageTexts textsOf(const std::string& language) {
  return game::parseLanguageFile(fileText(std::string(VELMIDASH_SOURCE_DIR) + "/assets/languages/" + language + ".txt"))
      .texts;
}

/// The dumps a script wrote to standard output, in order.
std::vector<nlohmann::json> dumpsIn(const std::string& out) {
  std::vector<nlohmann::json> dumps;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("{\"time\":", 0) == 0) dumps.push_back(nlohmann::json::parse(line, nullptr, false));
  }
  return dumps;
}

nlohmann::json alertOf(const std::string& language, const std::string& key, const std::string& detail = "") {
  game::LanguageTexts texts = textsOf(language);
  const std::string message = texts[key] + (detail.empty() ? "" : "\n" + detail);
  return {{"title", texts[key + "_title"]}, {"message", message}, {"buttons", {texts["ok"]}}};
}

}  // namespace

// A damaged record (one that does not decode, or decodes without the tables its defaults have) is
// told at launch in the current language with the name of the kept copy; after OK play goes on
// from the defaults, and the next launch tells nothing.
TEST(DamagedRecords, ADamagedRecordIsToldAtLaunchWithTheNameOfTheKeptCopy) {
  struct Case {
    const char* file;
    const char* text;
    const char* language;  // the language the game record holds, or the device's for a damaged one
  };
  const Case cases[] = {
      {"Game.json", R"({"tag":true})", "English"},
      {"Game.json", R"({"tag":true,"data":{"coin":12)", "Chinese"},
      {"Fingure.json", R"({"tag":true,"player":[],"skill":[],"firstplayer":{}})", "Chinese"},
      {"Mission.json", "not a record", "English"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.text);
    testsupport::TempFolder dir;
    const std::string docs = dir / "docs";
    const std::string device = std::string(c.language) == "Chinese" ? "--device ui-language=zh-Hans" : "";
    ASSERT_EQ(runGame(docs, "wait 100\nquit\n", device).status, 0);
    std::ofstream(docs + "/" + c.file, std::ios::trunc) << c.text;

    auto run = runGame(docs, "wait 500\ndump\nalert 1\nwait 100\ndump\nquit\n", device);
    EXPECT_EQ(run.status, 0) << run.out;
    const auto dumps = dumpsIn(run.out);
    ASSERT_EQ(dumps.size(), 2u) << run.out;
    EXPECT_EQ(dumps[0]["alert"], alertOf(c.language, "record_set_aside", std::string(c.file) + ".corrupt"));
    EXPECT_TRUE(dumps[1]["alert"].is_null()) << dumps[1]["alert"];
    EXPECT_EQ(dumps[1]["scene"], "SceneWelcome");
    EXPECT_EQ(fileText(docs + "/" + c.file + ".corrupt"), c.text);
    if (std::string(c.file) == "Game.json") {
      EXPECT_EQ(coinsIn(docs + "/Game.json"), engine::Value(500));
    }
    auto again = runGame(docs, "wait 500\ndump\nquit\n", device);
    ASSERT_EQ(dumpsIn(again.out).size(), 1u) << again.out;
    EXPECT_TRUE(dumpsIn(again.out)[0]["alert"].is_null()) << again.out;
  }
}

// On a full disk (every write refused) the game starts and plays on: that progress cannot be saved
// is told once in the current language however many saves fail after, the records stay as they
// were, and the two stores are left where they are with their contents, not kept aside as damaged.
TEST(DamagedRecords, AFullDiskIsToldOnceAndNothingIsSetAsideAsDamaged) {
  for (const char* language : {"English", "Chinese"}) {
    SCOPED_TRACE(language);
    testsupport::TempFolder dir;
    const std::string docs = dir / "docs";
    const std::string device = std::string(language) == "Chinese" ? "--device ui-language=zh-Hans" : "";
    ASSERT_EQ(runGame(docs, "wait 100\nquit\n", device).status, 0);
    {
      auto db = engine::Database::open(docs + "/audiobase.db");
      ASSERT_TRUE(db && db->run("UPDATE audios SET value = -7 WHERE name = 'music'"));
    }
    std::map<std::string, std::string> before;
    for (const auto& entry : std::filesystem::directory_iterator(docs)) {
      before[entry.path().filename().string()] = fileText(entry.path().string());
    }

    auto run = runGame(docs, "wait 500\ndump\nalert 1\nsystem suspend\nsystem resume\nwait 100\ndump\nquit\n", device,
                       testsupport::onAFullDisk());
    EXPECT_EQ(run.status, 0) << run.out;
    const auto dumps = dumpsIn(run.out);
    ASSERT_EQ(dumps.size(), 2u) << run.out;
    EXPECT_EQ(dumps[0]["alert"], alertOf(language, "save_failed"));
    EXPECT_TRUE(dumps[1]["alert"].is_null()) << "told once: " << dumps[1]["alert"];
    EXPECT_EQ(dumps[1]["scene"], "SceneWelcome");
    EXPECT_NE(run.out.find("[audiobase]: cannot use audiobase.db now"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("[Reviews] cannot use reviews.db now"), std::string::npos) << run.out;
    for (const auto& [name, text] : before) EXPECT_EQ(fileText(docs + "/" + name), text) << name;
    for (const auto& entry : std::filesystem::directory_iterator(docs)) {
      EXPECT_EQ(entry.path().string().find("corrupt"), std::string::npos) << entry.path();
    }

    // With room again the saved levels are there as they were.
    auto later = runGame(docs, "wait 100\nquit\n", device);
    EXPECT_EQ(later.out.find("could not be used"), std::string::npos) << later.out;
    auto db = engine::Database::open(docs + "/audiobase.db");
    ASSERT_TRUE(db);
    EXPECT_EQ(db->run("SELECT value FROM audios WHERE name = 'music'").scalar(), engine::Value(-7));
  }
}
