#include "game/shell/StashlingKeys.hpp"

#include <cmath>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/storage/ValueJson.hpp"

namespace game {
namespace {

constexpr std::string_view kReservedField = "__reserved__";

bool needsMark(const std::string& textKey) {
  return (!textKey.empty() && textKey.front() == '#') || engine::readsAsNumber(textKey);
}

void copyForFile(const engine::Value& from, engine::Value& to, const std::string& path, engine::Log& log) {
  for (const auto& [key, value] : from.entries()) {
    if (value.isNil()) continue;
    const auto* text = std::get_if<std::string>(&key);
    if (text && *text == kReservedField) continue;
    const engine::Value name = keyAsValue(key);
    const std::string keyPath = path + bracketed(name);
    if (auto problem = nameProblem(name)) {
      log.line("Ingore: The key " + *problem + " [key: " + keyPath + "] [value: " + engine::logSafe(value.toString()) +
               "]");
      continue;
    }
    if (value.isOpaque()) {
      log.line("Ingore: The value can not be a function or userdata! [key: " + keyPath +
               "] [value: " + value.toString() + "]");
      continue;
    }
    engine::Value::Key fileKey = key;
    if (text && needsMark(*text)) fileKey = "#" + *text;
    if (value.isTable()) {
      engine::Value nested = engine::Value::table();
      copyForFile(value, nested, keyPath, log);
      to.set(fileKey, std::move(nested));
    } else {
      to.set(fileKey, value);
    }
  }
}

// True when the file form differs from the fields themselves: a key to mark or to leave out, or a
// value that is not data. Most saves find nothing, and then the fields are written as they are.
bool needsFileCopy(const engine::Value& table) {
  for (const auto& [key, value] : table.entries()) {
    if (value.isNil()) continue;
    if (value.isOpaque()) return true;
    if (const auto* text = std::get_if<std::string>(&key)) {
      if (text->empty() || *text == kReservedField || needsMark(*text)) return true;
    } else if (!(std::get<double>(key) > 0)) {
      return true;
    }
    if (value.isTable() && needsFileCopy(value)) return true;
  }
  return false;
}

}  // namespace

std::optional<std::string> nameProblem(const engine::Value& name) {
  if (name.isText()) {
    if (name.asText().empty()) return std::string("can not be an empty string!");
    return std::nullopt;
  }
  if (name.isNumber()) {
    if (!(name.asNumber() > 0)) return std::string("can not be a non-positive number!");
    return std::nullopt;
  }
  return std::string("must be a string(non-empty&non-numerical) or a number(positive)!");
}

std::string bracketed(const engine::Value& name) {
  if (name.isText()) return "[\"" + name.asText() + "\"]";
  return "[" + name.toString() + "]";
}

engine::Value keyAsValue(const engine::Value::Key& key) {
  if (const auto* n = std::get_if<double>(&key)) return engine::Value(*n);
  return engine::Value(std::get<std::string>(key));
}

void checkName(const engine::Value& name) {
  if (auto problem = nameProblem(name)) {
    throw StashlingError("ERROR: The name " + *problem + " [name: " + bracketed(name) + "]");
  }
}

engine::Value fileForm(const engine::Value& fields, engine::Log& log) {
  engine::Value out = engine::Value::table();
  copyForFile(fields, out, "", log);
  return out;
}

std::string fileText(const engine::Value& fields, engine::Log& log) {
  // The marks are already in the keys, so the writer must not add its own. A record file is an
  // object even when the record's keys are 1..n, or it would not read back.
  const engine::JsonWriteOptions options{engine::JsonKeys::Plain, -1, true};
  if (!needsFileCopy(fields)) return engine::toJson(fields, options);
  return engine::toJson(fileForm(fields, log), options);
}

std::optional<engine::Value> decodeRecordText(std::string_view text, std::string* error) {
  size_t first = text.find_first_not_of(" \t\r\n");
  if (first != std::string_view::npos && text[first] != '{') {
    // Either not JSON at all or a JSON value that is not an object; say which.
    std::string reason;
    if (engine::fromJson(text, engine::JsonKeys::Typed, &reason)) {
      if (error) *error = "not a JSON object";
    } else if (error) {
      *error = reason;
    }
    return std::nullopt;
  }
  return engine::fromJson(text, engine::JsonKeys::Typed, error);
}

void blankLeaves(engine::Value& table) {
  std::vector<engine::Value::Key> removed;
  for (auto& [key, value] : table.entries()) {
    if (value.isTable())
      blankLeaves(value);
    else if (value.isText())
      value = "";
    else if (value.isNumber())
      value = 0;
    else
      removed.push_back(key);
  }
  for (const auto& key : removed) table.erase(key);
}

}  // namespace game
