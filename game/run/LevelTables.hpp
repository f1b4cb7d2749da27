#pragma once
// Loading the level tables from the resource folder, once at start-up:
//   Data/Date.json                `D`, the name table (read first: the others use its names)
//   Data/coinType.json            the coin formations
//   Data/imgDateCollision.json    `DateColl`
//   Data/imgDateBg1.json ... imgDateBg3.json, Data/imgDateProspect.json
//                                 `DateBg1`, `DateBg2`, `DateBg3`, `DateProspect`
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/run/LevelData.hpp"

namespace game::run {

/// A loaded table, or the reason it could not be loaded (file name and place of the fault).
template <class T>
struct Loaded {
  std::optional<T> value;
  std::string error;
  /// Rows left out because they were faulty, one message each (file, segment and row).
  std::vector<std::string> skipped;

  explicit operator bool() const { return value.has_value(); }
};

/// Reads every level table from `resources` (the resource folder). `contentHeight` is the
/// content area's height (`_H`): `DateBg1` hangs from the top and stands on the bottom of a
/// taller screen, `DateBg3` stands on its bottom edge. `DateColl` must hold every segment the
/// run picks (0 to 4, 100 to 139, 200 to 262, 300 to 330, 500 and 501) and its segment 500 a
/// "bossLine". A faulty row is left out (see `skipped`); any other fault loads nothing, and the
/// error says which file failed and why.
Loaded<LevelTables> loadLevelTables(const std::filesystem::path& resources, double contentHeight);

/// Reads only the coin formations (`Data/coinType`), as the body factory does.
Loaded<FormationTable> loadCoinFormations(const std::filesystem::path& resources);

}  // namespace game::run
