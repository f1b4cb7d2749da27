/*
 * Scans the text once with a stack of awaited closing brackets, and cuts an element at each comma
 * or closing bracket met while that stack is empty and no string is open. The elements are views
 * into the caller's text, which must outlive them.
 */
#include "game/shell/platform/JsonList.hpp"

#include <string>

namespace game::platform {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::optional<JsonListElements> splitJsonList(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  size_t pos = 0;
  while (pos < text.size() && isBlank(text[pos])) ++pos;
  if (pos == text.size() || text[pos] != '[') return std::nullopt;
  ++pos;

  JsonListElements out;
  size_t start = pos;
  std::string closers;  // what the open brackets inside the current element wait for
  bool inString = false;
  for (; pos < text.size(); ++pos) {
    const char c = text[pos];
    if (inString) {
      // Skips the character after the backslash, so an escaped quote does not end the string.
      if (c == '\\') {
        ++pos;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    switch (c) {
      case '"': inString = true; break;
      case '[': closers.push_back(']'); break;
      case '{': closers.push_back('}'); break;
      case ']':
      case '}':
        if (closers.empty()) {
          if (c != ']') return std::nullopt;
          const std::string_view last = trimmed(text.substr(start, pos - start));
          // "[]" holds nothing; "[1,]" holds an empty (unreadable) second element.
          if (!last.empty() || !out.elements.empty()) out.elements.push_back(last);
          // Whatever follows the closing bracket is not looked at.
          return out;
        }
        if (closers.back() != c) return std::nullopt;
        closers.pop_back();
        break;
      case ',':
        // In [1, {"a": [2, 3]}] only the first comma cuts; the other is met with closers holding
        // "}]" and stays inside the second element.
        if (closers.empty()) {
          out.elements.push_back(trimmed(text.substr(start, pos - start)));
          start = pos + 1;
        }
        break;
      default: break;
    }
  }
  // The text ended inside the array: what was finished before the cut is kept.
  out.complete = false;
  // The text [1,2 gives only 1, since the 2 might have gone on after the cut.
  return out;
}

}  // namespace game::platform
