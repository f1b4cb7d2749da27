#pragma once
// The localisation `language`: the current language's name and its table of on-screen texts, read
// from one text file per language in the resource folder ("languages/English.txt", "languages/Chinese.txt").
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/Value.hpp"

namespace engine {
class Engine;
class Log;
}  // namespace engine

namespace game {

/// Texts by key, as read from one language file.
using LanguageTexts = std::map<std::string, std::string>;

/// What reading one language file found, beside its texts.
struct LanguageFileReport {
  LanguageTexts texts;
  /// The file ended its lines with CR LF (the CRs are not part of the texts).
  bool crlf = false;
};

/// Parses a language file: a line gives an entry when it holds " = " with at least one character
/// before and one after; the key runs up to the last such " = " that still has a character after it,
/// the text is the rest, and each backslash-n in the text becomes a line break. Other lines are
/// ignored; a later line wins over an earlier one with the same key. Nothing is trimmed.
LanguageFileReport parseLanguageFile(std::string_view content);

/// The language file of a language name: Chinese has its own, every other name reads English.
std::string languageFilePath(std::string_view name);

class Localization {
 public:
  /// Reads a resource file by its path below the resource folder; nothing when it cannot be read.
  using ResourceReader = std::function<std::optional<std::string>(const std::string& path)>;

  Localization(ResourceReader readResource, engine::Log& log);
  /// Reads the engine's resource folder and logs to the engine's log (its services must have started).
  explicit Localization(engine::Engine& engine);

  /// Makes a text the current language and reads its file; anything else is refused with a log line.
  void set(const engine::Value& name);
  /// The current language's name ("Chinese" before the first `set`).
  const std::string& get() const { return name_; }
  /// Reads the current language's file into a fresh table (empty when the file is missing).
  void read();
  /// The table of texts of the current language.
  const LanguageTexts& value() const { return value_; }
  /// The text of a key, or nothing when the current language has none.
  const std::string* find(std::string_view key) const;
  /// The text of a key, or "" when the current language has none.
  const std::string& text(std::string_view key) const;

 private:
  ResourceReader readResource_;
  engine::Log& log_;
  std::string name_ = "Chinese";
  LanguageTexts value_;
};

}  // namespace game
