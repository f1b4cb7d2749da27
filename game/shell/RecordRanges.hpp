#pragma once
// The shape and the value ranges of the game's three records, checked once they are loaded: a
// record file that decodes but lacks its shape (a table its shipped defaults have, such as `data`,
// missing or something else) is a damaged record,
// and every number a record holds is brought into its field's sane range, so that nothing a file
// says can overflow a conversion or turn a gain into a loss.
#include <optional>
#include <string>

namespace engine {
class Log;
class Value;
}  // namespace engine

namespace game {

class Record;
struct GameRecords;

/// Why a loaded record does not have the shape of its shipped defaults (a table they hold, at any
/// depth, is missing or something else), or nothing.
std::optional<std::string> recordShapeProblem(const Record& record, const engine::Value& shipped);

/// Brings every number of the three records into range in place; each field is logged once.
void bringRecordsIntoRange(GameRecords& records, engine::Log& log);

}  // namespace game
