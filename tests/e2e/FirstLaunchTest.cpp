// A first launch into an empty documents folder and the launches after it, through the real
// executable: the records and the volume store on disk, the language, and the saves on suspend
// and exit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/Log.hpp"
#include "engine/device/Settings.hpp"
#include "engine/storage/Database.hpp"
#include "engine/storage/LocalFileSystem.hpp"
#include "engine/storage/ValueJson.hpp"
#include "game/shell/Stashling.hpp"
#include "game/shell/StashlingIntegrity.hpp"
#include "tests/support/FileText.hpp"
#include "tests/support/GameProcess.hpp"
#include "tests/support/TempFolder.hpp"

namespace {

using testsupport::runGame;

// Base names of the records. Each one stands for a .json file and its .hash companion in the
// documents folder, and for the key under Integrity in the settings, so a new name here needs all
// three.
const char* const kRecords[] = {"Game", "Mission", "Fingure"};

/// The settings the test games run with.
engine::Settings testSettings() {
  engine::LocalFileSystem files;
  std::string error;
  auto settings =
      engine::Settings::load(files, std::string(VELMIDASH_TEST_DATA) + "/services/ServiceParams.local.json", &error);
  // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value. After
  // a failed load the test is marked failed and goes on with default settings.
  EXPECT_TRUE(settings) << error;
  return settings ? *settings : engine::Settings();
}

// Reads one record from disk as a value. Text that does not parse gives a default Value, so a
// damaged record shows up as a failed comparison in the calling test and not as an error here.
engine::Value record(const std::string& docs, const std::string& id) {
  return engine::fromJson(testsupport::fileText(docs + "/" + id + ".json"), engine::JsonKeys::Typed)
      .value_or(engine::Value());
}

/// Saves a change to a record the way the game does, companion and all.
void changeRecord(const std::string& docs, const std::string& id, const std::function<void(game::Record&)>& change) {
  engine::LocalFileSystem files;
  engine::Log log;
  log.setEcho(false);
  game::StashlingHost host(files, docs, VELMIDASH_RESOURCES, log);
  // The keys come from the same settings file the test games run with. With other keys the
  // companion written by save would not match what the game expects for the changed text.
  host.integrityKey = game::integrityKeysFrom(testSettings());
  game::Stashling stashling(std::move(host));
  // The record is a reference obtained through the local stashling, so the change and the save
  // must both be done before this function returns.
  game::Record& r = stashling.create(id).record.encrypt();
  change(r);
  // A failed ASSERT leaves only this helper; the calling test still runs on. The callers use the
  // helper between launches, once the game before has ended.
  ASSERT_TRUE(r.save());
}

TEST(FirstLaunch, WritesEachRecordWithItsCompanionAndTheDailyRewardFields) {
  testsupport::TempFolder dir;
  const std::string docs = dir / "docs";
  auto run = runGame(docs, "wait 100\nquit\n");
  ASSERT_EQ(run.status, 0) << run.out;

  const engine::Settings settings = testSettings();
  for (const char* id : kRecords) {
    const std::string text = testsupport::fileText(docs + "/" + id + ".json");
    ASSERT_FALSE(text.empty()) << id << "\n" << run.out;
    EXPECT_EQ(record(docs, id).get("tag"), engine::Value(true)) << id;
    // The integrity check needs the exact text of the file, which is why the raw text is kept
    // above and not written again from the parsed value. The key is looked up by a dotted path
    // such as Integrity.Game.
    const std::string key = settings.text(std::string("Integrity.") + id);
    EXPECT_EQ(game::testIntegrity(key, text, testsupport::fileText(docs + "/" + id + ".hash")),
              game::IntegrityFailure::None)
        << id;
  }
  const engine::Value data = record(docs, "Game").get("data");
  EXPECT_EQ(data.get("dayTime"), engine::Value(0));
  EXPECT_EQ(data.get("dayNum"), engine::Value(0));
  EXPECT_EQ(record(docs, "Game").get("language"), engine::Value("English"));
  EXPECT_TRUE(record(docs, "Fingure").get("player").has(10)) << "the late characters are saved";
  EXPECT_NE(run.out.find("initreview"), std::string::npos);

  auto volumes = engine::Database::open(docs + "/audiobase.db");
  ASSERT_TRUE(volumes);
  // Counts the rows holding 10 and not the rows of the table: three volumes must start at 10, and
  // further rows with another value would not be noticed.
  EXPECT_EQ(volumes->run("SELECT count(*) FROM audios WHERE value = 10").scalar(), engine::Value(3));
}

// Each row names the device of a first launch, perhaps that of a second, and the language stored
// in the end. Simplified Chinese is recognised in two spellings, while zh-Hant gets English. The
// last row has a Chinese store win over an English device on the very first launch.
TEST(FirstLaunch, LanguageFollowsTheDeviceAndAChineseStoreForcesChinese) {
  struct Case {
    const char* firstLaunch;  // device keys of the first launch
    const char* relaunch;     // device keys of the second launch ("" for none)
    const char* language;     // stored after the last launch
  };
  const Case cases[] = {
      {"--device ui-language=zh-Hans", "", "Chinese"},
      {"--device ui-language=中文", "", "Chinese"},
      {"--device ui-language=zh-Hant", "", "English"},
      {"--device ui-language=en", "", "English"},
      {"--device ui-language=zh-Hans", "--device ui-language=en", "Chinese"},  // the first choice stays
      {"--device ui-language=en", "--device store=chinaXiaomi", "Chinese"},    // forced at every launch
      {"--device store=chinaHuawei --device ui-language=en", "", "Chinese"},
  };
  // A new folder for each row, since a language stored by the row before would make the next
  // launch a relaunch.
  for (const Case& c : cases) {
    testsupport::TempFolder dir;
    const std::string docs = dir / "docs";
    auto first = runGame(docs, "quit\n", c.firstLaunch);
    ASSERT_EQ(first.status, 0) << c.firstLaunch << "\n" << first.out;
    // Looks at the first character: for "" it is the terminating zero, so the second launch is
    // left out and the language of the first one is checked.
    if (*c.relaunch) {
      auto second = runGame(docs, "quit\n", c.relaunch);
      ASSERT_EQ(second.status, 0) << c.relaunch << "\n" << second.out;
    }
    EXPECT_EQ(record(docs, "Game").get("language"), engine::Value(c.language)) << c.firstLaunch << " / " << c.relaunch;
  }
}

TEST(FirstLaunch, AStoredLanguageThatIsNotATextIsChosenAgainAndSaved) {
  testsupport::TempFolder dir;
  const std::string docs = dir / "docs";
  ASSERT_EQ(runGame(docs, "quit\n", "--device ui-language=en").status, 0);
  // 42 is a number where a text belongs. Saving it through changeRecord also renews the companion,
  // so the type of the language is the one thing wrong with the record.
  changeRecord(docs, "Game", [](game::Record& r) { r.set("language", 42); });
  // The device now differs from the first launch. Chinese in the record afterwards proves a new
  // choice, where English could have been the old one coming back.
  auto repaired = runGame(docs, "quit\n", "--device ui-language=zh-Hans");
  ASSERT_EQ(repaired.status, 0) << repaired.out;
  size_t lines = 0;
  // The position moves one past the start of each match, or find would return the same match
  // forever. One line in total means the fault is reported once per launch, not at each reading of
  // the language.
  for (size_t at = 0; (at = repaired.out.find("the stored language is not a text", at)) != std::string::npos; ++at)
    ++lines;
  EXPECT_EQ(lines, 1u) << repaired.out;
  EXPECT_EQ(record(docs, "Game").get("language"), engine::Value("Chinese"));
  // An English device again: if the repair had stayed in memory, this launch would meet the 42
  // again, report it and choose English.
  auto later = runGame(docs, "quit\n", "--device ui-language=en");
  EXPECT_EQ(later.out.find("the stored language is not a text"), std::string::npos) << later.out;
  EXPECT_EQ(record(docs, "Game").get("language"), engine::Value("Chinese")) << "the repaired choice stays";
}

TEST(FirstLaunch, SuspendAndExitSaveAndARelaunchKeepsWhatWasSaved) {
  testsupport::TempFolder dir;
  const std::string docs = dir / "docs";
  {
    testsupport::LiveGame game(docs);
    ASSERT_TRUE(game.send("wait 100")) << game.output();
    // Take the files away under the running game: a suspend writes them back.
    for (const char* id : kRecords) std::filesystem::remove(docs + "/" + id + ".json");
    ASSERT_TRUE(game.send("system suspend")) << game.output();
    // Checked while the game still runs, so the files can only come from the suspend and not from
    // the exit.
    for (const char* id : kRecords) EXPECT_TRUE(std::filesystem::exists(docs + "/" + id + ".json")) << id;
    ASSERT_TRUE(game.send("system resume\nwait 100")) << game.output();
    // Taken away a second time, so that the files found after the exit cannot be those the suspend
    // wrote.
    for (const char* id : kRecords) std::filesystem::remove(docs + "/" + id + ".json");
    EXPECT_EQ(game.finish("system exit"), 0) << game.output();
    for (const char* id : kRecords) EXPECT_TRUE(std::filesystem::exists(docs + "/" + id + ".json")) << id;
  }

  // The values differ from those of a fresh record, where dayNum is 0 and the language English. If
  // the relaunch laid the defaults over the record, the checks below would see it.
  changeRecord(docs, "Game", [](game::Record& r) {
    r["data"].set("coin", 4321);
    r["data"].set("dayNum", 3);
    r.set("language", "Chinese");
  });
  auto relaunch = runGame(docs, "wait 100\nquit\n");
  ASSERT_EQ(relaunch.status, 0) << relaunch.out;
  const engine::Value game = record(docs, "Game");
  EXPECT_EQ(game.get("data").get("coin"), engine::Value(4321)) << "the shipped defaults are not laid over it again";
  EXPECT_EQ(game.get("data").get("dayNum"), engine::Value(3));
  EXPECT_EQ(game.get("language"), engine::Value("Chinese"));
}

// Each row spoils the settings in one way and gives the exit status and message expected. The
// record is made and changed under good settings first, so there is something to lose when the
// launch is refused.
TEST(FirstLaunch, SettingsWithoutTheIntegrityKeysAreReportedAndLoseNothing) {
  struct Case {
    const char* what;
    std::function<void(engine::Value&)> change;
    int status;
    const char* logged;
  };
  const Case cases[] = {
      {"no Integrity table", [](engine::Value& root) { root.erase(engine::Value::Key(std::string("Integrity"))); }, 2,
       "field Integrity is missing"},
      {"empty keys",
       [](engine::Value& root) {
         // Three keys are emptied, and the message names the first and counts the others:
         // Integrity.Game, then "and 2 more". A longer kRecords changes that number.
         for (const char* id : kRecords) root.at("Integrity").set(id, "");
       },
       2, "field Integrity.Game must be a text that is not empty (and 2 more)"},
  };
  for (const Case& c : cases) {
    testsupport::TempFolder dir;
    const std::string docs = dir / "docs";
    ASSERT_EQ(runGame(docs, "quit\n").status, 0);
    changeRecord(docs, "Game", [](game::Record& r) { r["data"].set("coin", 777); });

    // Loaded anew for each row, so that the change of one row does not carry over into the next.
    engine::Value root = testSettings().root();
    c.change(root);
    const std::string settingsFile = dir / "Settings.json";
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the game reads it.
    std::ofstream(settingsFile) << engine::toJson(root);
    auto run = runGame(docs, "quit\n", "--settings " + settingsFile);
    EXPECT_EQ(run.status, c.status) << c.what << "\n" << run.out;
    EXPECT_NE(run.out.find(c.logged), std::string::npos) << c.what << "\n" << run.out;
    // 777 was saved before the refused launch; finding it again shows that the launch did not put
    // a default record in its place.
    EXPECT_EQ(record(docs, "Game").get("data").get("coin"), engine::Value(777)) << c.what;
  }
}

}  // namespace
