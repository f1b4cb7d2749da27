/*
 * Turns a Value into JSON text and back. toJson walks the value recursively and appends to one
 * string; fromJson lets the parser call Reader, which keeps a stack of open arrays and objects and
 * stores each value in the innermost. writeKey and decodeKey are two halves of one key scheme and
 * must change together. Nil entries are not written, and a null read inside a table leaves its key
 * absent.
 */
#include "engine/storage/ValueJson.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Utf8.hpp"

namespace engine {
namespace {

using nlohmann::json;

// Deeper nesting than any record needs is refused rather than risking the stack.
constexpr int kMaxDepth = 256;

// True when the non-nil entries are exactly the keys 1..n. Keys 1 and 3 give size 2 but length 1,
// so that table is written as an object, and so is an empty one.
bool isSequence(const Value& table) {
  size_t n = table.size();
  return n > 0 && table.length() == n;
}

// ---- Writing: straight from the Value into text, without an intermediate document. ----

/// Appends a JSON string; invalid UTF-8 becomes U+FFFD so the output always parses.
void writeString(std::string_view text, std::string& out) {
  static constexpr char kHex[] = "0123456789abcdef";
  out.push_back('"');
  size_t i = 0;
  while (i < text.size()) {
    // Copy the longest run that needs no escaping in one go.
    size_t run = i;
    while (run < text.size()) {
      auto c = static_cast<unsigned char>(text[run]);
      if (c < 0x20 || c == '"' || c == '\\' || c >= 0x80) break;
      ++run;
    }
    out.append(text.data() + i, run - i);
    i = run;
    if (i >= text.size()) break;
    auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      size_t length = utf8Length(text, i);
      // On a zero length just this one byte is replaced and the scan resumes at the next, so the
      // loop moves forward and later valid text is kept.
      if (length == 0) {
        out.append("\xEF\xBF\xBD");
        ++i;
      } else {
        out.append(text.data() + i, length);
        i += length;
      }
      continue;
    }
    switch (c) {
      case '"': out.append("\\\""); break;
      case '\\': out.append("\\\\"); break;
      case '\b': out.append("\\b"); break;
      case '\f': out.append("\\f"); break;
      case '\n': out.append("\\n"); break;
      case '\r': out.append("\\r"); break;
      case '\t': out.append("\\t"); break;
      default:
        out.append("\\u00");
        out.push_back(kHex[c >> 4]);
        out.push_back(kHex[c & 0x0f]);
    }
    ++i;
  }
  out.push_back('"');
}

void writeNumber(double n, std::string& out) {
  char buffer[32];
  std::to_chars_result result;
  if (!std::isfinite(n)) {
    out.append("null");
    return;
  }
  // Whole numbers under this bound, which is below 2^53, print all their digits: 1e15 gives
  // 1000000000000000 instead of 1e+15.
  if (n == std::floor(n) && std::fabs(n) < 9.0e15) {
    result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<int64_t>(n));
  } else {
    result = std::to_chars(buffer, buffer + sizeof buffer, n);
  }
  out.append(buffer, result.ptr);
}

class Writer {
 public:
  Writer(const JsonWriteOptions& options, std::string& out) : options_(options), out_(out) {}

  void write(const Value& value, int depth) {
    switch (value.type()) {
      case Value::Type::Nil:
      case Value::Type::Opaque: out_.append("null"); return;
      case Value::Type::Boolean: out_.append(value.asBool() ? "true" : "false"); return;
      case Value::Type::Number: writeNumber(value.asNumber(), out_); return;
      case Value::Type::Text: writeString(value.asText(), out_); return;
      case Value::Type::Table: break;
    }
    // At depth 0 objectAtTop forces an object, so a top-level list holding "a" comes out as
    // {"1":"a"}; lists deeper down stay arrays.
    const bool sequence = !(depth == 0 && options_.objectAtTop) && isSequence(value);
    out_.push_back(sequence ? '[' : '{');
    bool first = true;
    for (const auto& [key, item] : value.entries()) {
      // An opaque item is left out of an object but written as null in an array, so the items
      // after it keep their positions.
      if (item.isNil() || (!sequence && item.isOpaque())) continue;
      if (!first) out_.push_back(',');
      first = false;
      newline(depth + 1);
      if (!sequence) {
        writeKey(key);
        out_.append(options_.indent >= 0 ? ": " : ":");
      }
      write(item, depth + 1);
    }
    if (!first) newline(depth);
    out_.push_back(sequence ? ']' : '}');
  }

