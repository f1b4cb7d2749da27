/*
 * Turns the JSON text of the level files into typed tables and checks every field on the way. Each
 * public parser runs its body inside guarded, where the small require and read helpers report a
 * fault by throwing DataFault; guarded turns that into a message and an empty result. Rows of
 * image and obstacle segments have an inner boundary, skipFaultyRow, so a bad row costs just
 * itself. The name table and the formations must be parsed before the obstacles, whose rows are
 * checked against both.
 */
#include "game/run/LevelTableParsers.hpp"

#include <charconv>
#include <cmath>
#include <set>
#include <stdexcept>
#include <vector>

#include "engine/storage/ValueJson.hpp"

namespace game::run {
namespace {

using engine::Value;

// Thrown inside a reader, turned into the caller's message at the reader's boundary.
struct DataFault : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// An empty `where` stands for the file as a whole and adds no prefix. Being noreturn, it lets
// callers such as readOption end without a return value.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
  throw DataFault(where.empty() ? what : where + ": " + what);
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

Value decode(std::string_view json) {
  std::string reason;
  auto value = engine::fromJson(json, engine::JsonKeys::Plain, &reason);
  if (!value) fail("", reason);
  return std::move(*value);
}

// Callers rely on this check when they take a key with std::get<std::string>: a numeric key would
// throw std::bad_variant_access there, which guarded does not catch. Entries holding nil are
// ignored, so callers skip them too.
const Value& requireObject(const Value& value, const std::string& where) {
  if (!value.isTable()) fail(where, "expected an object");
  for (const auto& [key, item] : value.entries()) {
    if (!item.isNil() && !std::holds_alternative<std::string>(key)) fail(where, "expected an object");
  }
  return value;
}

// The items of a JSON array, in order. An empty table counts as an empty array.
std::vector<const Value*> requireList(const Value& value, const std::string& where) {
  // The two counts differ when the table holds keys outside its run 1 to n, such as text keys.
  if (!value.isTable() || value.length() != value.size()) fail(where, "expected a list");
  std::vector<const Value*> items;
  // Items are numbered from 1. The pointers lead into `value`, which must outlive the returned
  // vector; the parsers keep `root` alive for this.
  for (std::size_t i = 1; i <= value.length(); ++i) items.push_back(&value.get(static_cast<int>(i)));
  return items;
}

double requireNumber(const Value& value, const std::string& where, const char* what) {
  // A missing field arrives as nil and fails here too, so required numbers need no separate test
  // for presence.
  if (!value.isNumber() || !std::isfinite(value.asNumber())) {
    fail(where, std::string(what) + " must be a number");
  }
  return value.asNumber();
}

const std::string& requireText(const Value& value, const std::string& where, const char* what) {
  if (!value.isText()) fail(where, std::string(what) + " must be a text");
  return value.asText();
}

// Refuses keys the format does not know, so a misspelt field is not silently ignored.
void allowOnly(const Value& object, std::initializer_list<std::string_view> known, const std::string& where) {
  // The object must have passed requireObject first, because the keys are read as text without a
  // test.
  for (const auto& [key, item] : object.entries()) {
    if (item.isNil()) continue;
    const std::string& name = std::get<std::string>(key);
    bool found = false;
    for (std::string_view k : known) found = found || k == name;
    if (!found) fail(where, "unknown field " + quoted(name));
  }
}

std::map<std::string, std::string> readTextMap(const Value& value, const std::string& where) {
  std::map<std::string, std::string> out;
  for (const auto& [key, item] : requireObject(value, where).entries()) {
    if (item.isNil()) continue;
    const std::string& name = std::get<std::string>(key);
    out[name] = requireText(item, where + ", " + quoted(name), "the value");
  }
  return out;
}

Offset readPair(const Value& value, const std::string& where, const char* what) {
  std::vector<const Value*> items;
  // The list test is repeated here so that a value of the wrong shape gets the message about pairs
  // instead of "expected a list". `items` then stays empty, and the size test below stops before
  // any item is read.
  if (value.isTable() && value.length() == value.size()) items = requireList(value, where);
  if (items.size() != 2 || !items[0]->isNumber() || !items[1]->isNumber() || !std::isfinite(items[0]->asNumber()) ||
      !std::isfinite(items[1]->asNumber())) {
    fail(where, std::string(what) + " must be a pair [dx, dy]");
  }
  return {items[0]->asNumber(), items[1]->asNumber()};
}

double readJourney(const Value& segment, const std::string& where) {
  double journey = requireNumber(segment.get("journey"), where, "journey");
  // The next segment starts this far on, so zero would lay it over this one and a negative value
  // would put it further back.
  if (journey <= 0) fail(where, "journey must be positive");
  return journey;
}

template <class Parse>
auto guarded(const std::string& source, std::string* error, Parse parse) -> decltype(parse()) {
  // Only DataFault becomes a message; other exceptions pass through. `parse` has to return an
  // optional, since a fault yields nullopt.
  try {
    return parse();
  } catch (const DataFault& fault) {
    if (error) *error = source + ": " + fault.what();
    return std::nullopt;
  }
}

// ---- obstacle rows ----

RowOption readOption(const Value& value, const std::string& where) {
  // An absent option stays distinct from the number 0, which counts as an option in hasOption.
  if (value.isNil()) return std::monostate{};
  if (value.isNumber()) return requireNumber(value, where, "the option");
  if (value.isText()) return value.asText();
  if (value.isTable()) return readPair(value, where, "the option");
  // Reached by the remaining types, such as a boolean.
  fail(where, "the option must be a number, a text or a pair");
}

// False for an option that is not a number, so callers refuse texts and pairs with the same test.
// Exact comparison works because the allowed values are small whole numbers.
bool isNumberIn(const ObstacleRow& row, std::initializer_list<double> allowed) {
  const double* n = row.number();
  if (!n) return false;
  for (double a : allowed) {
    if (*n == a) return true;
  }
  return false;
}

// The fourth field each kind needs or allows.
void checkOption(const ObstacleRow& row, const std::string& where) {
  // The row's type must already be the one looked up through `D`, not the editor name. Kinds
  // without a branch of their own, and formations, fall to the last one and take no option.
  const std::string& type = row.type;
  auto refuse = [&](const char* rule) { fail(where, quoted(type) + " " + rule); };
  if (type == "mine") {
    // Accepts no option, 3, 4 or a pair such as [0, 40]; 5 or a text is refused.
    if (row.hasOption() && !row.pair() && !isNumberIn(row, {3, 4})) {
      refuse("takes no option, 3, 4 or a pair [dx, dy]");
    }
  } else if (type == "bigfish") {
    if (!row.pair()) refuse("needs its path, a pair [dx, dy]");
  } else if (type == "horizontalsensor" || type == "verticalsensor") {
    // The size is required: a missing option gives a null pointer and is refused like a wrong
    // word.
    const std::string* size = row.text();
    if (!size || (*size != "small" && *size != "mid" && *size != "big")) {
      refuse("needs its size, \"small\", \"mid\" or \"big\"");
    }
  } else if (type == "propeller1" || type == "propeller2") {
    if (row.hasOption() && !row.number()) refuse("takes a spin factor, a number");
  } else if (type == "land") {
    if (row.hasOption() && !row.text()) refuse("takes a text (\"top\" for a hanging tower)");
  } else if (type.starts_with("wall") && isRowKind(type)) {
    // The isRowKind test in the condition keeps a formation whose name merely starts with "wall"
    // out of this branch.
    if (row.hasOption() && !isNumberIn(row, {1, 2, 12})) refuse("takes a flip of 1, 2 or 12");
  } else if (row.hasOption()) {
    refuse("takes no option");
  }
}

ObstacleRow readRow(const Value& value, const NameTable& names, const FormationTable& formations,
                    const std::string& where) {
  // requireList would not do here: a row may leave its fourth field null and still have a fifth,
  // as in ["p", 900, 320, null, true], which leaves a gap. The keys are therefore checked one by
  // one to be whole numbers from 1 to 5.
  if (!value.isTable()) fail(where, "a row must be a list");
  for (const auto& [key, item] : value.entries()) {
    const double* index = std::get_if<double>(&key);
    if (!item.isNil() && (!index || *index < 1 || *index > 5 || *index != std::floor(*index))) {
      fail(where, "a row is a list of three to five fields");
    }
  }
  for (int field = 1; field <= 3; ++field) {
    if (value.get(field).isNil()) fail(where, "a row needs its type, x and y");
  }

  ObstacleRow row;
  const std::string& editorName = requireText(value.get(1), where, "the row type");
  // Two lookups: the editor name must be in `D.collision`, and the type it leads to must be a kind
  // or a formation. A kind's own name is not accepted unless the map lists it.
  auto named = names.collision.find(editorName);
  if (named == names.collision.end()) fail(where, "unknown editor name " + quoted(editorName));
  row.type = named->second;
  if (!isRowKind(row.type) && !formations.contains(row.type)) {
    fail(where, "row type " + quoted(row.type) + " is neither a kind nor a formation");
  }

  row.x = requireNumber(value.get(2), where, "x");
  const Value& y = value.get(3);
  if (y.isText() && y.asText() == "random") {
    if (row.type != "randomProp") fail(where, "only a \"randomProp\" row may have the height \"random\"");
    // `y` keeps its default 0 here and must not be read as a height.
    row.randomY = true;
  } else {
    row.y = requireNumber(y, where, "y");
  }

  row.option = readOption(value.get(4), where);
  // Needs `row.type` and `row.option`, so it follows both.
  checkOption(row, where);
  const Value& fifth = value.get(5);
  if (!fifth.isNil() && row.type != "propeller1") fail(where, "only a \"propeller1\" row has a fifth field");
  row.barrier = fifth.truthy();
  return row;
}

// A faulty row makes nothing: it is left out and noted, and the rest of the table stands.
template <typename Read>
void skipFaultyRow(const std::string& source, std::vector<std::string>* skipped, Read read) {
  // This catch lies inside guarded's, so a row's fault stops here and the table is still returned.
  // `read` must add its row as its last step; otherwise a half-read row would remain in the
  // segment.
  try {
    read();
  } catch (const DataFault& fault) {
    if (skipped) skipped->push_back(source + ": " + fault.what());
  }
}

int segmentNumber(const std::string& key, const std::string& where) {
  constexpr std::string_view prefix = "map_";
  // -1 marks every failure: a wrong prefix, no digits, trailing characters, overflow or a negative
  // number.
  int number = -1;
  if (key.starts_with(prefix)) {
    const char* begin = key.data() + prefix.size();
    const char* end = key.data() + key.size();
    auto [stop, error] = std::from_chars(begin, end, number);
    if (error != std::errc() || stop != end || number < 0) number = -1;
  }
  // Writing the number back must give the same key: "map_07" reads as 7, but key(7) is "map_7", so
  // it is refused. ObstacleTable::segment applies the same rule when it looks up a key.
  if (number < 0 || ObstacleTable::key(number) != key) {
    fail(where, "segment key " + quoted(key) + " is not \"map_\" followed by a number");
  }
  return number;
}

}  // namespace

std::optional<NameTable> parseNameTable(std::string_view json, const std::string& source, std::string* error) {
  return guarded(source, error, [&]() -> std::optional<NameTable> {
    Value root = decode(json);
    requireObject(root, "");
    allowOnly(root, {"collision", "bg1", "bg2", "bg3", "prospect"}, "");
    NameTable names;
    // Pairs each JSON name with the member it fills. A new map must also be added to the allowOnly
    // list above, or its field is refused as unknown.
    std::pair<const char*, std::map<std::string, std::string>*> maps[] = {{"collision", &names.collision},
                                                                          {"bg1", &names.bg1},
                                                                          {"bg2", &names.bg2},
                                                                          {"bg3", &names.bg3},
                                                                          {"prospect", &names.prospect}};
    for (auto& [name, target] : maps) {
      // All five maps must be present, though an empty one is accepted.
      if (root.get(name).isNil()) fail("", std::string("the map ") + quoted(name) + " is missing");
      *target = readTextMap(root.get(name), name);
    }
    return names;
  });
}

std::optional<FormationTable> parseFormationTable(std::string_view json, const std::string& source,
                                                  std::string* error) {
  return guarded(source, error, [&]() -> std::optional<FormationTable> {
    Value root = decode(json);
    FormationTable formations;
    for (const auto& [key, item] : requireObject(root, "").entries()) {
      if (item.isNil()) continue;
      const std::string& name = std::get<std::string>(key);
      // The entry exists before its coins are read. That does no harm, as a fault in any coin
      // throws away the whole result.
      std::vector<Offset>& coins = formations[name];
      std::size_t index = 0;
      for (const Value* offset : requireList(item, name)) {
        ++index;
        coins.push_back(readPair(*offset, name + ", coin " + std::to_string(index), "an offset"));
      }
      if (coins.empty()) fail(name, "a formation needs at least one coin");
    }
    return formations;
  });
}

std::optional<ImageTable> parseImageTable(std::string_view json, const std::map<std::string, std::string>& keys,
                                          double contentHeight, const std::string& source, std::string* error,
                                          std::vector<std::string>* skipped) {
  return guarded(source, error, [&]() -> std::optional<ImageTable> {
    Value root = decode(json);
    requireObject(root, "");
    allowOnly(root, {"heightShift", "segments"}, "");
    double shift = requireNumber(root.get("heightShift"), "", "heightShift");
    // Zero at a content height of 640. At 720 with a heightShift of 0.5 it is 0.5 × 80 = 40, so a
    // row with y 600 ends at 640.
    double lift = shift * (contentHeight - 640);
    ImageTable table;
    int number = 0;
    for (const Value* item : requireList(root.get("segments"), "segments")) {
      // Counted from 1, so the number in a message is the one ImageTable::segment takes.
      std::string where = "segment " + std::to_string(++number);
      requireObject(*item, where);
      allowOnly(*item, {"journey", "rows"}, where);
      ImageSegment segment;
      segment.journey = readJourney(*item, where);
      int rowNumber = 0;
      for (const Value* rowValue : requireList(item->get("rows"), where + ", rows")) {
        // The number goes up for skipped rows as well, so messages give the row's place in the
        // file.
        std::string at = where + ", row " + std::to_string(++rowNumber);
        skipFaultyRow(source, skipped, [&] {
          std::vector<const Value*> fields = requireList(*rowValue, at);
          if (fields.size() != 3) fail(at, "an image row is [key, x, y]");
          const std::string& key = requireText(*fields[0], at, "the key");
          auto frame = keys.find(key);
          if (frame == keys.end()) fail(at, "unknown image key " + quoted(key));
          // Both numbers are checked while the row is being built, so a bad x or y throws before
          // anything is added.
          segment.rows.push_back(
              {frame->second, requireNumber(*fields[1], at, "x"), requireNumber(*fields[2], at, "y") + lift});
        });
      }
      // A segment whose rows were all skipped is still added: dropping it would renumber the
      // segments after it and lose its journey.
      table.segments.push_back(std::move(segment));
    }
    if (table.segments.empty()) fail("segments", "a stream needs at least one segment");
    return table;
  });
}

std::optional<ObstacleTable> parseObstacleTable(std::string_view json, const NameTable& names,
                                                const FormationTable& formations, const std::string& source,
                                                std::string* error, std::vector<std::string>* skipped) {
  return guarded(source, error, [&]() -> std::optional<ObstacleTable> {
    Value root = decode(json);
    ObstacleTable table;
    for (const auto& [key, item] : requireObject(root, "").entries()) {
      if (item.isNil()) continue;
      const std::string& name = std::get<std::string>(key);
      int number = segmentNumber(name, name);
      requireObject(item, name);
      // Faults in the key, the journey or the shape of the segment lie outside skipFaultyRow and
      // refuse the whole table.
      allowOnly(item, {"journey", "rows"}, name);
      ObstacleSegment segment;
      segment.journey = readJourney(item, name);
      int rowNumber = 0;
      for (const Value* row : requireList(item.get("rows"), name + ", rows")) {
        std::string at = name + ", row " + std::to_string(++rowNumber);
        skipFaultyRow(source, skipped, [&] { segment.rows.push_back(readRow(*row, names, formations, at)); });
      }
      // Two different keys cannot meet at one number, because segmentNumber accepts a single
      // spelling for each.
      table.segments[number] = std::move(segment);
    }
    // Unlike an image stream, a table without segments is accepted.
    return table;
  });
}

}  // namespace game::run
