/*
 * Loads a language's texts from its file and looks them up by key. set stores the name and calls
 * read, which picks the path, fetches the content through the injected reader, parses it and
 * replaces the table. Until the first set or read the table is empty, although a name is already
 * in place.
 */
#include "game/shell/Localization.hpp"

#include "engine/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/storage/ValueJson.hpp"

namespace game {
namespace {

constexpr std::string_view kSeparator = " = ";

// Turns the two characters backslash and n into one line break. Other backslashes stay, including
// one at the end of the text.
std::string withLineBreaks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

// The separator that splits a line: the last one with text after it, provided a key stands before it.
std::optional<size_t> splitPoint(std::string_view line) {
  // The shortest entry has five characters, such as "a = b"; this check also keeps the unsigned
  // subtraction below from wrapping.
  if (line.size() < kSeparator.size() + 2) return std::nullopt;
  // The search starts at the last position that leaves a character after the separator. "a = b =
  // c" splits into "a = b" and "c", but "a = b = " splits into "a" and "b = ".
  size_t at = line.rfind(kSeparator, line.size() - kSeparator.size() - 1);
  if (at == std::string_view::npos || at == 0) return std::nullopt;
  return at;
}

}  // namespace

LanguageFileReport parseLanguageFile(std::string_view content) {
  LanguageFileReport report;
  content = engine::withoutByteOrderMark(content);
  while (!content.empty()) {
    size_t end = content.find('\n');
    std::string_view line = content.substr(0, end);
    // A last line without a line feed is still parsed; the empty rest then ends the loop.
    content = end == std::string_view::npos ? std::string_view() : content.substr(end + 1);
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
      // One such line is enough to set the flag for the whole file.
      report.crlf = true;
    }
    if (auto at = splitPoint(line)) {
      report.texts[std::string(line.substr(0, *at))] = withLineBreaks(line.substr(*at + kSeparator.size()));
    }
  }
  return report;
}

std::string languageFilePath(std::string_view name) {
  return name == "Chinese" ? "languages/Chinese.txt" : "languages/English.txt";
}

Localization::Localization(ResourceReader readResource, engine::Log& log)
    : readResource_(std::move(readResource)), log_(log) {}

// The reader keeps a reference to the engine and fetches its services at each read, so the engine
// must outlive this object.
Localization::Localization(engine::Engine& engine)
    : Localization(
          [&engine](const std::string& path) {
            engine::Services& services = engine.services();
            return services.files().read(services.folders().resourcePath(path));
          },
          engine.log()) {}

void Localization::set(const engine::Value& name) {
  if (!name.isText()) {
    log_.line("please try choose a language!");
    return;
  }
  name_ = name.asText();
  read();
}

void Localization::read() {
  const std::string path = languageFilePath(name_);
  // Emptied before reading, so a failed read cannot leave the previous language's texts under the
  // new name. Pointers and references from earlier lookups end here.
  value_ = LanguageTexts();
  std::optional<std::string> content = readResource_ ? readResource_(path) : std::nullopt;
  if (!content) {
    log_.line("[Localization]: cannot read " + path + "; the " + name_ + " texts are empty");
    return;
  }
  LanguageFileReport report = parseLanguageFile(*content);
  if (report.crlf) log_.line("[Localization]: " + path + " has CR LF line ends; read without the CRs");
  if (report.texts.empty()) log_.line("[Localization]: " + path + " holds no texts");
  value_ = std::move(report.texts);
}

const std::string* Localization::find(std::string_view key) const {
  auto it = value_.find(std::string(key));
  return it == value_.end() ? nullptr : &it->second;
}

// A stored text has at least one character, so an empty result means the key is missing. The
// static string keeps the returned reference valid.
const std::string& Localization::text(std::string_view key) const {
  static const std::string kNone;
  const std::string* found = find(key);
  return found ? *found : kNone;
}

}  // namespace game
