#pragma once
// JSON text <-> Value. Tables with the keys 1..n become arrays; other tables become objects.
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/Value.hpp"

namespace engine {

enum class JsonKeys {
  /// Object keys are texts, as written.
  Plain,
  /// Keys keep their type across a write and a read: a text key that reads as a number or
  /// begins with "#" is written with a leading "#"; on reading, a leading "#" is dropped (the key
  /// stays text) and any other key that reads as a number becomes that number.
  Typed,
};

struct JsonWriteOptions {
  JsonKeys keys = JsonKeys::Plain;
  /// Spaces per indent level; -1 writes everything on one line.
  int indent = -1;
  /// The outermost table is an object even when its keys are 1..n (a file that must read back
  /// as an object, whatever keys it holds).
  bool objectAtTop = false;
};

/// Encodes a value. Nil entries and opaque values are left out.
std::string toJson(const Value& value, const JsonWriteOptions& options = {});
/// Where in a text a decoding fault lies.
struct JsonPlace {
  size_t line = 1;    // from 1
  size_t column = 1;  // from 1, in bytes
};
/// Decodes JSON text; on malformed text returns nothing and puts the reason in *error (the
/// reason may quote the text near the fault) and the fault's place in *where. Bytes after the
/// value (a NUL and whatever follows it included) make the text malformed.
std::optional<Value> fromJson(std::string_view text, JsonKeys keys = JsonKeys::Plain, std::string* error = nullptr,
                              JsonPlace* where = nullptr);

/// The text without a leading UTF-8 byte-order mark (editors add one on saving).
std::string_view withoutByteOrderMark(std::string_view text);

}  // namespace engine
