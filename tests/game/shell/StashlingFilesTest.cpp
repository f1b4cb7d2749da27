// Record files: what a save writes and in which order, what a cut at each step leaves, the
// integrity test, damaged files, and the automatic saves.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <sys/stat.h>

#include "engine/storage/Digest.hpp"
#include "engine/storage/LocalFileSystem.hpp"
#include "engine/storage/ValueJson.hpp"
#include "game/shell/StashlingIntegrity.hpp"
#include "tests/game/shell/StashlingHarness.hpp"
#include "tests/support/TempFolder.hpp"

using engine::MemoryFileSystem;
using engine::Value;
using game::BaseFolder;
using game::IntegrityFailure;
using game::ReadResult;
using game::Record;
using testsupport::StashlingHarness;

namespace {

// Builds the contents most tests save and compare: a number, a text and booleans on two levels.
// Calls differ in the coins alone, so sample(1) and sample(2) tell an old save from a new one.
Value sample(int coins) {
  Value fields = Value::table();
  Value data = Value::table();
  data.set("coin", coins);
  data.set("name", "Ada");
  data.set("isHelp", true);
  fields.set("data", data);
  fields.set("tag", true);
  return fields;
}

// Replaces the contents of the record. Without the clear(), a field of an earlier fill that the
// new table lacks would stay and spoil the comparison. The copy goes through fields(), so the name
// checks are not involved.
void fill(Record& record, const Value& fields) {
  record.clear();
  for (const auto& [key, value] : fields.entries()) record.fields().set(key, value);
}

// Has to use the same key as the harness gives for "Game". With a different one, the companions
// built by hand below would be rejected for their mode before their contents were looked at.
std::string digest(const std::string& text) { return engine::hmacSha512Hex("game-key", text); }

}  // namespace

TEST(StashlingFiles, FirstSaveWritesBothNewFilesThenRenamesThemAndLogsNothing) {
  StashlingHarness h;
  auto stash = h.make();
  // encrypt() makes the companion carry the digest of "true", the mode in which the integrity test
  // compares the contents as well.
  Record& game = stash->create("Game").record.encrypt();
  fill(game, sample(5));
  // Drops what was logged while creating and filling, so the check for an empty log covers the
  // save alone.
  h.lines.clear();
  ASSERT_TRUE(game.save());

  // The order carries the guarantee. The companion is written before the record, so a whole
  // Game_new.json already has its partner. Moving Game_new.json is the commit, and the folder is
  // synced before the companion follows, so that the two moves reach the disk in this order.
  const std::vector<std::string> expected = {
      "write+sync /docs/Game_new.hash",
      "write+sync /docs/Game_new.json",
      "move /docs/Game_new.json -> /docs/Game.json",
      "sync /docs",
      "move /docs/Game_new.hash -> /docs/Game.hash",
      "sync /docs",
  };
  EXPECT_EQ(h.fs.journal(), expected);
  EXPECT_TRUE(h.lines.empty());
  // The digest is taken over the exact text of the file, not over the fields, so a change in
  // spacing or key order in the file would count as a mismatch.
  EXPECT_EQ(h.file("Game.hash"), game::companionText("game-key", true, h.file("Game.json")));
  auto companion = engine::fromJson(h.file("Game.hash"));
  ASSERT_TRUE(companion);
  EXPECT_EQ(companion->get("encrypt").asText(), digest("true"));
  EXPECT_EQ(companion->get("value").asText(), digest(h.file("Game.json")));
  EXPECT_EQ(game.getFilename(), std::make_pair(std::string("/docs/Game.json"), std::string("Game.json")));
  EXPECT_EQ(game.fullPathNew(), "/docs/Game_new.json");
}

