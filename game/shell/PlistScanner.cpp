/*
 * Finds a key's text by walking the plist from tag to tag with character offsets, building no
 * tree. nextTag yields one tag and the offset behind it, skipElement uses that to jump over a
 * nested container, and plistValue drives both through the entries of the top dict. Each step
 * resumes where the last tag ended, and a missing tag or bracket ends the search with nullopt.
 */
#include "game/shell/PlistScanner.hpp"

namespace game {

namespace {

struct Tag {
  std::string name;
  bool closing = false;      // </name>
  bool selfClosing = false;  // <name/>
  size_t end = 0;            // just past '>'
};

// The next tag at or after `from` (declarations and comments are skipped).
std::optional<Tag> nextTag(std::string_view text, size_t from) {
  while (true) {
    const size_t open = text.find('<', from);
    if (open == std::string_view::npos) return std::nullopt;
    const size_t close = text.find('>', open);
    if (close == std::string_view::npos) return std::nullopt;
    std::string_view inside = text.substr(open + 1, close - open - 1);
    if (!inside.empty() && (inside[0] == '?' || inside[0] == '!')) {
      from = close + 1;
      continue;
    }
    Tag tag;
    tag.end = close + 1;
    if (!inside.empty() && inside[0] == '/') {
      tag.closing = true;
      inside.remove_prefix(1);
    }
    // A tag whose inside reads "true/" gets the name "true" with selfClosing set.
    if (!inside.empty() && inside.back() == '/') {
      tag.selfClosing = true;
      inside.remove_suffix(1);
    }
    // Attributes are cut off here. Without a blank nameEnd is npos, and substr then takes the
    // whole text as the name.
    const size_t nameEnd = inside.find_first_of(" \t\r\n");
    tag.name = std::string(inside.substr(0, nameEnd));
    return tag;
  }
}

// Past the end of the element opened by `open` (nested ones of any depth included).
std::optional<size_t> skipElement(std::string_view text, const Tag& open) {
  if (open.selfClosing) return open.end;
  // Only depth is counted; names are not compared. A dict holding one array goes 1, 2, 1, 0.
  int depth = 1;
  size_t at = open.end;
  while (depth > 0) {
    auto tag = nextTag(text, at);
    if (!tag) return std::nullopt;
    if (!tag->selfClosing) depth += tag->closing ? -1 : 1;
    at = tag->end;
  }
  return at;
}

}  // namespace

std::optional<std::string> plistValue(std::string_view text, std::string_view key) {
  size_t at = 0;
  std::optional<Tag> tag;
  do {
    tag = nextTag(text, at);
    if (!tag) return std::nullopt;
    at = tag->end;
  } while (tag->name != "plist" || tag->closing);
  if (tag->selfClosing) return std::nullopt;

  auto top = nextTag(text, at);
  if (!top || top->closing || top->selfClosing || top->name != "dict") return std::nullopt;
  at = top->end;
  while (true) {
    auto keyTag = nextTag(text, at);
    // The closing tag of the top dict lands here too, so this is also how the search for an absent
    // key ends.
    if (!keyTag || keyTag->closing || keyTag->name != "key") return std::nullopt;
    const size_t keyTextEnd = text.find('<', keyTag->end);
    if (keyTextEnd == std::string_view::npos) return std::nullopt;
    const std::string_view name = text.substr(keyTag->end, keyTextEnd - keyTag->end);
    auto keyClose = nextTag(text, keyTextEnd);
    if (!keyClose) return std::nullopt;

    auto value = nextTag(text, keyClose->end);
    if (!value || value->closing) return std::nullopt;
    if (value->selfClosing) {
      // A self-closing value has no text to give, even under the wanted key.
      if (name == key) return std::nullopt;
      at = value->end;
    } else if (value->name == "dict" || value->name == "array") {
      // A container under the wanted key is skipped like any other, and the search goes on.
      auto past = skipElement(text, *value);
      if (!past) return std::nullopt;
      at = *past;
    } else {
      const size_t valueEnd = text.find('<', value->end);
      if (valueEnd == std::string_view::npos) return std::nullopt;
      // The text is returned as written, with no entities decoded. For an entry at offset 0 with
      // key "A" and string "7", the value's opening tag ends at 20, the next bracket is at 21, and
      // "7" comes back.
      if (name == key) return std::string(text.substr(value->end, valueEnd - value->end));
      auto valueClose = nextTag(text, valueEnd);
      if (!valueClose) return std::nullopt;
      at = valueClose->end;
    }
  }
}

}  // namespace game
