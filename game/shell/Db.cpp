#include "game/shell/Db.hpp"

#include "engine/core/Log.hpp"
#include "game/shell/CurrentCharacter.hpp"
#include "game/shell/RecordRanges.hpp"

namespace game {
namespace {

engine::Value numbers(std::initializer_list<int> list) {
  engine::Value out = engine::Value::table();
  for (int n : list) out.push(n);
  return out;
}

// Fills a record from its shipped file the first time (and again whenever its mark is lost).
void takeShippedDefaults(Record& record, engine::Log& log) {
  if (record["tag"].truthy()) return;
  const std::string shipped = "Data/" + record.id() + ".json";
  ReadResult result = record.load(record.id(), "Data", BaseFolder::Resources);
  if (result.file != ReadResult::File::Read) {
    // Without its defaults the record stays unmarked, so the next launch tries again.
    log.line("[Data/db]: the shipped defaults " + shipped + " could not be read; " + record.id() +
             " starts without them");
    return;
  }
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

  Record& game = stashling.create("Game").record.encrypt();
  Record& miss = stashling.create("Mission").record.encrypt();
  Record& fingure = stashling.create("Fingure").record.encrypt();
  engine::Log& log = stashling.host().log;
  for (Record* record : {&game, &miss, &fingure}) {
    // A file that decodes but lacks the record's shape is as damaged as one that does not decode.
    if (std::optional<std::string> problem = recordShapeProblem(*record)) record->setAside(*problem);
    takeShippedDefaults(*record, log);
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