TEST(StashlingFiles, SaveInAFolderMakesTheFolder) {
  StashlingHarness h;
  auto stash = h.make();
  // The second argument is a folder below the documents folder. It does not exist yet, so the save
  // has to make both levels of it before writing.
  Record& other = stash->create("Other", "saves/slot1").record;
  other.set("x", 1);
  ASSERT_TRUE(other.save());
  EXPECT_TRUE(h.has("saves/slot1/Other.json"));
  EXPECT_TRUE(h.has("saves/slot1/Other.hash"));
  EXPECT_EQ(other.relativePath(), "saves/slot1/Other.json");
}

// A save cut after every one of its steps, with the integrity test on: the next read finds the old
// record or the new one, never a failed test, and no leftovers stay behind.
TEST(StashlingFiles, ASaveCutAfterAnyStepLoadsTheOldOrTheNewRecord) {
  for (bool firstSave : {true, false}) {
    // cut is the number of changes that still get through. A save makes six, as the journal test
    // lists them, so 0 stops it before the first one and 6 lets it finish.
    for (int cut = 0; cut <= 6; ++cut) {
      SCOPED_TRACE("first save " + std::to_string(firstSave) + ", cut after " + std::to_string(cut) + " changes");
      StashlingHarness h;
      // A first save has nothing to fall back on, so its old state is the empty table that a new
      // record starts with.
      const Value before = firstSave ? Value::table() : sample(1);
      const Value after = sample(2);
      {
        auto stash = h.make();
        Record& game = stash->create("Game").record.encrypt();
        if (!firstSave) {
          fill(game, before);
          ASSERT_TRUE(game.save());
        }
        fill(game, after);
        // Set after the complete first save, so the count covers the steps of the second one. The
        // result of the save below is not checked, because it depends on where the cut falls.
        h.fs.cutPowerAfter(cut);
        game.save();
        // Power comes back before the block ends and the first Stashling goes away; the next one
        // then reads the files as a restarted game would.
        h.fs.restorePower();
      }
      auto stash = h.make();
      auto opened = stash->create("Game");
      EXPECT_TRUE(opened.result.ok);
      EXPECT_TRUE(h.alerts.empty());
      const Value& loaded = opened.record.fields();
      // Comparing whole tables also rules out a mix of old and new fields.
      EXPECT_TRUE(loaded == before || loaded == after);
      // Up to the commit (the third change) the old record stays; from then on the new one reads.
      // A first save has no old record: once both new files are whole, the read takes them.
      EXPECT_EQ(loaded == after, cut >= (firstSave ? 2 : 3));
      EXPECT_TRUE(h.leftovers().empty());
      // The repaired pair passes the test again at the next read.
      auto third = h.make();
      EXPECT_TRUE(third->create("Game").result.ok);
    }
  }
}

TEST(StashlingFiles, AnOldLeftoverNewFileTakesTheRecordsPlace) {
  StashlingHarness h;
  // There is neither a record file nor a companion here. The read moves the new file into place,
  // and developer mode keeps the missing companion from failing the test.
  h.file("Game_new.json") = R"({"tag":true})";
  auto stash = h.make();
  stash->DeveloperMode();
  Record& game = stash->create("Game").record;
  EXPECT_TRUE(game["tag"].asBool());
  EXPECT_TRUE(h.has("Game.json"));
  EXPECT_FALSE(h.has("Game_new.json"));
  // The move is logged as source and target with a tab between them.
  EXPECT_TRUE(h.sawLine("/docs/Game_new.json\t/docs/Game.json"));
}

