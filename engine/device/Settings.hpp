#pragma once
// The service settings: ids, keys and addresses of the outside services, read from one JSON
// object file so that no key lives in code. Lookups go by dotted path ("Integrity.Game") and say
// exactly what is wrong when a field is missing or of another kind. Values are never logged or
// put in messages.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/FileSystem.hpp"
#include "engine/storage/Value.hpp"

namespace engine {

/// A missing or mistyped field: "settings FILE: field X must be text".
class SettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Settings {
 public:
  /// `Key`: a text that must not be empty (an id, a key or a signature of a service).
  enum class Kind { Text, Number, Boolean, Table, TextList, Key };
  struct Field {
    std::string path;
    Kind kind;
  };

  /// The resource path of the shipped settings.
  static constexpr const char* kResourcePath = "Config/ServiceParams.json";

  /// Reads and parses the file; on failure the reason names the file and the fault.
  static std::optional<Settings> load(FileSystem& files, const std::string& path, std::string* error = nullptr);
  /// Parses settings text; `source` names it in messages.
  static std::optional<Settings> parse(std::string_view text, std::string source, std::string* error = nullptr);

  Settings() : root_(Value::table()) {}

  /// The file the settings came from.
  const std::string& source() const { return source_; }
  const Value& root() const { return root_; }

  /// The value at a dotted path ("PubNub.publishKey"; list positions count from 1, as
  /// "NetTime.sources.1"), or nullptr when some part of it is missing.
  const Value* find(std::string_view path) const;
  bool has(std::string_view path) const { return find(path) != nullptr; }

  // Typed lookups; each throws SettingsError when the field is missing or of another kind.
  const std::string& text(std::string_view path) const;
  double number(std::string_view path) const;
  bool boolean(std::string_view path) const;
  const Value& table(std::string_view path) const;
  std::vector<std::string> textList(std::string_view path) const;

  /// One message per field that is missing or of another kind; empty when all are fine.
  std::vector<std::string> check(const std::vector<Field>& fields) const;
  /// One message per field of `reference` (at any depth) that these settings lack or hold with
  /// another kind, so a replacement file can be checked against the shipped one.
  std::vector<std::string> checkAgainst(const Settings& reference) const;

  static const char* kindName(Kind kind);

 private:
  Settings(Value root, std::string source) : root_(std::move(root)), source_(std::move(source)) {}
  const Value& require(std::string_view path, Kind kind) const;
  std::optional<std::string> fault(std::string_view path, Kind kind) const;

  Value root_;
  std::string source_;
};

}  // namespace engine
