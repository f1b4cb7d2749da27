#pragma once
// Reads one key's text from a property list ("Info.plist") without a full XML parser: tags are
// scanned from the start until the one named "plist"; the next tag must open a "dict", which is
// then read entry by entry (nested dicts and arrays are skipped whole, self-closing values are
// skipped). Anything else gives nothing.
#include <optional>
#include <string>
#include <string_view>

namespace game {

/// The text of the value stored under `key` in the top-level dict ("CFBundleVersion").
std::optional<std::string> plistValue(std::string_view text, std::string_view key);

}  // namespace game