TEST(StashlingFiles, FailedWritesKeepTheRecordFileAndSaySo) {
  struct Case {
    // The failing operation is picked by its kind and by a part of its path, so one step of the
    // save fails while the others go through.
    MemoryFileSystem::Op op;
    const char* path;
    bool newContentsRead;  // what the next read finds
  };
  // The first three failures come before the commit, so the old contents are read. In the last one
  // Game_new.json has already been moved: save() reports false, yet the next read finds the new
  // contents.
  const std::vector<Case> cases = {
      {MemoryFileSystem::Op::WriteDurably, "Game_new.json", false},
      {MemoryFileSystem::Op::WriteDurably, "Game_new.hash", false},
      {MemoryFileSystem::Op::MoveUnsynced, "Game_new.json", false},
      {MemoryFileSystem::Op::MoveUnsynced, "Game_new.hash", true},  // the record is in place; its companion follows
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    StashlingHarness h;
    {
      auto stash = h.make();
      Record& game = stash->create("Game").record.encrypt();
      fill(game, sample(1));
      ASSERT_TRUE(game.save());
      fill(game, sample(2));
      h.fs.failOn(c.op, c.path);
      EXPECT_FALSE(game.save());
      EXPECT_TRUE(h.sawLine("save failed!"));
      // The next read may have to finish the move of Game_new.hash itself, and a failure still in
      // force would stop that too.
      h.fs.clearFailures();
    }
    auto stash = h.make();
    auto opened = stash->create("Game");
    EXPECT_TRUE(opened.result.ok);
    EXPECT_EQ(opened.record.fields(), c.newContentsRead ? sample(2) : sample(1));
    EXPECT_TRUE(h.leftovers().empty());
  }
}

TEST(StashlingFiles, IntegrityCodesWithDeveloperModeOffAndOn) {
  // Holds a number, a text, booleans and a list, so that the blanking of each kind of value can be
  // checked below.
  const std::string text = R"({"data":{"coin":7,"name":"Ada","on":true,"list":[1,"a"]},"tag":true})";
  struct Case {
    const char* name;
    // nullopt means that no Game.hash is put in place. That is a different case from a companion
    // that exists but lacks a field, and it has its own code.
    std::optional<std::string> companion;
    IntegrityFailure code;
  };
  // Writes the companion by hand, so that one digest can be wrong while the other is right.
  auto companion = [](const std::string& encrypt, const std::string& value) {
    return R"({"encrypt":")" + encrypt + R"(","value":")" + value + R"("})";
  };
  // The cases follow the test's own steps: is there a companion, does it hold both digests, is the
  // mode known, do the contents match. The mode is known if it equals the digest of "true" or
  // "false" under the right key. With "false" the contents are not compared, so the value
  // "anything" passes.
  const std::vector<Case> cases = {
      {"no companion", std::nullopt, IntegrityFailure::NoCompanion},
      {"empty object", std::string("{}"), IntegrityFailure::IncompleteCompanion},
      {"no value", R"({"encrypt":")" + digest("true") + R"("})", IntegrityFailure::IncompleteCompanion},
      {"no encrypt", R"({"value":")" + digest(text) + R"("})", IntegrityFailure::IncompleteCompanion},
      {"not JSON", std::string("garbage"), IntegrityFailure::IncompleteCompanion},
      {"an array", std::string("[1,2]"), IntegrityFailure::IncompleteCompanion},
      {"unknown mode", companion("abc", digest(text)), IntegrityFailure::UnknownMode},
      {"mode under another key", companion(engine::hmacSha512Hex("other", "true"), digest(text)),
       IntegrityFailure::UnknownMode},
      {"content not counted", companion(digest("false"), "anything"), IntegrityFailure::None},
      {"content mismatch", companion(digest("true"), digest("other text")), IntegrityFailure::ContentMismatch},
      {"good", companion(digest("true"), digest(text)), IntegrityFailure::None},
  };
  for (const Case& c : cases) {
    for (bool developerMode : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (developerMode ? " (developer mode)" : ""));
      StashlingHarness h;
      h.file("Game.json") = text;
      if (c.companion) h.file("Game.hash") = *c.companion;
      auto stash = h.make();
      // Has to come before create(), since that call reads the file and runs the test.
      if (developerMode) stash->DeveloperMode();
      auto opened = stash->create("Game");
      const IntegrityFailure expected = developerMode ? IntegrityFailure::None : c.code;
      EXPECT_EQ(opened.result.integrity, expected);
      EXPECT_EQ(opened.result.ok, expected == IntegrityFailure::None);
      const Value& data = opened.record["data"];
      if (expected == IntegrityFailure::None) {
        EXPECT_TRUE(h.alerts.empty());
        EXPECT_EQ(data["coin"], Value(7));
        EXPECT_EQ(data["name"], Value("Ada"));
        EXPECT_TRUE(opened.record.savable());
        continue;
      }
      // The alert title shows the number of the enumerator, so renumbering IntegrityFailure
      // changes what the player sees.
      const std::string code = std::to_string(static_cast<int>(expected));
      ASSERT_EQ(h.alerts.size(), 1u);
      EXPECT_EQ(h.alerts[0].title, "ERROR:" + code);
      EXPECT_EQ(h.alerts[0].message, "File: \"/docs/Game.json\" is corrupted!");
      // The order of the buttons is part of the behaviour, because an answer arrives as a
      // position: 1 for "OK", 2 for the fix.
      EXPECT_EQ(h.alerts[0].buttons, (std::vector<std::string>{"OK", "Fix it! ( Will loss all data! )"}));
      // The read goes on with blanked leaves: texts empty, numbers 0, booleans gone, keys kept.
      EXPECT_EQ(data["coin"], Value(0));
      EXPECT_EQ(data["name"], Value(""));
      EXPECT_FALSE(data.has("on"));
      // The list [1,"a"] keeps its length and becomes [0,""], so blanking reaches into arrays as
      // well.
      EXPECT_EQ(data["list"], Value::array({0, ""}));
      EXPECT_FALSE(opened.record["tag"].truthy());
      // The damaged file is kept aside, and the blanked contents never replace it.
      EXPECT_EQ(h.file("Game.json.corrupt"), text);
      EXPECT_FALSE(opened.record.savable());
      // Tries both ways of saving, the automatic one on suspend and the direct call. Either would
      // replace the player's data with blanks if savable() were ignored.
      h.suspend();
      EXPECT_FALSE(opened.record.save());
      EXPECT_EQ(h.file("Game.json"), text);
    }
  }
}