 private:
  void newline(int depth) {
    // A negative indent gives compact output; zero still breaks lines but adds no spaces.
    if (options_.indent < 0) return;
    out_.push_back('\n');
    out_.append(static_cast<size_t>(options_.indent * depth), ' ');
  }

  void writeKey(const Value::Key& key) {
    if (auto* text = std::get_if<std::string>(&key)) {
      // A text that begins with the mark keeps it by getting another, as reading drops one.
      if (options_.keys == JsonKeys::Typed && (readsAsNumber(*text) || (!text->empty() && text->front() == '#'))) {
        writeString("#" + *text, out_);
      } else {
        writeString(*text, out_);
      }
    } else {
      writeString(keyText(key), out_);
    }
  }

  const JsonWriteOptions& options_;
  std::string& out_;
};

// ---- Reading: nlohmann's event parser feeding the Value directly. ----

Value::Key decodeKey(std::string& name, JsonKeys keys) {
  if (keys == JsonKeys::Typed) {
    if (!name.empty() && name.front() == '#') {
      name.erase(0, 1);
      return Value::Key(std::in_place_type<std::string>, std::move(name));
    }
    double n = 0;
    if (readsAsNumber(name, &n)) return n;
  }
  return Value::Key(std::in_place_type<std::string>, std::move(name));
}

/// nlohmann's message without its "[json.exception.parse_error.101] " tag.
std::string readableReason(std::string_view what) {
  if (!what.empty() && what.front() == '[') {
    auto close = what.find("] ");
    if (close != std::string_view::npos) what.remove_prefix(close + 2);
  }
  return std::string(what);
}

// The parser calls these methods in document order, and a false result stops it. A value goes to
// root_ when no frame is open, otherwise into the table of the last frame.
class Reader : public nlohmann::json_sax<json> {
 public:
  explicit Reader(JsonKeys keys) : keys_(keys) {}

  bool null() override { return put(Value()); }
  bool boolean(bool b) override { return put(b); }
  // Numbers are kept as doubles, so integers beyond 2^53 may be rounded: 9007199254740993 is
  // stored as 9007199254740992.
  bool number_integer(number_integer_t n) override { return put(static_cast<double>(n)); }
  bool number_unsigned(number_unsigned_t n) override { return put(static_cast<double>(n)); }
  bool number_float(number_float_t n, const string_t&) override { return put(n); }
  bool string(string_t& s) override { return put(Value(std::move(s))); }
  bool binary(binary_t&) override { return put(Value()); }
  bool start_object(std::size_t) override { return open(false); }
  bool start_array(std::size_t) override { return open(true); }
  bool end_object() override { return close(); }
  bool end_array() override { return close(); }
  bool key(string_t& name) override {
    // Kept in the frame until its value arrives. A repeated name replaces the earlier value, and a
    // null for it removes the key.
    frames_.back().key = decodeKey(name, keys_);
    return true;
  }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) override {
    error_ = readableReason(e.what());
    errorPosition_ = position;
    return false;
  }

  Value& root() { return root_; }
  const std::string& error() const { return error_; }
  /// Characters read when the reading stopped.
  size_t errorPosition() const { return errorPosition_; }

 private:
  /// An open array or object: the table being filled and where its next value goes.
  struct Frame {
    Value* table;
    bool isArray;
    int nextIndex;
    Value::Key key;
  };

  Value::Key nextKey() {
    Frame& frame = frames_.back();
    // The index moves on for each item, null or not, so [1,null,3] fills keys 1 and 3 and leaves 2
    // absent.
    return frame.isArray ? Value::Key(static_cast<double>(frame.nextIndex++)) : frame.key;
  }

  bool put(Value value) {
    if (frames_.empty()) {
      root_ = std::move(value);
    } else {
      Value::Key key = nextKey();
      frames_.back().table->set(key, std::move(value));  // nil leaves the key absent
    }
    return true;
  }

  bool open(bool isArray) {
    // Checked before the new frame is added, so 256 levels are accepted and the 257th is refused.
    if (static_cast<int>(frames_.size()) >= kMaxDepth) {
      error_ = "nested more than " + std::to_string(kMaxDepth) + " levels deep";
      return false;
    }
    // Table nodes of a std::map keep their address, so the frame may point into the parent.
    Value* target = &root_;
    if (!frames_.empty()) {
      Value::Key key = nextKey();
      // The pointer stays good because the parent gets no further key until this frame is closed,
      // so nothing can move the slot meanwhile.
      target = &frames_.back().table->at(key);
    }
    *target = Value::table();
    frames_.push_back(Frame{target, isArray, 1, Value::Key()});
    return true;
  }

  bool close() {
    frames_.pop_back();
    return true;
  }

  JsonKeys keys_;
  Value root_;
  std::vector<Frame> frames_;
  std::string error_;
  size_t errorPosition_ = 0;
};

