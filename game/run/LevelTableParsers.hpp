#pragma once
// Readers of the level data files. Each takes the file's JSON text and a source name used in
// messages ("Data/imgDateCollision.json"); it returns the table, or nothing and a message that
// names the file and the place of the first fault ("Data/imgDateCollision.json: map_203, row 4:
// unknown editor name \"mnie\"").
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/run/LevelData.hpp"

namespace game::run {

/// `D` (module `Data/Date`): the five maps, text to text.
std::optional<NameTable> parseNameTable(std::string_view json, const std::string& source, std::string* error);

/// `Data/coinType`: formation name to a non-empty list of [dx, dy] pairs.
std::optional<FormationTable> parseFormationTable(std::string_view json, const std::string& source, std::string* error);

// The two segment readers leave out a faulty row (it makes nothing) and add its message to
// `skipped`; only a fault of the file or of a segment as a whole refuses the table.

/// A background or foreground table: {"heightShift": f, "segments": [{"journey": j, "rows":
/// [[key, x, y], ...]}, ...]}. Keys are looked up in `keys` (one image map of `D`); each row's y
/// becomes y + f x (contentHeight - 640), so rows can follow a taller screen's edges.
std::optional<ImageTable> parseImageTable(std::string_view json, const std::map<std::string, std::string>& keys,
                                          double contentHeight, const std::string& source, std::string* error,
                                          std::vector<std::string>* skipped = nullptr);

/// `DateColl`: {"map_N": {"journey": j, "rows": [[editorName, x, y, option, barrier], ...]}}.
/// Editor names go through `D.collision`; every row must keep the invariants of the tables
/// (a known kind or formation, "random" only as a "randomProp" height, the options each kind
/// needs or allows); a row that breaks one is skipped.
std::optional<ObstacleTable> parseObstacleTable(std::string_view json, const NameTable& names,
                                                const FormationTable& formations, const std::string& source,
                                                std::string* error, std::vector<std::string>* skipped = nullptr);

}  // namespace game::run