TEST(StashlingFiles, AnsweringTheIntegrityAlert) {
  for (int button : {1, 2}) {
    SCOPED_TRACE(button);
    StashlingHarness h;
    // No companion and no developer mode, so create() fails the test and raises the alert that is
    // answered below.
    h.file("Game.json") = R"({"tag":true})";
    auto stash = h.make();
    stash->create("Game");
    ASSERT_EQ(h.alerts.size(), 1u);
    // Shows that the record was listening before the answer; otherwise the empty lists afterwards
    // would prove nothing.
    EXPECT_EQ(h.suspendListeners.size(), 1u);
    // Either answer ends the game. The listeners have to be gone by then, so that a suspend on the
    // way out does not save the record.
    h.alerts[0].onButton(button);
    EXPECT_EQ(h.exits, 1);
    EXPECT_TRUE(h.suspendListeners.empty());
    EXPECT_TRUE(h.memoryListeners.empty());
    // "Fix it!" removes the record file; its copy aside stays in any case.
    EXPECT_EQ(h.has("Game.json"), button == 1);
    EXPECT_TRUE(h.has("Game.json.corrupt"));
    if (button == 2) {
      EXPECT_TRUE(h.sawLine("Stashling:delete\ttrue"));
    }
  }
}

TEST(StashlingFiles, ShippedFileFailingTheTestOffersOnlyOK) {
  StashlingHarness h;
  // Shipped files live under /res, while h.file() works below /docs, so this one goes straight
  // into the file map.
  h.fs.files()["/res/Data/Game.json"] = R"({"data":{"coin":300}})";
  auto stash = h.make();
  Record& game = stash->create("Game").record;
  // The record has no file of its own, and creating it raised no alert; the single alert counted
  // below comes from this load.
  ReadResult result = game.load("Game", "Data", BaseFolder::Resources);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.integrity, IntegrityFailure::NoCompanion);
  ASSERT_EQ(h.alerts.size(), 1u);
  EXPECT_EQ(h.alerts[0].message, "File: \"/res/Data/Game.json\" is corrupted!");
  EXPECT_EQ(h.alerts[0].buttons, std::vector<std::string>{"OK"});
  // The failing file is not the record's own, but its blanked values have been read into the
  // record, so saving is barred all the same.
  EXPECT_FALSE(game.savable());
}

