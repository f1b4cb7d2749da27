#pragma once
// The integrity companion of a record file (".hash"): two HMAC-SHA512 digests under the record's
// integrity key, one saying whether the content digest counts, one of the exact file text.
#include <optional>
#include <string>
#include <string_view>

namespace game {

/// Why a record file failed its integrity test.
enum class IntegrityFailure {
  None = 0,
  /// The companion file does not exist.
  NoCompanion = 1,
  /// The companion is not a JSON object holding both `encrypt` and `value`.
  IncompleteCompanion = 2,
  /// `encrypt` is the digest of neither "true" nor "false".
  UnknownMode = 3,
  /// The content digest counts and does not match the file text.
  ContentMismatch = 4,
};

/// The companion's JSON text for a file text.
std::string companionText(std::string_view key, bool encrypt, std::string_view fileText);

/// Tests a file text against its companion's text (nothing when the companion does not exist).
IntegrityFailure testIntegrity(std::string_view key, std::string_view fileText,
                               const std::optional<std::string>& companion);

}  // namespace game
