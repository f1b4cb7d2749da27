#pragma once
// A dynamic value for records and data files: nil, boolean, number, text, or a table whose keys
// are texts or numbers. Texts and numbers are distinct keys: "12" and 12 never meet.
// Tables have value semantics (copying copies the contents).
//
// A table keeps the keys 1..n of its list in a part of their own, so the list's length, an
// append and a read by position take constant time, and walking the list is as cheap as walking
// an array. Every other key lives in an ordered map.
#include <bit>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine {

class Value {
 public:
  enum class Type { Nil, Boolean, Number, Text, Table, Opaque };
  /// Numbers sort before texts; each kind in its natural order.
  using Key = std::variant<double, std::string>;
  class Table;
  class ListView;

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
  /// A number key reads the list part directly.
  const Value& get(int key) const;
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
  /// Entries of a table in key order (empty for anything else). Nil entries may appear; treat
  /// them as absent. References to entries stay valid while the table grows, except an entry
  /// under a number key that the list grows to reach.
  const Table& entries() const;
  Table& entries();
  /// Non-nil entries.
  size_t size() const;
  /// The border of the sequence part: the largest n with keys 1..n all set. Constant time
  /// (after a slot was handed out by at() or a mutable entries(), the next call counts once).
  size_t length() const;
  /// Appends at length()+1, in constant time.
  void push(Value value) {
    auto* table = std::get_if<std::unique_ptr<Table>>(&data_);
    if (!(table && !value.isNil() && appendFast(**table, std::move(value)))) pushSlowly(std::move(value));
  }
  /// The list's items 1..length() in order, for walking a list in linear time.
  ListView items() const;

  bool operator==(const Value& other) const;
  bool operator!=(const Value& other) const { return !(*this == other); }

  /// A short human-readable form for logs: texts as is, numbers in their shortest form.
  std::string toString() const;

 private:
  struct Opaque {
    std::string label;
  };
  const Table* tableOrNull() const;
  static bool appendFast(Table& table, Value&& value);
  void pushSlowly(Value value);
  std::variant<std::monostate, bool, double, std::string, std::unique_ptr<Table>, Opaque> data_;
};

/// A table's storage: the list part (slots for the keys 1..count, in chunks that never move, each
/// twice the size of the one before) and an ordered map for every other key.
class Value::Table {
 public:
  Table() = default;
  Table(const Table& other);
  Table& operator=(const Table& other);
  Table(Table&& other) noexcept;
  Table& operator=(Table&& other) noexcept;
  ~Table();

  /// An entry as the walk shows it: its key and its value.
  template <bool Const>
  struct Entry {
    const Key& first;
    std::conditional_t<Const, const Value&, Value&> second;
  };

  /// Walks the entries in key order: numbers ascending (the list part among them), then texts.
  template <bool Const>
  class Iterator {
   public:
    using TablePtr = std::conditional_t<Const, const Table*, Table*>;
    using RestIterator =
        std::conditional_t<Const, std::map<Key, Value>::const_iterator, std::map<Key, Value>::iterator>;

    Iterator(TablePtr table, size_t slot, RestIterator rest) : table_(table), slot_(slot), rest_(rest) {}
    Iterator(const Iterator& other) : table_(other.table_), slot_(other.slot_), rest_(other.rest_) {}
    Iterator& operator=(const Iterator& other) {
      table_ = other.table_;
      slot_ = other.slot_;
      rest_ = other.rest_;
      entry_.reset();
      return *this;
    }

    Entry<Const>& operator*() const {
      if (listFirst()) {
        listKey_ = static_cast<double>(slot_ + 1);
        entry_.emplace(Entry<Const>{listKey_, table_->slot(slot_)});
      } else {
        entry_.emplace(Entry<Const>{rest_->first, rest_->second});
      }
      return *entry_;
    }
    Entry<Const>* operator->() const { return &**this; }
    Iterator& operator++() {
      if (listFirst()) {
        ++slot_;
      } else {
        ++rest_;
      }
      return *this;
    }
    bool operator==(const Iterator& other) const { return slot_ == other.slot_ && rest_ == other.rest_; }
    bool operator!=(const Iterator& other) const { return !(*this == other); }

   private:
    /// True when the next entry is a list slot rather than a map entry.
    bool listFirst() const {
      if (slot_ >= table_->count_) return false;
      if (rest_ == table_->rest_.end()) return true;
      const double* n = std::get_if<double>(&rest_->first);
      return !n || static_cast<double>(slot_ + 1) < *n;
    }

    TablePtr table_;
    size_t slot_;
    RestIterator rest_;
    mutable Key listKey_;
    mutable std::optional<Entry<Const>> entry_;
  };

  using iterator = Iterator<false>;
  using const_iterator = Iterator<true>;
  iterator begin() { return iterator(this, 0, rest_.begin()); }
  iterator end() { return iterator(this, count_, rest_.end()); }
  const_iterator begin() const { return const_iterator(this, 0, rest_.begin()); }
  const_iterator end() const { return const_iterator(this, count_, rest_.end()); }
  bool empty() const { return count_ == 0 && rest_.empty(); }

