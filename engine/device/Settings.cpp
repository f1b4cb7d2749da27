/*
 * Turns a JSON object into a value tree and answers typed lookups by dotted path. The typed
 * getters go through one gate that tests presence and kind and throws, while the check methods
 * collect the same messages without throwing. Checking against a reference flattens its tree into
 * a field list and runs the ordinary check on that. Messages carry the source, the path and the
 * expected kind, but not the value found.
 */
#include "engine/device/Settings.hpp"

#include "engine/storage/ValueJson.hpp"

namespace engine {
namespace {

// An empty table does not count, so kindOf calls it a Table, and a reference with an empty list
// asks only for some table.
bool isTextList(const Value& value) {
  if (!value.isTable() || value.size() == 0 || value.length() != value.size()) return false;
  for (const Value& item : value.items()) {
    if (!item.isText()) return false;
  }
  return true;
}

// Kinds overlap here: a text list also passes as Table, and a text that is not empty passes as
// both Text and Key.
bool hasKind(const Value& value, Settings::Kind kind) {
  switch (kind) {
    case Settings::Kind::Text: return value.isText();
    case Settings::Kind::Number: return value.isNumber();
    case Settings::Kind::Boolean: return value.isBool();
    case Settings::Kind::Table: return value.isTable();
    case Settings::Kind::TextList: return isTextList(value);
    case Settings::Kind::Key: return value.isText() && !value.asText().empty();
  }
  return false;
}

// Picks the kind that a reference value demands of a replacement. TextList is tested before Table
// because a text list is a table too. Key is not returned, so a replacement may leave a text
// empty. Text is the fallback for whatever remains; collectFields skips nil before calling.
Settings::Kind kindOf(const Value& value) {
  if (value.isNumber()) return Settings::Kind::Number;
  if (value.isBool()) return Settings::Kind::Boolean;
  if (isTextList(value)) return Settings::Kind::TextList;
  if (value.isTable()) return Settings::Kind::Table;
  return Settings::Kind::Text;
}

// Lists a table before its own fields: {"A": {"b": 1}} gives "A" as Table, then "A.b" as Number. A
// text list is one field and is not entered, so a replacement list may have another length.
void collectFields(const Value& table, const std::string& prefix, std::vector<Settings::Field>* out) {
  for (const auto& [key, value] : table.entries()) {
    if (value.isNil()) continue;
    std::string path = prefix.empty() ? keyText(key) : prefix + "." + keyText(key);
    Settings::Kind kind = kindOf(value);
    out->push_back({path, kind});
    if (kind == Settings::Kind::Table) collectFields(value, path, out);
  }
}

}  // namespace

const char* Settings::kindName(Kind kind) {
  switch (kind) {
    case Kind::Text: return "text";
    case Kind::Number: return "a number";
    case Kind::Boolean: return "true or false";
    case Kind::Table: return "an object";
    case Kind::TextList: return "a list of texts";
    case Kind::Key: return "a text that is not empty";
  }
  return "";
}

std::optional<Settings> Settings::load(FileSystem& files, const std::string& path, std::string* error) {
  std::string why;
  auto text = files.read(path, &why);
  if (!text) {
    if (error) *error = "settings " + path + ": cannot be read (" + why + ")";
    return std::nullopt;
  }
  return parse(*text, path, error);
}

std::optional<Settings> Settings::parse(std::string_view text, std::string source, std::string* error) {
  std::string why;
  JsonPlace where;
  auto root = fromJson(text, JsonKeys::Plain, &why, &where);
  if (!root) {
    // The parser's own words quote the text near the fault, which may be a key: only the place.
    if (error) {
      *error = "settings " + source + ": malformed JSON at line " + std::to_string(where.line) + ", column " +
               std::to_string(where.column);
    }
    return std::nullopt;
  }
  // The text parsed, so its first character tells an object from an array or a scalar.
  text = withoutByteOrderMark(text);
  // These four characters are all the whitespace JSON allows, so the search stops at the root
  // value. A byte order mark left in place would be taken for its first character.
  size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos || text[first] != '{') {
    if (error) *error = "settings " + source + ": must be a JSON object";
    return std::nullopt;
  }
  return Settings(std::move(*root), std::move(source));
}

// Follows one part per turn: "NetTime.sources.1" steps into "NetTime", then "sources", then
// position 1. An empty path gives the root. The pointer leads into this object's own tree, so it
// must not outlive the settings.
const Value* Settings::find(std::string_view path) const {
  const Value* at = &root_;
  while (!path.empty()) {
    size_t dot = path.find('.');
    std::string_view part = path.substr(0, dot);
    if (!at->isTable()) return nullptr;
    double index = 0;
    // The part is tried as a text key first, so an object key "1" wins over list position 1.
    if (at->has(part)) {
      at = &at->get(part);
    } else if (readsAsNumber(part, &index) && at->has(Value::Key(index))) {
      at = &at->get(Value::Key(index));  // a position in a list ("NetTime.sources.1")
    } else {
      return nullptr;
    }
    path = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
  }
  return at;
}

std::optional<std::string> Settings::fault(std::string_view path, Kind kind) const {
  const Value* value = find(path);
  std::string where = "settings " + source_ + ": field " + std::string(path);
  if (!value) return where + " is missing";
  if (!hasKind(*value, kind)) return where + " must be " + kindName(kind);
  return std::nullopt;
}

// The second find cannot give null, because fault has just found a value of the right kind at this
// path.
const Value& Settings::require(std::string_view path, Kind kind) const {
  if (auto message = fault(path, kind)) throw SettingsError(*message);
  return *find(path);
}

const std::string& Settings::text(std::string_view path) const { return require(path, Kind::Text).asText(); }
double Settings::number(std::string_view path) const { return require(path, Kind::Number).asNumber(); }
bool Settings::boolean(std::string_view path) const { return require(path, Kind::Boolean).asBool(); }
const Value& Settings::table(std::string_view path) const { return require(path, Kind::Table); }

std::vector<std::string> Settings::textList(std::string_view path) const {
  const Value& list = require(path, Kind::TextList);
  std::vector<std::string> out;
  for (const Value& item : list.items()) out.push_back(item.asText());
  return out;
}

std::vector<std::string> Settings::check(const std::vector<Field>& fields) const {
  std::vector<std::string> faults;
  for (const auto& field : fields) {
    if (auto message = fault(field.path, field.kind)) faults.push_back(*message);
  }
  return faults;
}

// Extra fields in these settings go unreported. A missing object is reported along with everything
// listed beneath it: an absent table with two plain fields gives three messages.
std::vector<std::string> Settings::checkAgainst(const Settings& reference) const {
  std::vector<Field> fields;
  collectFields(reference.root_, "", &fields);
  return check(fields);
}

}  // namespace engine