TEST(StashlingFiles, RecordFilesThatDoNotDecodeAreKeptAsideAndLeaveTheRecordAlone) {
  // Opens 5000 arrays and closes none. The decoder has to come back with an error instead of
  // running out of stack.
  std::string deep(5000, '[');
  // The array and the bare number are valid JSON, but a record has to be an object at the top
  // level. The empty text counts as damaged and not as missing, because the file is there.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"truncated", R"({"data":{"coin":12,"na)"},
      {"not JSON", "coin = 12"},
      {"a JSON array", "[1,2,3]"},
      {"a bare number", "12"},
      {"empty", ""},
      {"nested too deep", "{\"a\":" + deep},
  };
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    StashlingHarness h;
    h.file("Game.json") = text;
    auto stash = h.make();
    stash->DeveloperMode();
    auto opened = stash->create("Game");
    // ok speaks for the integrity test alone, which developer mode lets pass. Whether the text
    // could be decoded is told by result.file, so a caller has to look at both.
    EXPECT_TRUE(opened.result.ok);
    EXPECT_EQ(opened.result.file, ReadResult::File::Undecodable);
    EXPECT_EQ(opened.record.fields().size(), 0u);
    EXPECT_TRUE(h.saw("[Stashling]: /docs/Game.json does not hold a record ("));
    EXPECT_TRUE(h.sawLine("[Stashling]: kept the damaged /docs/Game.json aside as /docs/Game.json.corrupt"));
    EXPECT_EQ(h.file("Game.json.corrupt"), text);
    // The game goes on and saves; the damaged copy stays.
    opened.record.set("tag", true);
    // Unlike a record with blanked values, this one may be saved: the damaged text is already kept
    // aside, and the record holds nothing taken from it.
    EXPECT_TRUE(opened.record.save());
    EXPECT_EQ(h.file("Game.json.corrupt"), text);
  }
}

TEST(StashlingFiles, ASecondDamagedFileDoesNotOverwriteTheFirstCopy) {
  StashlingHarness h;
  h.file("Game.json") = "first";
  // The name for the copy is already taken, so the new one gets the next free name,
  // Game.json.corrupt2.
  h.file("Game.json.corrupt") = "older";
  auto stash = h.make();
  stash->DeveloperMode();
  stash->create("Game");
  EXPECT_EQ(h.file("Game.json.corrupt"), "older");
  EXPECT_EQ(h.file("Game.json.corrupt2"), "first");
}

TEST(StashlingFiles, ADamagedFileThatCannotBeKeptAsideIsNeverSavedOver) {
  StashlingHarness h;
  h.file("Game.json") = "{broken";
  // Just the copy aside is written with this operation to such a path. Normal saves use other
  // operations and would work, so the refusal below comes from the record and not from the disk.
  h.fs.failOn(MemoryFileSystem::Op::ReplaceAtomically, ".corrupt");
  auto stash = h.make();
  stash->DeveloperMode();
  Record& game = stash->create("Game").record;
  EXPECT_TRUE(h.saw("could not keep /docs/Game.json aside"));
  game.set("tag", true);
  EXPECT_FALSE(game.save());
  EXPECT_EQ(h.file("Game.json"), "{broken");
}

