#pragma once
// The shape and the value ranges of the game's three records, checked once they are loaded: a
// record file that decodes but lacks its shape (a `data` that is not a table) is a damaged record,
// and every number a record holds is brought into its field's sane range, so that nothing a file
// says can overflow a conversion or turn a gain into a loss.
#include <optional>
#include <string>

namespace engine {
class Log;
}

namespace game {

class Record;
struct GameRecords;

/// Why a loaded record does not have its shape (a field that must be a table is something else),
/// or nothing. The record is known by its id ("Game", "Mission", "Fingure").
std::optional<std::string> recordShapeProblem(const Record& record);

/// Brings every number of the three records into range in place; each field is logged once.
void bringRecordsIntoRange(GameRecords& records, engine::Log& log);

}  // namespace game
