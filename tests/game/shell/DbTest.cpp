// The record set-up: first launch, later launches, damaged files and the late characters.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <variant>

#include "engine/storage/ValueJson.hpp"
#include "game/shell/CheckedNumber.hpp"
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

// `over` laid over `base`: tables under text keys are merged, anything else (an entry of a list
// included) replaces what the base has.
void layOver(Value& base, const Value& over) {
  for (const auto& [key, value] : over.entries()) {
    Value& mine = base.at(key);
    if (std::holds_alternative<std::string>(key) && value.isTable() && mine.isTable()) {
      layOver(mine, value);
    } else {
      mine = value;
    }
  }
}

/// A saved record that holds the shipped defaults with the given fields changed, so that it has
/// the record's shape.
std::string savedOverShipped(const std::string& name, const std::string& changes) {
  Value record = *engine::fromJson(shipped(name), engine::JsonKeys::Typed);
  layOver(record, *engine::fromJson(changes, engine::JsonKeys::Typed));
  return engine::toJson(record);
}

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
  EXPECT_EQ(h.saved("Fingure.json")["player"][10]["equipment"], Value::array({0, 0, 3, 0, 10, 0, -800, 0, -199}));
}

TEST(RecordSetUp, LaterLaunchesKeepWhatWasSaved) {
  DbHarness h;
  // A marked game record is never merged again, even where the shipped file has more.
  h.file("Game.json") = R"({"tag":true,"data":{"coin":42},"game":{"speed":300},"language":"Chinese"})";
  // A saved character 9 stays as it is.
  Value fingure = *engine::fromJson(shipped("Fingure.json"), engine::JsonKeys::Typed);
  fingure.set("tag", true);
  fingure.at("player").set(9, *engine::fromJson(R"({"payMoney":1})"));
  h.file("Fingure.json") = engine::toJson(fingure);
  // An unmarked record takes the shipped top-level fields over its own, and keeps the others.
  h.file("Mission.json") = R"({"missionNum":[{"chooseid":1}],"extra":7})";
  auto stash = h.make();
  GameRecords records = game::setUpRecords(*stash);

  EXPECT_EQ(records.game["data"]["coin"], Value(42));
  EXPECT_FALSE(records.game["data"].has("multiple"));
  EXPECT_FALSE(records.game["game"].has("maxspeed"));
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

// Without its shipped defaults the game cannot start: the set-up stops, naming the file, before
// any record is saved.
TEST(RecordSetUp, ShippedDefaultsThatCannotBeReadStopTheSetUpNamingTheFile) {
  struct Case {
    const char* file;
    const char* text;  // nullptr: the file is missing
  };
  const Case cases[] = {{"Mission.json", nullptr}, {"Fingure.json", "[]"}, {"Game.json", "{\"tag\":"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    DbHarness h;
    const std::string path = std::string(StashlingHarness::kResources) + "/Data/" + c.file;
    if (c.text)
      h.fs.files()[path] = c.text;
    else
      h.fs.files().erase(path);
    auto stash = h.make();
    try {
      game::setUpRecords(*stash);
      ADD_FAILURE() << "the set-up went on";
    } catch (const game::ShippedRecordsError& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("the shipped record Data/") + c.file + " cannot be read"),
                std::string::npos)
          << e.what();
    }
    EXPECT_FALSE(h.has("Game.json") || h.has("Mission.json") || h.has("Fingure.json"));
  }
}

// A record that decodes but lacks its shape (a table its shipped defaults have, at any depth) is
// damaged like one that does not decode: kept aside, numbered as other copies, and the shipped
// defaults loaded.
TEST(RecordSetUp, ARecordWithoutItsShapeIsKeptAside) {
  struct Case {
    const char* file;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"Game.json", R"({"tag":true,"data":5})"},
      {"Game.json", std::string(R"({"tag":true,"data":{"coin":1}})") + std::string("\0junk", 5)},
      {"Fingure.json", R"({"tag":true,"player":"none"})"},
      {"Mission.json", R"({"tag":true,"mission":[1],"missionNum":true})"},
      // A table of the shipped defaults missing, at the top or deeper down.
      {"Game.json", R"({"tag":true})"},
      {"Game.json", R"({"tag":true,"data":{"coin":7}})"},
      {"Fingure.json", R"({"tag":true,"player":[],"skill":[],"firstplayer":{}})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    DbHarness h;
    h.file(std::string(c.file) + ".corrupt") = "an earlier copy";
    h.file(c.file) = c.text;
    auto stash = h.make();
    game::setUpRecords(*stash);
    EXPECT_EQ(h.file(std::string(c.file) + ".corrupt2"), c.text);
    const Value saved = h.saved(c.file);
    EXPECT_TRUE(saved["tag"].asBool());
    const Value defaults = *engine::fromJson(shipped(c.file), engine::JsonKeys::Typed);
    for (const auto& [key, value] : defaults.entries()) {
      EXPECT_EQ(saved.get(key), value) << "the shipped " << engine::keyText(key) << ", saved";
    }
  }
}

