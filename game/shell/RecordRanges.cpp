/*
 * Checks loaded records in two separate steps. recordShapeProblem compares a record's tables with
 * those of the shipped defaults and reports the first mismatch. bringRecordsIntoRange passes the
 * numbers of the three records through CheckedNumbers, using the range tables at the top and one
 * function per record that knows where each range applies. The shape check belongs first, since
 * the range step walks tables such as "player" without testing them.
 */
#include "game/shell/RecordRanges.hpp"

#include <array>
#include <utility>

#include "game/shell/CheckedNumber.hpp"
#include "game/shell/Db.hpp"
#include "game/shell/Stashling.hpp"
#include "game/shell/Wallet.hpp"

namespace game {
namespace {

using Field = std::pair<const char*, NumberRange>;

constexpr NumberRange kCoins = kCoinRange;
// 1e15 lies below 2^53, about 9.007e15, so each whole number up to it is exact as a double.
constexpr NumberRange kCount{0, 1e15};

// Keep the array size equal to the number of rows: a larger size would leave a null name at the
// end, from which fields would build a std::string.
const std::array<Field, 15> kGameData = {{
    {"coin", kCoins},
    {"silver", {0, 9}},
    {"player", {1, 10}},
    {"onceHightMeter", kCount},
    {"totalMeter", kCount},
    {"totalComplete", kCount},
    {"ads", kCount},
    {"allTimes", kCount},
    {"winTimes", kCount},
    {"isHelp", {0, 1}},
    {"isAcceleOn", {0, 1}},
    {"sensitivity", {0, 100}},
    {"dayTime", {0, 1e13, false}},
    {"dayNum", {0, 8}},
    {"shareTimer", {0, 99991231}},
}};
// The coin multiplier is 2; a hand-edited one may differ, but never take coins or run away.
constexpr NumberRange kMultiple{1, 10, false};
// One range serves every entry of the "game" table inside the game record, whatever its key.
constexpr NumberRange kTuning{1, 1e6, false};

const std::array<Field, 7> kFirstPlayer = {{
    {"life", {1, 1000}},
    {"magnettime", {0, 3600, false}},
    {"doubletime", {0, 3600, false}},
    {"shieldtime", {0, 3600, false}},
    {"showTimetime", {0, 3600, false}},
    {"recover_adv", {0, 1e4}},
    {"gold", {0, 100, false}},
}};

const std::array<Field, 4> kMission = {{
    {"lastNum", {1, 1e15}},
    {"nowValue", {0, 1e15, false}},
    {"coin", kCoins},
    {"totalComplete", kCount},
}};

/// Every entry of a list (or table) of numbers.
void eachNumber(CheckedNumbers& check, engine::Value& list, const std::string& field, const NumberRange& range) {
  if (!list.isTable()) return;
  // The keys are copied first because bringIntoRange is given the table itself, and changing a
  // table while walking its entries could upset the iteration.
  std::vector<engine::Value::Key> keys;
  for (const auto& [key, value] : list.entries()) keys.push_back(key);
  for (const auto& key : keys) check.bringIntoRange(list, key, field, range);
}

template <size_t N>
void fields(CheckedNumbers& check, engine::Value& table, const std::array<Field, N>& list, const std::string& prefix) {
  if (!table.isTable()) return;
  // The list drives this loop, not the table: a field without a row is not checked here, so a new
  // number in a record needs a row.
  for (const auto& [name, range] : list) check.bringIntoRange(table, std::string(name), prefix + name, range);
}

void gameRecord(Record& game, engine::Log& log) {
  CheckedNumbers check(log, "Game.json");
  engine::Value& data = game["data"];
  fields(check, data, kGameData, "data.");
  check.bringIntoRange(data, std::string("multiple"), "data.multiple", kMultiple);
  engine::Value& tuning = game["game"];
  // The "data" fields are done by now, so leaving here skips only the tuning numbers.
  if (!tuning.isTable()) return;
  std::vector<engine::Value::Key> keys;
  for (const auto& [key, value] : tuning.entries()) keys.push_back(key);
  for (const auto& key : keys) check.bringIntoRange(tuning, key, "game." + engine::keyText(key), kTuning);
}

void fingureRecord(Record& fingure, engine::Log& log) {
  CheckedNumbers check(log, "Fingure.json");
  for (auto& [key, character] : fingure["player"].entries()) {
    if (!character.isTable()) continue;
    check.bringIntoRange(character, std::string("payMoney"), "player.payMoney", kCoins);
    // Equipment is an addend in PlayerType::ofCharacter, and the range lets it lower a value as
    // well as raise it.
    eachNumber(check, character.at("equipment"), "player.equipment", {-1e6, 1e6, false});
    // The cap keeps the factors in PlayerType::ofCharacter sensible: level 10 gives 1 + 0.1 * 10 =
    // 2 for a duration and 1 - 0.05 * 10 = 0.5 for the revive price, while level 30 would turn
    // that price factor into -0.5.
    eachNumber(check, character.at("skill"), "player.skill", {0, 10});
  }
  for (auto& [key, skill] : fingure["skill"].entries()) {
    if (skill.isTable()) eachNumber(check, skill.at("skill_money"), "skill.skill_money", kCoins);
  }
  fields(check, fingure["firstplayer"], kFirstPlayer, "firstplayer.");
}

void missionRecord(Record& miss, engine::Log& log) {
  CheckedNumbers check(log, "Mission.json");
  for (auto& [key, slot] : miss["missionNum"].entries()) {
    // Only a whole, representable number here: an id that names no mission is the mission
    // repair's to refill with a mission in no other slot.
    if (slot.isTable()) check.bringIntoRange(slot, std::string("chooseid"), "missionNum.chooseid", kCount);
  }
  for (auto& [key, mission] : miss["mission"].entries()) fields(check, mission, kMission, "mission.");
  for (auto& [key, coefficients] : miss["updateCoin"].entries()) {
    eachNumber(check, coefficients, "updateCoin", {-1e9, 1e9, false});
  }
  for (auto& [key, milestones] : miss["gemeCeneter"].entries()) {
    if (milestones.isTable()) eachNumber(check, milestones.at("num"), "gemeCeneter.num", kCount);
  }
}

}  // namespace

namespace {

/// The first table the shipped defaults hold, at any depth, that the saved one lacks or holds as
/// something else, by its path ("data", "player.3.skill"), or nothing.
std::optional<std::string> missingTable(const engine::Value& saved, const engine::Value& shipped,
                                        const std::string& path) {
  for (const auto& [key, value] : shipped.entries()) {
    // Only tables are compared. A missing plain value is no shape problem, and extra entries in
    // the saved record go unnoticed because the walk follows the shipped side.
    if (!value.isTable()) continue;
    const std::string name = (path.empty() ? "" : path + ".") + engine::keyText(key);
    const engine::Value& mine = saved.get(key);
    if (!mine.isTable()) return name + (mine.isNil() ? " is missing" : " is not a table");
    // The search goes down only when both sides hold a table, and it finishes one branch before
    // trying the next. If character 3 lacks its skills, the names build up to "player.3.skill is
    // missing".
    if (std::optional<std::string> deeper = missingTable(mine, value, name)) return deeper;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> recordShapeProblem(const Record& record, const engine::Value& shipped) {
  // The empty path marks the top level, so the first name gets no leading dot.
  if (std::optional<std::string> missing = missingTable(record.fields(), shipped, "")) return "its " + *missing;
  return std::nullopt;
}

void bringRecordsIntoRange(GameRecords& records, engine::Log& log) {
  gameRecord(records.game, log);
  missionRecord(records.Miss, log);
  fingureRecord(records.Fingure, log);
}

}  // namespace game
