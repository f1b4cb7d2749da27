#pragma once
// `Data/db`, the record set-up: creates the game's three records, fills each one from its shipped
// defaults ("Data/Game.json", "Data/Mission.json", "Data/Fingure.json") until it has been filled
// once, adds the two late characters, and loads the level tables.
#include <functional>
#include <stdexcept>

#include "engine/storage/Value.hpp"
#include "game/shell/Stashling.hpp"

namespace game {

/// The records the game knows by name.
struct GameRecords {
  /// `game`, id "Game": progress and settings (`data`), run tuning (`game`), `language`.
  Record& game;
  /// `Miss`, id "Mission": the eleven missions, the three active slots, renewal coefficients, milestones.
  Record& Miss;
  /// `Fingure`, id "Fingure": the ten characters, the nine skills and the base values.
  Record& Fingure;
};

/// The set-up's steps that belong to the run: the level name table `D`, then the level tables and
/// the pick-up module. Either may be left empty (a loader that reads `D` with the other tables
/// needs only the second).
struct RecordSetUpSteps {
  std::function<void()> loadLevelNames;
  std::function<void()> loadLevelTables;
};

/// A shipped default record that cannot be read or decoded: the game cannot start without it.
class ShippedRecordsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Runs the set-up, in order: the integrity test off, `D`, the three records (each created, its
/// content digest switched on, and on first use filled from its shipped file, marked with `tag`
/// and saved), characters 9 and 10 when missing, then the level tables. A saved record marked with
/// `tag` that lacks a table of its shipped defaults is kept aside as a damaged one and starts again
/// from them. Throws ShippedRecordsError, naming the file, when a shipped default cannot be read.
GameRecords setUpRecords(Stashling& stashling, const RecordSetUpSteps& steps = {});

/// Character 9 or 10 as the set-up adds it to a record that lacks it.
engine::Value lateCharacter(int number);

}  // namespace game
