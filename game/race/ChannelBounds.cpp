#include "game/race/ChannelBounds.hpp"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/Utf8.hpp"

namespace game::race {

namespace {

constexpr const char* kEllipsis = "\xE2\x80\xA6";  // U+2026

/// The code point of the valid UTF-8 sequence at text[i] and its length; length 0 when invalid.
std::pair<char32_t, size_t> decode(std::string_view text, size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  if (lead < 0x80) return {lead, 1};
  const size_t length = engine::utf8Length(text, i);
  if (length == 0) return {0, 0};
  char32_t cp = lead & (0xFF >> (length + 1));
  for (size_t k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
  return {cp, length};
}

/// Control characters, line and paragraph separators, and the marks that reorder text.
bool isControl(char32_t cp) {
  return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029 || (cp >= 0x202A && cp <= 0x202E) ||
         (cp >= 0x2066 && cp <= 0x2069);
}

}  // namespace

std::string shownName(std::string_view name, std::string_view fallback) {
  std::vector<std::string_view> characters;
  for (size_t i = 0; i < name.size();) {
    const auto [cp, length] = decode(name, i);
    if (length == 0) {
      ++i;  // a broken byte is dropped, not shown as a box
      continue;
    }
    if (!isControl(cp)) characters.push_back(name.substr(i, length));
    i += length;
  }
  if (characters.empty()) return std::string(fallback);
  const bool cut = characters.size() > kShownNameLength;
  if (cut) characters.resize(kShownNameLength - 1);
  std::string shown;
  for (std::string_view c : characters) shown += c;
  if (cut) shown += kEllipsis;
  return shown;
}

int boundedCharacter(double playerNum) {
  const bool known = playerNum >= 1 && playerNum <= kCharacters && std::trunc(playerNum) == playerNum;
  return known ? static_cast<int>(playerNum) : 1;
}

}  // namespace game::race
