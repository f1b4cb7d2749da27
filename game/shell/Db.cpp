#include "game/shell/Db.hpp"

#include <map>

#include "engine/core/Log.hpp"
#include "engine/storage/FileSystem.hpp"
#include "engine/storage/ValueJson.hpp"
#include "game/shell/CurrentCharacter.hpp"
#include "game/shell/RecordRanges.hpp"

namespace game {
namespace {

engine::Value numbers(std::initializer_list<int> list) {
  engine::Value out = engine::Value::table();
  for (int n : list) out.push(n);
  return out;
}

// The shipped defaults of a record, read at every launch: the first launch takes them, and later
// ones check a saved record's shape against them. Without them the game cannot start.
engine::Value shippedDefaults(Stashling& stashling, const std::string& id) {
  StashlingHost& host = stashling.host();
  const std::string name = "Data/" + id + ".json";
  std::string error;
  std::optional<std::string> text = host.files.read(engine::joinPath(host.resourcesFolder, name), &error);
  std::optional<engine::Value> decoded =
      text ? decodeRecordText(engine::withoutByteOrderMark(*text), &error) : std::nullopt;
  if (!decoded) throw ShippedRecordsError("the shipped record " + name + " cannot be read: " + error);
  return std::move(*decoded);
}

// Fills a record from its shipped defaults the first time (and again whenever its mark is lost).
void takeShippedDefaults(Record& record, const engine::Value& shipped) {
  if (record["tag"].truthy()) return;
  for (const auto& [key, value] : shipped.entries()) record.fields().set(key, value);
  record.set("tag", true);
  record.save();
}

}  // namespace

engine::Value lateCharacter(int number) {
  engine::Value character = engine::Value::table();
  character.set("idImage", "player" + std::to_string(number));
  character.set("id", number);
  character.set("isPay", false);
  if (number == 9) {
    character.set("payMoney", 240000);
    character.set("equipment", numbers({0, 0, 3, 0, 5, 0, -400, 0, 0}));
    character.set("skill", numbers({3, 5, 4, 5, 6, 4, 6, 5, 5}));
  } else {
    character.set("payMoney", 400000);
    character.set("equipment", numbers({0, 0, 3, 0, 10, 0, -800, 0, -199}));
    character.set("skill", numbers({7, 8, 8, 9, 7, 8, 7, 9, 7}));
  }
  return character;
}

GameRecords setUpRecords(Stashling& stashling, const RecordSetUpSteps& steps) {
  stashling.DeveloperMode();
  if (steps.loadLevelNames) steps.loadLevelNames();

  // All three first: a folder that lacks one changes no record.
  std::map<std::string, engine::Value> shipped;
  for (const char* id : {"Game", "Mission", "Fingure"}) shipped[id] = shippedDefaults(stashling, id);
  Record& game = stashling.create("Game").record.encrypt();
  Record& miss = stashling.create("Mission").record.encrypt();
  Record& fingure = stashling.create("Fingure").record.encrypt();
  engine::Log& log = stashling.host().log;
  for (Record* record : {&game, &miss, &fingure}) {
    const engine::Value& defaults = shipped[record->id()];
    // A marked record that lacks a table of its defaults is as damaged as a file that does not
    // decode: every run would read nothing there, at every launch.
    if (record->fields().get("tag").truthy()) {
      if (std::optional<std::string> problem = recordShapeProblem(*record, defaults)) record->setAside(*problem);
    }
    takeShippedDefaults(*record, defaults);
  }

  // The late characters reach the file with the record's next save.
  engine::Value& players = fingure["player"];
  for (int number : {9, 10}) {
    if (!players.has(number)) players.set(number, lateCharacter(number));
  }

  GameRecords records{game, miss, fingure};
  keepOwnedCurrentCharacter(records, log);
  bringRecordsIntoRange(records, log);
  if (steps.loadLevelTables) steps.loadLevelTables();
  return records;
}

}  // namespace game
