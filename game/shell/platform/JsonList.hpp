#pragma once
// Splits a JSON array into the texts of its elements in one pass, without parsing them, so that
// each element of a channel (a file or a service's reply) can be judged alone: one bad element
// then costs only itself, and a reader can parse just the elements it keeps.
#include <optional>
#include <string_view>
#include <vector>

namespace game::platform {

struct JsonListElements {
  /// The elements' texts in order, surrounding blanks trimmed.
  std::vector<std::string_view> elements;
  /// False when the text ended inside the array (a cut file): the elements before the cut are
  /// there, the unfinished one is not.
  bool complete = true;
};

/// The elements of the array that `text` holds (a leading byte-order mark and blanks allowed),
/// or nothing when the text is not an array at all or its brackets do not match. An element is
/// only delimited here: reading it (and refusing it) is the caller's work.
std::optional<JsonListElements> splitJsonList(std::string_view text);

}  // namespace game::platform