/// The line and column of the character at `position` (1-based, as the parser counts).
JsonPlace placeOf(std::string_view text, size_t position) {
  // Position 0 is treated like 1, and one past the end is cut to the end. In "{\n  x" the x has
  // position 5, so offset 4, with one newline passed and column 3. Columns count bytes.
  size_t offset = std::min(position > 0 ? position - 1 : 0, text.size());
  JsonPlace place;
  size_t lineStart = 0;
  for (size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') {
      ++place.line;
      lineStart = i + 1;
    }
  }
  place.column = offset - lineStart + 1;
  return place;
}

}  // namespace

std::string toJson(const Value& value, const JsonWriteOptions& options) {
  std::string out;
  out.reserve(256);
  Writer(options, out).write(value, 0);
  return out;
}

std::string_view withoutByteOrderMark(std::string_view text) {
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  // substr stops at the end of the text, so a text shorter than the mark comes back unchanged. The
  // result is a view into the caller's memory.
  if (text.substr(0, kMark.size()) == kMark) text.remove_prefix(kMark.size());
  return text;
}

// Returns nullopt on failure, while the text "null" succeeds and gives a nil Value, so test the
// optional and not the value. Either out pointer may be null.
std::optional<Value> fromJson(std::string_view text, JsonKeys keys, std::string* error, JsonPlace* where) {
  // The parser takes a NUL for the end of the text, which would let anything after it through.
  if (size_t nul = text.find('\0'); nul != std::string_view::npos) {
    if (error) *error = "malformed JSON: a NUL byte at offset " + std::to_string(nul);
    if (where) *where = placeOf(text, nul + 1);
    return std::nullopt;
  }
  Reader reader(keys);
  bool ok = false;
  try {
    ok = json::sax_parse(text.begin(), text.end(), &reader);
  } catch (const json::parse_error& e) {
    if (error) *error = "malformed JSON: " + readableReason(e.what());
    if (where) *where = placeOf(text, e.byte);
    return std::nullopt;
  } catch (const json::exception& e) {
    if (error) *error = "malformed JSON: " + readableReason(e.what());
    return std::nullopt;
  }
  if (!ok) {
    // Reached when a Reader callback stopped the parse, with the reason stored by parse_error() or
    // open().
    if (error) *error = "malformed JSON: " + (reader.error().empty() ? std::string("unreadable") : reader.error());
    if (where) *where = placeOf(text, reader.errorPosition());
    return std::nullopt;
  }
  return std::move(reader.root());
}

}  // namespace engine
