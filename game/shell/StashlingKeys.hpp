#pragma once
// How record fields become file text and back: the name rules shared by every record operation,
// the key conversion that keeps text and number keys apart, and the blanking of a distrusted file.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/storage/Value.hpp"

namespace engine {
class Log;
}

namespace game {

/// Raised by a record operation given a name or identity it cannot accept; the message says why.
class StashlingError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Why a field name (or key) is refused, or nothing when it is a non-empty text or a number above 0.
std::optional<std::string> nameProblem(const engine::Value& name);
/// A name as error texts and logs show it: ["coin"] for a text, [12] for a number.
std::string bracketed(const engine::Value& name);
engine::Value keyAsValue(const engine::Value::Key& key);
/// Throws the record operations' error for a refused name.
void checkName(const engine::Value& name);

/// The copy of a record's fields that goes into its file: the identity and anything that is not
/// data (functions, platform objects) and fields under refused keys are left out, each with a log
/// line; text keys that read as numbers or begin with "#" get a leading "#" so that they come back
/// as the same text.
engine::Value fileForm(const engine::Value& fields, engine::Log& log);
/// Encodes the file form as the file's JSON text.
std::string fileText(const engine::Value& fields, engine::Log& log);

/// Decodes a record file: a JSON object whose keys are converted back (a leading "#" is dropped and
/// the key stays text; any other key that reads as a number becomes that number). Anything else
/// (malformed or truncated text, an array, a bare value) gives nothing and the reason in *error.
std::optional<engine::Value> decodeRecordText(std::string_view text, std::string* error);

/// Replaces every leaf: texts by "", numbers by 0, anything else removed; tables keep their keys.
void blankLeaves(engine::Value& table);

}  // namespace game
