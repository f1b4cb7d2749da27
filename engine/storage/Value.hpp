#pragma once
// A dynamic value for records and data files: nil, boolean, number, text, or a table whose keys
// are texts or numbers. Texts and numbers are distinct keys: "12" and 12 never meet.
// Tables have value semantics (copying copies the contents).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Value {
 public:
  enum class Type { Nil, Boolean, Number, Text, Table, Opaque };
  /// Numbers sort before texts; each kind in its natural order.
  using Key = std::variant<double, std::string>;
  using Table = std::map<Key, Value>;

  Value() = default;
  Value(std::nullptr_t) {}
  Value(bool b) : data_(b) {}
  Value(double n) : data_(n) {}
  Value(int n) : data_(static_cast<double>(n)) {}
  Value(long n) : data_(static_cast<double>(n)) {}
  Value(long long n) : data_(static_cast<double>(n)) {}
  Value(unsigned n) : data_(static_cast<double>(n)) {}
  Value(const char* s) : data_(std::string(s)) {}
  Value(std::string s) : data_(std::move(s)) {}
  Value(std::string_view s) : data_(std::string(s)) {}

  Value(const Value& other);
  Value(Value&&) noexcept = default;
  Value& operator=(const Value& other);
  Value& operator=(Value&&) noexcept = default;

  /// An empty table.
  static Value table();
  /// A table with keys 1..n.
  static Value array(std::initializer_list<Value> items);
  /// Something that is not data (a function, a platform object): kept in memory, never written.
  static Value opaque(std::string label);

  Type type() const;
  bool isNil() const { return type() == Type::Nil; }
  bool isBool() const { return type() == Type::Boolean; }
  bool isNumber() const { return type() == Type::Number; }
  bool isText() const { return type() == Type::Text; }
  bool isTable() const { return type() == Type::Table; }
  bool isOpaque() const { return type() == Type::Opaque; }

  /// False only for nil and false.
  bool truthy() const;
  bool asBool(bool fallback = false) const;
  double asNumber(double fallback = 0) const;
  /// Whole-number view of a number (truncated toward zero), fallback for anything else.
  int64_t asInt(int64_t fallback = 0) const;
  /// The text, or "" for anything that is not a text.
  const std::string& asText() const;
  /// The opaque label, or "".
  const std::string& opaqueLabel() const;

  // Table access. Reading a missing key gives nil; a non-table reads as an empty table.
  const Value& get(const Key& key) const;
  const Value& get(std::string_view key) const { return get(Key(std::string(key))); }
  const Value& get(int key) const { return get(Key(static_cast<double>(key))); }
  const Value& get(const char* key) const { return get(std::string_view(key)); }
  const Value& get(const std::string& key) const { return get(std::string_view(key)); }
  const Value& operator[](std::string_view key) const { return get(key); }
  const Value& operator[](const char* key) const { return get(key); }
  const Value& operator[](int key) const { return get(key); }
  bool has(const Key& key) const;
  bool has(std::string_view key) const { return has(Key(std::string(key))); }
  bool has(const char* key) const { return has(std::string_view(key)); }
  bool has(const std::string& key) const { return has(std::string_view(key)); }
  bool has(int key) const { return has(Key(static_cast<double>(key))); }
  /// Stores a value; storing nil removes the key. A non-table becomes an empty table first.
  Value& set(const Key& key, Value value);
  Value& set(std::string_view key, Value value) { return set(Key(std::string(key)), std::move(value)); }
  Value& set(const char* key, Value value) { return set(std::string_view(key), std::move(value)); }
  Value& set(const std::string& key, Value value) { return set(std::string_view(key), std::move(value)); }
  Value& set(int key, Value value) { return set(Key(static_cast<double>(key)), std::move(value)); }
  /// A reference to the slot, created as nil when missing (a nil slot counts as absent).
  Value& at(const Key& key);
  Value& at(std::string_view key) { return at(Key(std::string(key))); }
  Value& at(const char* key) { return at(std::string_view(key)); }
  Value& at(const std::string& key) { return at(std::string_view(key)); }
  Value& at(int key) { return at(Key(static_cast<double>(key))); }
  void erase(const Key& key);
  /// Entries of a table (empty for anything else). Nil entries may appear; treat them as absent.
  const Table& entries() const;
  Table& entries();
  /// Non-nil entries.
  size_t size() const;
  /// The border of the sequence part: the largest n with keys 1..n all set.
  size_t length() const;
  /// Appends at length()+1.
  void push(Value value);

  bool operator==(const Value& other) const;
  bool operator!=(const Value& other) const { return !(*this == other); }

  /// A short human-readable form for logs: texts as is, numbers in their shortest form.
  std::string toString() const;

 private:
  struct Opaque { std::string label; };
  std::variant<std::monostate, bool, double, std::string, std::unique_ptr<Table>, Opaque> data_;
};

/// The shortest text that reads back as the same number ("12", "1.5", "-3").
std::string formatNumber(double n);
/// True when the whole text reads as a number (as "12", "-3", "1.5", "1e3"); the number in *out.
bool readsAsNumber(std::string_view text, double* out = nullptr);
/// The key as text, numbers in their shortest form.
std::string keyText(const Value::Key& key);

}  // namespace engine
