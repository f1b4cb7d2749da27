/*
 * Reads the JSON level tables from disk into one LevelTables value, taking each file's text from
 * readResource and its contents from a parser. The name table comes first because the obstacle and
 * image parsers take it or its key maps, and the coin formations come before the obstacle table,
 * which needs them too. The first fault ends the load with a message and an empty value, as the
 * tables gather in a local that is handed over only at the end.
 */
#include "game/run/LevelTables.hpp"

#include <fstream>
#include <sstream>

#include "game/run/LevelTableParsers.hpp"

namespace game::run {
namespace {

// The whole file, or nothing and a message naming it.
std::optional<std::string> readResource(const std::filesystem::path& resources, const std::string& name,
                                        std::string* error) {
  std::ifstream in(resources / name, std::ios::binary);
  if (!in) {
    *error = name + ": cannot be read from the resource folder " + resources.string();
    return std::nullopt;
  }
  std::ostringstream text;
  // An empty file sets the fail bit on `text`, not the bad bit on `in`, so it comes back as an
  // empty string and is left to the parser.
  text << in.rdbuf();
  if (in.bad()) {
    *error = name + ": reading failed";
    return std::nullopt;
  }
  return text.str();
}

// The run picks from these families by number and must find each; the boss approach must
// hold the line that starts the fight.
std::string checkFamilies(const ObstacleTable& table) {
  // Both ends count, so this asks for 5 + 40 + 63 + 31 + 2 = 141 segments.
  const std::pair<int, int> families[] = {{0, 4}, {100, 139}, {200, 262}, {300, 330}, {500, 501}};
  for (auto [first, last] : families) {
    for (int n = first; n <= last; ++n) {
      if (!table.segment(n)) return "the segment " + ObstacleTable::key(n) + " is missing";
    }
  }
  // The pointer needs no test here: the loop above has already returned if segment 500 is missing.
  for (const ObstacleRow& row : table.segment(500)->rows) {
    if (row.type == "bossLine") return "";
  }
  return "the segment map_500 holds no \"bossLine\" row";
}

}  // namespace

Loaded<FormationTable> loadCoinFormations(const std::filesystem::path& resources) {
  Loaded<FormationTable> out;
  const std::string name = "Data/coinType.json";
  if (auto text = readResource(resources, name, &out.error)) {
    out.value = parseFormationTable(*text, name, &out.error);
  }
  return out;
}

Loaded<LevelTables> loadLevelTables(const std::filesystem::path& resources, double contentHeight) {
  Loaded<LevelTables> out;
  LevelTables tables;
  std::string* error = &out.error;

  const std::string dateName = "Data/Date.json";
  auto dateText = readResource(resources, dateName, error);
  if (!dateText) return out;
  auto names = parseNameTable(*dateText, dateName, error);
  if (!names) return out;
  tables.D = std::move(*names);

  auto formations = loadCoinFormations(resources);
  if (!formations) {
    // The formations were read into their own Loaded, so the message has to be carried over.
    out.error = formations.error;
    return out;
  }
  tables.coinType = std::move(*formations.value);

  const std::string collisionName = "Data/imgDateCollision.json";
  auto collisionText = readResource(resources, collisionName, error);
  if (!collisionText) return out;
  auto collision = parseObstacleTable(*collisionText, tables.D, tables.coinType, collisionName, error, &out.skipped);
  if (!collision) return out;
  if (std::string fault = checkFamilies(*collision); !fault.empty()) {
    out.error = collisionName + ": " + fault;
    return out;
  }
  tables.DateColl = std::move(*collision);

  // The entries point into the local `tables`, which therefore must not be moved from until the
  // loop is done.
  struct Stream {
    const char* file;
    const std::map<std::string, std::string>* keys;
    ImageTable* table;
  };
  const Stream streams[] = {
      {"Data/imgDateBg1.json", &tables.D.bg1, &tables.DateBg1},
      {"Data/imgDateBg2.json", &tables.D.bg2, &tables.DateBg2},
      {"Data/imgDateBg3.json", &tables.D.bg3, &tables.DateBg3},
      {"Data/imgDateProspect.json", &tables.D.prospect, &tables.DateProspect},
  };
  for (const Stream& stream : streams) {
    auto text = readResource(resources, stream.file, error);
    if (!text) return out;
    auto table = parseImageTable(*text, *stream.keys, contentHeight, stream.file, error, &out.skipped);
    if (!table) return out;
    *stream.table = std::move(*table);
  }

  out.value = std::move(tables);
  return out;
}

}  // namespace game::run