TEST(StashlingFiles, WithoutAnIntegrityKeyTheRecordStillSavesAndReads) {
  StashlingHarness h;
  // Without a key no digest can be made, so the save writes the record alone and still counts as
  // successful.
  h.keys.clear();
  {
    auto stash = h.make();
    Record& game = stash->create("Game").record.encrypt();
    fill(game, sample(3));
    EXPECT_TRUE(game.save());
  }
  EXPECT_TRUE(
      h.sawLine("[Stashling]: the service settings hold no integrity key for \"Game\"; its companion is neither "
                "written nor tested"));
  EXPECT_FALSE(h.has("Game.hash"));
  auto stash = h.make();
  // Developer mode is off and there is no companion, which would normally fail with NoCompanion.
  // The missing key skips the test, so the coins are not blanked.
  auto opened = stash->create("Game");
  EXPECT_TRUE(opened.result.ok);
  EXPECT_EQ(opened.record.fields(), sample(3));
  EXPECT_TRUE(h.alerts.empty());
}

TEST(StashlingFiles, SavesOnSuspendExitAndMemoryWarning) {
  StashlingHarness h;
  auto stash = h.make();
  Record& game = stash->create("Game").record;
  game.set("coin", 1);
  // No save() is called here; the listeners that the record registered write the file.
  h.suspend();
  EXPECT_NE(h.file("Game.json").find("\"coin\":1"), std::string::npos);
  game.set("coin", 2);
  h.memoryWarning();
  EXPECT_NE(h.file("Game.json").find("\"coin\":2"), std::string::npos);
  // destroy() takes the listeners away and also bars direct saves, so a record that has been given
  // up cannot write its file again.
  game.destroy();
  EXPECT_TRUE(h.suspendListeners.empty());
  EXPECT_TRUE(h.memoryListeners.empty());
  EXPECT_FALSE(game.save());
}

TEST(StashlingFiles, ReadingAnotherFileMergesItsTopLevelFields) {
  StashlingHarness h;
  h.fs.files()["/res/Data/Game.json"] = R"({"data":{"coin":300},"game":{"speed":480}})";
  auto stash = h.make();
  stash->DeveloperMode();
  Record& game = stash->create("Game").record;
  game.set("data", Value::table());
  // Put in the old "data" to see whether the load merges inside it or replaces it.
  game.fields().at("data").set("old", 1);
  game.set("language", "English");
  // Fields absent from the file, such as "language", stay. "data" is taken over whole, so it holds
  // coin 300 and no longer "old".
  game.load("Game", "Data", BaseFolder::Resources);
  EXPECT_EQ(game["data"]["coin"], Value(300));
  EXPECT_FALSE(game["data"].has("old"));  // the top-level field is replaced as a whole
  EXPECT_EQ(game["language"], Value("English"));
  // Reading from the resources does not move the record: its path stays in /docs, and the save
  // below goes there and not into the shipped folder.
  EXPECT_EQ(game.fullPath(), "/docs/Game.json");
  ASSERT_TRUE(game.save());
  EXPECT_TRUE(h.has("Game.json"));
  EXPECT_FALSE(h.fs.files().count("/res/Data/Game_new.json"));
}

TEST(StashlingFiles, IdentityErrors) {
  StashlingHarness h;
  auto stash = h.make();
  // The return type has to be spelled out. Both returns would otherwise deduce const char*, and
  // the pointer from e.what() would dangle once the exception is gone.
  auto errorOf = [](const std::function<void()>& fn) -> std::string {
    try {
      fn();
    } catch (const game::StashlingError& e) {
      return e.what();
    }
    return "(no error)";
  };
  EXPECT_EQ(errorOf([&] { stash->create(""); }), "The param id must be a string(non-empty)!");
  // The id has to be a plain name without a slash, and the folder has to be relative and without
  // "..". "a/../b" is refused too, although it would end up inside the documents folder.
  for (auto [id, path] : std::vector<std::pair<std::string, std::string>>{
           {"../Game", ""}, {"a/b", ""}, {"..", ""}, {"Game", "../up"}, {"Game", "/abs"}, {"Game", "a/../b"}}) {
    EXPECT_EQ(errorOf([&] { stash->create(id, path); }), "Error: Can not path for file.") << id << " " << path;
  }
  Record& game = stash->create("Game").record;
  // An empty id passed on purpose is an error; it is not taken as a wish to reload the record's
  // own file.
  EXPECT_EQ(errorOf([&] { game.load("", ""); }), "The param id must be a string(non-empty)!");
  EXPECT_EQ(errorOf([&] { game.setSync(true, std::string()); }), "The param id must be a string(non-empty)!");
  game.destroy();
  EXPECT_EQ(errorOf([&] { game.load(); }), "Error: Can not load a non-existent file.");
}