 private:
  friend class Value;
  friend class Value::ListView;
  static constexpr size_t kFirstChunk = 4;
  static constexpr int kFirstChunkBits = 2;

  /// The list part's position of a key, when it is a whole number from 1 on.
  static std::optional<size_t> listIndex(const Key& key) {
    const double* n = std::get_if<double>(&key);
    if (!n || !(*n >= 1) || *n > 9.0e15 || std::floor(*n) != *n) return std::nullopt;
    return static_cast<size_t>(*n) - 1;
  }
  static size_t chunkOf(size_t slot) {
    return static_cast<size_t>(std::bit_width(slot + kFirstChunk)) - 1 - kFirstChunkBits;
  }
  static size_t chunkStart(size_t chunk) { return (kFirstChunk << chunk) - kFirstChunk; }
  Value& slot(size_t i) const {
    const size_t chunk = chunkOf(i);
    return chunks_[chunk][i - chunkStart(chunk)];
  }
  size_t length() const {
    const size_t border = border_;
    return border == kStale ? recount() : border;
  }
  /// Appends in place when nothing can follow the list (no hole, no number key in the map) and
  /// the last chunk has room; false otherwise.
  bool appendAtBorder(Value&& value) {
    if (border_ != count_ || (!rest_.empty() && std::holds_alternative<double>(rest_.begin()->first))) return false;
    const size_t chunk = chunkOf(count_);
    if (chunk >= chunks_.size()) return false;
    new (chunks_[chunk] + (count_ - chunkStart(chunk))) Value(std::move(value));
    border_ = ++count_;
    return true;
  }
  size_t recount() const;
  void markStale() { border_ = kStale; }
  static constexpr size_t kStale = SIZE_MAX;
  /// Adds a slot for the key count+1 and pulls the keys that follow it out of the map.
  Value& append(Value value);
  /// Constructs the slot count+1 (a new chunk when the last is full).
  Value& construct(Value&& value);
  void release();
  void advanceBorder();
  const Value* find(const Key& key) const;
  void put(const Key& key, Value value);
  Value& slotFor(const Key& key);
  void remove(const Key& key);

  /// The leading slots that hold a value; kStale once a slot was handed out for writing, so the
  /// border is counted again when next asked. Kept apart from count_: an append sets both, and
  /// side by side the compiler merges them into one 16-byte store that the next append's two
  /// 8-byte reads stall on (building a 16,000-item list took half as long again).
  mutable size_t border_ = 0;
  /// Raw storage: only the slots below count_ hold a constructed value.
  std::vector<Value*> chunks_;
  /// Slots in the list part: the keys 1..count_ (some may hold nil).
  size_t count_ = 0;
  /// Every other key; never a whole number from 1 to count_+1.
  std::map<Key, Value> rest_;
};

/// The items 1..length() of a list, as a range of values.
class Value::ListView {
 public:
  class iterator {
   public:
    iterator(const Table* table, size_t slot) : table_(table), slot_(slot) {}
    const Value& operator*() const { return table_->slot(slot_); }
    const Value* operator->() const { return &table_->slot(slot_); }
    iterator& operator++() {
      ++slot_;
      return *this;
    }
    bool operator==(const iterator& other) const { return slot_ == other.slot_; }
    bool operator!=(const iterator& other) const { return slot_ != other.slot_; }

   private:
    const Table* table_;
    size_t slot_;
  };

  explicit ListView(const Table* table) : table_(table), size_(table ? table->length() : 0) {}
  iterator begin() const { return iterator(table_, 0); }
  iterator end() const { return iterator(table_, size_); }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  /// The n-th item, from 1.
  const Value& operator[](size_t n) const { return table_->slot(n - 1); }

 private:
  const Table* table_;
  size_t size_;
};

inline const Value::Table* Value::tableOrNull() const {
  auto* table = std::get_if<std::unique_ptr<Table>>(&data_);
  return table ? table->get() : nullptr;
}

inline size_t Value::length() const {
  const Table* table = tableOrNull();
  return table ? table->length() : 0;
}

inline bool Value::appendFast(Table& table, Value&& value) { return table.appendAtBorder(std::move(value)); }

inline Value::ListView Value::items() const { return ListView(tableOrNull()); }

inline const Value& Value::get(int key) const {
  const Table* table = tableOrNull();
  if (table && key >= 1 && static_cast<size_t>(key) <= table->count_) return table->slot(static_cast<size_t>(key) - 1);
  return get(Key(static_cast<double>(key)));
}

/// The shortest text that reads back as the same number ("12", "1.5", "-3").
std::string formatNumber(double n);
/// True when the whole text reads as a number (as "12", "-3", "1.5", "1e3"); the number in *out.
bool readsAsNumber(std::string_view text, double* out = nullptr);
/// The key as text, numbers in their shortest form.
std::string keyText(const Value::Key& key);

}  // namespace engine
