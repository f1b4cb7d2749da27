// The record set-up: first launch, later launches, damaged files and the late characters.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/storage/ValueJson.hpp"
#include "game/shell/Db.hpp"
#include "tests/game/shell/StashlingHarness.hpp"

using engine::Value;
using game::GameRecords;
using testsupport::StashlingHarness;

namespace {

std::string shipped(const std::string& name) {
  std::ifstream in(std::string(VELMIDASH_SOURCE_DIR) + "/assets/Data/" + name, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// A harness whose resource folder holds the shipped defaults.
struct DbHarness : StashlingHarness {
  DbHarness() {
    for (const char* name : {"Game.json", "Mission.json", "Fingure.json"}) {
      fs.files()[std::string(kResources) + "/Data/" + name] = shipped(name);
    }
  }
  Value saved(const std::string& name) {
    auto value = engine::fromJson(file(name), engine::JsonKeys::Typed);
    return value ? *value : Value();
  }
};

}  // namespace

TEST(RecordSetUp, FirstLaunchTakesTheShippedDefaultsAndTheLateCharacters) {
  DbHarness h;
  auto stash = h.make();
  std::vector<std::string> order;
  game::RecordSetUpSteps steps;
  steps.loadLevelNames = [&] { order.push_back(h.has("Game.json") ? "names after records" : "names"); };
  steps.loadLevelTables = [&] { order.push_back("tables"); };
  GameRecords records = game::setUpRecords(*stash, steps);

  EXPECT_TRUE(stash->developerMode());
  EXPECT_EQ(order, (std::vector<std::string>{"names", "tables"}));
  for (const char* name : {"Game.json", "Mission.json", "Fingure.json"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(h.saved(name)["tag"].asBool());
  }
  EXPECT_EQ(records.game.id(), "Game");
  EXPECT_EQ(records.Miss.id(), "Mission");
  EXPECT_EQ(records.Fingure.id(), "Fingure");
  EXPECT_TRUE(records.game.encrypted() && records.Miss.encrypted() && records.Fingure.encrypted());
  EXPECT_EQ(records.game["data"]["multiple"], Value(2));
  EXPECT_FALSE(records.game["language"].truthy());

  // Characters 9 and 10 are in the record at once and in its file from its next save on.
  EXPECT_EQ(records.Fingure["player"].length(), 10u);
  EXPECT_EQ(records.Fingure["player"][9], game::lateCharacter(9));
  EXPECT_EQ(h.saved("Fingure.json")["player"].length(), 8u);
  h.suspend();
  EXPECT_EQ(h.saved("Fingure.json")["player"].length(), 10u);
  EXPECT_EQ(h.saved("Fingure.json")["player"][10]["equipment"],
            Value::array({0, 0, 3, 0, 10, 0, -800, 0, -199}));
}

TEST(RecordSetUp, LaterLaunchesKeepWhatWasSaved) {
  DbHarness h;
  // A marked game record is never merged again, even where the shipped file has more.
  h.file("Game.json") = R"({"tag":true,"data":{"coin":42},"language":"Chinese"})";
  // A saved character 9 stays as it is.
  h.file("Fingure.json") = R"({"tag":true,"player":[{"isPay":true},{},{},{},{},{},{},{},{"payMoney":1}]})";
  // An unmarked record takes the shipped top-level fields over its own, and keeps the others.
  h.file("Mission.json") = R"({"missionNum":[{"chooseid":1}],"extra":7})";
  auto stash = h.make();
  GameRecords records = game::setUpRecords(*stash);

  EXPECT_EQ(records.game["data"]["coin"], Value(42));
  EXPECT_FALSE(records.game["data"].has("multiple"));
  EXPECT_FALSE(records.game.fields().has("game"));
  EXPECT_EQ(records.game["language"], Value("Chinese"));
  EXPECT_EQ(records.Fingure["player"][9], *engine::fromJson(R"({"payMoney":1})"));
  EXPECT_EQ(records.Fingure["player"][10], game::lateCharacter(10));
  EXPECT_EQ(records.Miss["missionNum"].length(), 3u);
  EXPECT_EQ(records.Miss["extra"], Value(7));
  EXPECT_TRUE(records.Miss["tag"].asBool());
}

TEST(RecordSetUp, ADamagedRecordIsKeptAsideBeforeTheDefaultsReplaceIt) {
  DbHarness h;
  const std::string damaged = R"({"tag":true,"data":{"coin":99999)";
  h.file("Game.json") = damaged;
  auto stash = h.make();
  GameRecords records = game::setUpRecords(*stash);
  EXPECT_EQ(h.file("Game.json.corrupt"), damaged);
  EXPECT_TRUE(h.saw("[Stashling]: kept the damaged /docs/Game.json aside as /docs/Game.json.corrupt"));
  EXPECT_TRUE(h.saved("Game.json")["tag"].asBool());
  EXPECT_EQ(records.game["data"]["coin"], h.saved("Game.json")["data"]["coin"]);
}

TEST(RecordSetUp, MissingShippedDefaultsLeaveTheRecordUnmarkedAndUnsaved) {
  DbHarness h;
  h.fs.files().erase("/res/Data/Mission.json");
  h.fs.files()["/res/Data/Fingure.json"] = "[]";
  auto stash = h.make();
  GameRecords records = game::setUpRecords(*stash);
  EXPECT_TRUE(h.saw("[Data/db]: the shipped defaults Data/Mission.json could not be read; Mission starts without them"));
  EXPECT_TRUE(h.saw("[Data/db]: the shipped defaults Data/Fingure.json could not be read; Fingure starts without them"));
  EXPECT_TRUE(h.saw("[Stashling]: the shipped file /res/Data/Fingure.json is damaged"));
  EXPECT_FALSE(records.Miss["tag"].truthy());
  EXPECT_FALSE(h.has("Mission.json"));
  EXPECT_FALSE(h.has("Fingure.json"));
  EXPECT_TRUE(h.has("Game.json"));
}