TEST(StashlingFiles, DeleteAndSync) {
  StashlingHarness h;
  auto stash = h.make();
  Record& game = stash->create("Game").record;
  // There is no sync setting to read until the file exists. The first save brings it to true, and
  // setSync can change it from then on.
  EXPECT_EQ(game.getSync(), std::nullopt);
  game.set("x", 1);
  game.save();
  EXPECT_EQ(game.getSync(), true);
  game.setSync(false);
  EXPECT_EQ(game.getSync(), false);
  EXPECT_TRUE(game.deleteFile());
  EXPECT_FALSE(h.has("Game.json"));
  EXPECT_TRUE(h.sawLine("Stashling:delete\ttrue"));
  // Deleting a file that is already gone gives false, and the log line then has a further column
  // after the result.
  EXPECT_FALSE(game.deleteFile());
  EXPECT_TRUE(h.saw("Stashling:delete\tfalse\t"));
}

TEST(StashlingFiles, RoundTripOnTheRealFileSystem) {
  testsupport::TempFolder docs;
  engine::LocalFileSystem files;
  engine::Log log;
  log.setEcho(false);
  auto makeHost = [&] {
    game::StashlingHost host(files, docs.path(), docs.path() + "/res", log);
    // Without a key the companion would be neither written nor tested, and Game.hash would be
    // missing from the listing at the end.
    host.integrityKey = [](const std::string&) { return std::optional<std::string>("key"); };
    return host;
  };
  {
    game::Stashling stash(makeHost());
    Record& game = stash.create("Game").record.encrypt();
    fill(game, sample(9));
    ASSERT_TRUE(game.save());
  }
  game::Stashling stash(makeHost());
  auto opened = stash.create("Game");
  EXPECT_TRUE(opened.result.ok);
  EXPECT_EQ(opened.record.fields(), sample(9));
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(docs.path())) {
    names.push_back(entry.path().filename().string());
  }
  // A directory is listed in no fixed order, so the names are sorted before they are compared.
  std::sort(names.begin(), names.end());
  // The exact list also shows that no Game_new file was left behind.
  EXPECT_EQ(names, (std::vector<std::string>{"Game.hash", "Game.json"}));
}

// A FIFO in the record file's place: the read gives up at once, the record is never saved over it,
// and saying so once is enough however often it is saved.
TEST(StashlingFiles, AFifoInPlaceOfTheRecordIsUnreadableAndLoggedOnce) {
  testsupport::TempFolder docs;
  engine::LocalFileSystem files;
  engine::Log log;
  log.setEcho(false);
  std::vector<std::string> lines;
  log.addSink([&](std::string_view line) { lines.emplace_back(line); });
  // Opening a FIFO for reading normally waits for a writer. Nobody writes to this one, so a plain
  // open would hang the test.
  ASSERT_EQ(::mkfifo((docs / "Game.json").c_str(), 0600), 0);
  game::Stashling stash(game::StashlingHost(files, docs.path(), docs.path() + "/res", log));
  auto opened = stash.create("Game");
  EXPECT_EQ(opened.result.file, ReadResult::File::Missing);
  opened.record.set("x", 1);
  for (int save = 0; save < 3; ++save) EXPECT_FALSE(opened.record.save());
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "save failed!"), 1);
  // A save that got as far as the move would have put a regular file in its place.
  EXPECT_TRUE(std::filesystem::is_fifo(docs / "Game.json"));
}