// Numbers a hand-edited record holds are brought into their fields' ranges at load, each field
// logged once, so no run can overflow a conversion or take coins.
TEST(RecordSetUp, RecordNumbersAreBroughtIntoRange) {
  DbHarness h;
  h.file("Game.json") =
      savedOverShipped("Game.json", R"({"tag":true,"data":{"coin":-1e308,"multiple":1e308,"silver":12.5,"player":0,
      "onceHightMeter":1e300},"game":{"speed":-3}})");
  h.file("Fingure.json") =
      savedOverShipped("Fingure.json", R"({"tag":true,"player":[{"equipment":[1e308,-1e308,2.5],"skill":[11,-1,3],
      "payMoney":1e300}],"skill":[{"skill_money":[-5,300]}]})");
  h.file("Mission.json") = savedOverShipped(
      "Mission.json", R"({"tag":true,"mission":[{"coin":1e308,"lastNum":0}],"missionNum":[{"chooseid":99}]})");
  auto stash = h.make();
  GameRecords r = game::setUpRecords(*stash);
  const Value& data = r.game["data"];
  EXPECT_EQ(data["coin"], Value(0));
  EXPECT_EQ(data["multiple"], Value(10));
  EXPECT_EQ(data["silver"], Value(9));
  EXPECT_EQ(data["player"], Value(1));
  EXPECT_EQ(data["onceHightMeter"], Value(1e15));
  EXPECT_EQ(r.game["game"]["speed"], Value(1));
  const Value& first = r.Fingure["player"][1];
  EXPECT_EQ(first["equipment"], *engine::fromJson("[1000000,-1000000,2.5]"));
  EXPECT_EQ(first["skill"], *engine::fromJson("[10,0,3]"));
  EXPECT_EQ(first["payMoney"], Value(game::kMostCoins));
  EXPECT_EQ(r.Fingure["skill"][1]["skill_money"], *engine::fromJson("[0,300]"));
  EXPECT_EQ(r.Miss["mission"][1]["coin"], Value(game::kMostCoins));
  EXPECT_EQ(r.Miss["mission"][1]["lastNum"], Value(1));
  EXPECT_EQ(r.Miss["missionNum"][1]["chooseid"], Value(99)) << "an unknown mission is the repair's to refill";
  EXPECT_TRUE(h.saw("[Game.json]: data.coin "));
  const auto count = [&](std::string_view part) {
    return std::count_if(h.lines.begin(), h.lines.end(), [&](const std::string& l) { return l.find(part) != l.npos; });
  };
  EXPECT_EQ(count("player.equipment "), 1) << "a field is logged once";

  // A multiplier below one would make a run take coins.
  DbHarness low;
  low.file("Game.json") = savedOverShipped("Game.json", R"({"tag":true,"data":{"multiple":-5,"coin":3.7}})");
  auto lowStash = low.make();
  GameRecords lr = game::setUpRecords(*lowStash);
  EXPECT_EQ(lr.game["data"]["multiple"], Value(1));
  EXPECT_EQ(lr.game["data"]["coin"], Value(3));
}

// An editor-saved Game.json with a byte-order mark keeps the player's coins.
TEST(RecordSetUp, AnEditorSavedRecordWithAByteOrderMarkKeepsTheCoins) {
  DbHarness h;
  h.file("Game.json") = "\xEF\xBB\xBF" + savedOverShipped("Game.json", R"({"tag":true,"data":{"coin":4321}})");
  auto stash = h.make();
  GameRecords r = game::setUpRecords(*stash);
  EXPECT_EQ(r.game["data"]["coin"], Value(4321));
  EXPECT_FALSE(h.has("Game.json.corrupt"));
}

// The current character is always one the player owns: a stored one out of range, or one not
// owned, gives way to the first owned character (the range would make 11 the unowned 10).
TEST(RecordSetUp, TheCurrentCharacterIsAlwaysAnOwnedOne) {
  struct Case {
    const char* player;
    const char* owned;  // the `isPay` flags of characters 1 to 10
    double current;
  };
  const Case cases[] = {
      {"11", "[false,false,true,false,false,false,false,false,false,false]", 3},
      {"0", "[false,true,false,false,false,false,false,false,false,false]", 2},
      {"-4", "[true,false,false,false,false,false,false,false,false,false]", 1},
      {"2.5", "[false,true,true,false,false,false,false,false,false,false]", 2},
      {"\"7\"", "[false,false,false,false,false,true,false,false,false,false]", 6},
      {"5", "[false,true,false,false,false,false,false,false,false,false]", 2},
      {"10", "[false,false,false,false,false,false,false,false,false,true]", 10},
      {"4", "[true,false,false,true,false,false,false,false,false,false]", 4},
      {"11", "[false,false,false,false,false,false,false,false,false,false]", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.player) + " owning " + c.owned);
    DbHarness h;
    h.file("Game.json") =
        savedOverShipped("Game.json", std::string(R"({"tag":true,"data":{"coin":100,"player":)") + c.player + "}}");
    const Value owned = *engine::fromJson(c.owned);
    Value fingure = *engine::fromJson(shipped("Fingure.json"), engine::JsonKeys::Typed);
    fingure.set("tag", true);
    for (int k = 1; k <= 10; ++k) {
      Value& character = fingure.at("player").at(Value::Key(static_cast<double>(k)));
      if (!character.isTable()) character = Value::table();
      character.set("id", k);
      character.set("isPay", owned[k].asBool());
    }
    h.file("Fingure.json") = engine::toJson(fingure);
    auto stash = h.make();
    GameRecords r = game::setUpRecords(*stash);
    EXPECT_EQ(r.game["data"]["player"], Value(c.current));
  }
}
