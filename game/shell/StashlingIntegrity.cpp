/*
 * Writes and tests companions by recomputing keyed digests and comparing them, so both sides need
 * the same key and exactly the same bytes of file text.
 */
#include "game/shell/StashlingIntegrity.hpp"

#include "engine/storage/Digest.hpp"
#include "engine/storage/ValueJson.hpp"

namespace game {

std::string companionText(std::string_view key, bool encrypt, std::string_view fileText) {
  engine::Value companion = engine::Value::table();
  companion.set("encrypt", engine::hmacSha512Hex(key, encrypt ? "true" : "false"));
  companion.set("value", engine::hmacSha512Hex(key, fileText));
  return engine::toJson(companion);
}

IntegrityFailure testIntegrity(std::string_view key, std::string_view fileText,
                               const std::optional<std::string>& companion) {
  if (!companion) return IntegrityFailure::NoCompanion;
  std::optional<engine::Value> fields;
  size_t first = companion->find_first_not_of(" \t\r\n");
  // Only text whose first non-blank character is '{' is parsed, so an empty companion or an array
  // such as [1] ends as IncompleteCompanion.
  if (first != std::string::npos && (*companion)[first] == '{') fields = engine::fromJson(*companion);
  if (!fields || !fields->has("encrypt") || !fields->has("value")) return IntegrityFailure::IncompleteCompanion;

  const engine::Value& mode = fields->get("encrypt");
  const bool contentCounts = mode == engine::Value(engine::hmacSha512Hex(key, "true"));
  if (!contentCounts && mode != engine::Value(engine::hmacSha512Hex(key, "false"))) {
    return IntegrityFailure::UnknownMode;
  }
  // Under the "false" mode the value field must exist but is not compared, so a differing file
  // text still gives None.
  if (contentCounts && fields->get("value") != engine::Value(engine::hmacSha512Hex(key, fileText))) {
    return IntegrityFailure::ContentMismatch;
  }
  return IntegrityFailure::None;
}

}  // namespace game