// An editor that saves the record with a byte-order mark leaves the companion as it was: the
// test and the decoding both see the text after the mark, so the coins stay.
TEST(StashlingFiles, AByteOrderMarkIsSkipped) {
  StashlingHarness h;
  {
    auto stash = h.make();
    Record& game = stash->create("Game").record.encrypt();
    fill(game, sample(777));
    ASSERT_TRUE(game.save());
  }
  h.file("Game.json") = "\xEF\xBB\xBF" + h.file("Game.json");
  auto stash = h.make();
  // Developer mode is off, so the integrity test really runs on the text after the mark, against
  // the digest made before the mark was added.
  auto opened = stash->create("Game");
  EXPECT_TRUE(opened.result.ok);
  EXPECT_EQ(opened.record.fields(), sample(777));
  EXPECT_FALSE(h.has("Game.json.corrupt"));
}

// Bytes after a valid object (a NUL, then garbage) make a damaged record, kept aside.
TEST(StashlingFiles, TrailingBytesMakeADamagedRecord) {
  StashlingHarness h;
  // The length is given because the literal starts with a NUL: built without it, the string would
  // be empty. The NUL and the seven letters make 8.
  const std::string damaged = std::string(R"({"tag":true,"data":{"coin":5}})") + std::string("\0garbage", 8);
  h.file("Game.json") = damaged;
  auto stash = h.make();
  stash->DeveloperMode();
  auto opened = stash->create("Game");
  EXPECT_EQ(opened.result.file, ReadResult::File::Undecodable);
  // The valid object at the front is not taken over either; a damaged file gives no fields at all.
  EXPECT_FALSE(opened.record.fields().has("data"));
  EXPECT_EQ(h.file("Game.json.corrupt"), damaged);
}

// A failing disk is told once for a run of failed saves (of one record or several, together or
// alone), and again only once every record that failed has saved since.
TEST(StashlingFiles, FailedSavesAreToldOnceUntilTheRecordsSaveAgain) {
  StashlingHarness h;
  auto stash = h.make();
  int told = 0;
  // Counts how often the game is told, and is set before the first save that can fail.
  stash->host().onSavesFailing = [&told] { ++told; };
  Record& game = stash->create("Game").record;
  Record& miss = stash->create("Mission").record;
  game.set("x", 1);
  miss.set("y", 2);
  ASSERT_TRUE(game.save());
  EXPECT_EQ(told, 0);

  // With no path given, the failure applies to durable writes of both records.
  h.fs.failOn(MemoryFileSystem::Op::WriteDurably);
  EXPECT_FALSE(game.save());
  EXPECT_EQ(told, 1);
  EXPECT_FALSE(miss.save());
  EXPECT_FALSE(game::saveTogether({&game, &miss}));
  // The fourth failed attempt in the run, after one save of each record and one of both together;
  // told still stands at 1.
  h.suspend();
  EXPECT_EQ(told, 1) << "one run of failures";

  h.fs.clearFailures();
  ASSERT_TRUE(game.save());
  h.fs.failOn(MemoryFileSystem::Op::WriteDurably);
  // Game has saved in between, but Mission's last attempt failed, so the run is still open and
  // this failure is not told.
  EXPECT_FALSE(game.save());
  EXPECT_EQ(told, 1) << "Mission has not saved since";

  h.fs.clearFailures();
  // The suspend saves both records, Mission included, and that closes the run.
  h.suspend();
  h.fs.failOn(MemoryFileSystem::Op::WriteDurably);
  stash->saveInBackground({&miss});
  // Background saves may still be under way; waiting for them here makes sure the failure has been
  // counted before told is checked.
  stash->finishBackgroundSaves();
  EXPECT_EQ(told, 2) << "every record saved, then a new failure";
}
