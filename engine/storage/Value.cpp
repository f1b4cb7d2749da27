/*
 * Holds the copying, conversion and comparison of a dynamic value, and the two-part storage behind
 * its tables. Keyed writes ask listIndex whether the key belongs to the list part and otherwise go
 * to the ordered map rest_. Three things must agree: count_ slots are constructed, border_ counts
 * the leading non-nil ones or is kStale, and rest_ holds no whole-number key from 1 to count_+1.
 * Removing a list item leaves a nil slot, so readers treat nil as absent.
 */
#include "engine/storage/Value.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace engine {
namespace {
const Value kNil;
const std::string kEmptyText;
const Value::Table kEmptyTable;
}  // namespace

Value::Value(const Value& other) { *this = other; }

// Written out because a unique_ptr cannot be copied: a table gets its own Table with copies of the
// contents. The case numbers follow the order of the alternatives in data_, as in type(), and must
// change with it.
Value& Value::operator=(const Value& other) {
  if (this == &other) return *this;
  if (auto* table = std::get_if<std::unique_ptr<Table>>(&other.data_)) {
    data_ = std::make_unique<Table>(**table);
  } else {
    switch (other.data_.index()) {
      case 0: data_ = std::monostate{}; break;
      case 1: data_ = std::get<bool>(other.data_); break;
      case 2: data_ = std::get<double>(other.data_); break;
      case 3: data_ = std::get<std::string>(other.data_); break;
      case 5: data_ = std::get<Opaque>(other.data_); break;
      default: break;
    }
  }
  return *this;
}

Value Value::table() {
  Value v;
  v.data_ = std::make_unique<Table>();
  return v;
}

Value Value::array(std::initializer_list<Value> items) {
  Value v = table();
  for (const auto& item : items) v.push(item);
  return v;
}

Value Value::opaque(std::string label) {
  Value v;
  v.data_ = Opaque{std::move(label)};
  return v;
}

Value::Type Value::type() const {
  switch (data_.index()) {
    case 1: return Type::Boolean;
    case 2: return Type::Number;
    case 3: return Type::Text;
    case 4: return Type::Table;
    case 5: return Type::Opaque;
    default: return Type::Nil;
  }
}

bool Value::truthy() const {
  if (isNil()) return false;
  if (auto* b = std::get_if<bool>(&data_)) return *b;
  return true;
}

bool Value::asBool(bool fallback) const {
  if (auto* b = std::get_if<bool>(&data_)) return *b;
  return fallback;
}

double Value::asNumber(double fallback) const {
  if (auto* n = std::get_if<double>(&data_)) return *n;
  return fallback;
}

int64_t Value::asInt(int64_t fallback) const {
  if (auto* n = std::get_if<double>(&data_)) {
    // The bound lies just below 2^63 (about 9.22e18), since casting a double outside the range of
    // int64_t is undefined. So -7.9 gives -7, while 1e19, NaN and infinity give the fallback.
    if (std::isfinite(*n) && std::fabs(*n) < 9.2e18) return static_cast<int64_t>(*n);
  }
  return fallback;
}

const std::string& Value::asText() const {
  if (auto* s = std::get_if<std::string>(&data_)) return *s;
  return kEmptyText;
}

const std::string& Value::opaqueLabel() const {
  if (auto* o = std::get_if<Opaque>(&data_)) return o->label;
  return kEmptyText;
}

// ---- The table's storage ----

Value::Table::Table(const Table& other) : rest_(other.rest_) {
  for (size_t i = 0; i < other.count_; ++i) construct(Value(other.slot(i)));
  border_ = other.border_;
}

Value::Table& Value::Table::operator=(const Table& other) {
  // The copy is complete before anything here is released, so a copy that throws leaves this table
  // unchanged.
  if (this != &other) *this = Table(other);
  return *this;
}

Value::Table::Table(Table&& other) noexcept { *this = std::move(other); }

Value::Table::~Table() { release(); }

// Destroys the constructed slots before freeing the raw chunks, as operator delete runs no
// destructors. With count_ 6, four slots go in the first chunk and two of the eight in the second.
// rest_ is left alone.
void Value::Table::release() {
  // Chunk by chunk: the slots of one chunk lie side by side.
  for (size_t chunk = 0, done = 0; chunk < chunks_.size() && done < count_; ++chunk) {
    const size_t inChunk = std::min(kFirstChunk << chunk, count_ - done);
    for (size_t i = 0; i < inChunk; ++i) chunks_[chunk][i].~Value();
    done += inChunk;
  }
  for (Value* chunk : chunks_) ::operator delete(chunk);
  chunks_.clear();
  count_ = 0;
  border_ = 0;
}

Value::Table& Value::Table::operator=(Table&& other) noexcept {
  if (this == &other) return *this;
  release();
  chunks_ = std::move(other.chunks_);
  rest_ = std::move(other.rest_);
  count_ = std::exchange(other.count_, 0);
  border_ = std::exchange(other.border_, 0);
  other.chunks_.clear();
  other.rest_.clear();
  return *this;
}

// Caches the result in the mutable border_, so even a const length() may write to the table. Slots
// holding 1, nil, 3 give 1.
size_t Value::Table::recount() const {
  size_t border = 0;
  while (border < count_ && !slot(border).isNil()) ++border;
  border_ = border;
  return border;
}

void Value::Table::advanceBorder() {
  if (border_ == kStale) return;
  while (border_ < count_ && !slot(border_).isNil()) ++border_;
}

// Leaves border_ to the callers. Slot 4 (from 0) is the first of chunk 1, which has room for
// eight; earlier chunks stay in place, so references into them hold.
Value& Value::Table::construct(Value&& value) {
  const size_t chunk = chunkOf(count_);
  if (chunk >= chunks_.size())
    chunks_.push_back(static_cast<Value*>(::operator new(sizeof(Value) * (kFirstChunk << chunk))));
  Value* made = new (chunks_[chunk] + (count_ - chunkStart(chunk))) Value(std::move(value));
  ++count_;
  return *made;
}

Value& Value::Table::append(Value value) {
  Value& added = construct(std::move(value));
  // Keys set beyond the end earlier join the list once it reaches them. Numbers sort first, so
  // a map that starts with a text holds none.
  while (!rest_.empty() && std::holds_alternative<double>(rest_.begin()->first)) {
    // With a list of one and key 3 in the map, appending key 2 makes count_ 2, finds 3 and moves
    // it over. This keeps key count_+1 out of rest_.
    auto next = rest_.find(Key(static_cast<double>(count_ + 1)));
    if (next == rest_.end()) break;
    Value moved = std::move(next->second);
    rest_.erase(next);
    construct(std::move(moved));
  }
  return added;
}

const Value* Value::Table::find(const Key& key) const {
  if (auto index = listIndex(key); index && *index < count_) return &slot(*index);
  auto it = rest_.find(key);
  return it == rest_.end() ? nullptr : &it->second;
}

void Value::Table::put(const Key& key, Value value) {
  if (auto index = listIndex(key)) {
    if (*index < count_) {
      slot(*index) = std::move(value);
      // Only a write at the border can lengthen the run: with slots 1, nil, 3 the border is 1, and
      // filling index 1 takes it to 3.
      if (*index == border_) advanceBorder();
      return;
    }
    if (*index == count_) {
      append(std::move(value));
      advanceBorder();
      return;
    }
  }
  rest_[key] = std::move(value);
}

// The caller may write anything through the reference, nil included, so handing out a list slot
// marks the border stale. Write before the next length(), which counts the slots and caches the
// result.
Value& Value::Table::slotFor(const Key& key) {
  if (auto index = listIndex(key)) {
    if (*index < count_) {
      markStale();
      return slot(*index);
    }
    if (*index == count_) {
      markStale();
      return append(Value());
    }
  }
  return rest_[key];
}

void Value::Table::remove(const Key& key) {
  if (auto index = listIndex(key); index && *index < count_) {
    // The slot stays (references to later slots keep their place); it reads as absent.
    slot(*index) = Value();
    // Items past the new hole no longer count: removing key 2 from a full list of five makes the
    // border 1.
    if (border_ != kStale && *index < border_) border_ = *index;
    return;
  }
  rest_.erase(key);
}

// ---- Table access ----

const Value& Value::get(const Key& key) const {
  const Table* table = tableOrNull();
  if (!table) return kNil;
  const Value* found = table->find(key);
  return found ? *found : kNil;
}

bool Value::has(const Key& key) const { return !get(key).isNil(); }

// Storing nil never creates a table: on a number or a text, erase() does nothing and the value
// stays as it was.
Value& Value::set(const Key& key, Value value) {
  if (value.isNil()) {
    erase(key);
    return *this;
  }
  if (!isTable()) data_ = std::make_unique<Table>();
  std::get<std::unique_ptr<Table>>(data_)->put(key, std::move(value));
  return *this;
}

Value& Value::at(const Key& key) {
  if (!isTable()) data_ = std::make_unique<Table>();
  return std::get<std::unique_ptr<Table>>(data_)->slotFor(key);
}

void Value::erase(const Key& key) {
  if (auto* table = std::get_if<std::unique_ptr<Table>>(&data_)) (*table)->remove(key);
}

const Value::Table& Value::entries() const {
  const Table* table = tableOrNull();
  return table ? *table : kEmptyTable;
}

Value::Table& Value::entries() {
  if (!isTable()) data_ = std::make_unique<Table>();
  Table& table = *std::get<std::unique_ptr<Table>>(data_);
  // The walk hands out every slot for writing.
  table.markStale();
  return table;
}

size_t Value::size() const {
  size_t n = 0;
  for (const auto& [key, value] : entries()) n += value.isNil() ? 0 : 1;
  return n;
}

// Takes what appendAtBorder() turns down: nil, which is dropped, a non-table, a full chunk, a hole
// or a number key in the map. With slots 1, nil, 3 the value lands at key 2 and the length becomes
// 3.
void Value::pushSlowly(Value value) {
  if (value.isNil()) return;
  if (!isTable()) data_ = std::make_unique<Table>();
  Table& table = *std::get<std::unique_ptr<Table>>(data_);
  table.put(Key(static_cast<double>(table.length() + 1)), std::move(value));
}

bool Value::operator==(const Value& other) const {
  if (type() != other.type()) return false;
  switch (type()) {
    case Type::Nil: return true;
    case Type::Boolean: return asBool() == other.asBool();
    case Type::Number: return asNumber() == other.asNumber();
    case Type::Text: return asText() == other.asText();
    case Type::Opaque: return opaqueLabel() == other.opaqueLabel();
    case Type::Table: {
      // With equal counts of non-nil entries, finding each of ours in the other proves it has no
      // extras. A NaN inside makes a table differ even from its own copy.
      if (size() != other.size()) return false;
      for (const auto& [key, value] : entries()) {
        if (!value.isNil() && other.get(key) != value) return false;
      }
      return true;
    }
  }
  return false;
}

std::string Value::toString() const {
  switch (type()) {
    case Type::Nil: return "nil";
    case Type::Boolean: return asBool() ? "true" : "false";
    case Type::Number: return formatNumber(asNumber());
    case Type::Text: return asText();
    case Type::Opaque: return opaqueLabel().empty() ? "opaque" : opaqueLabel();
    case Type::Table: return "table";
  }
  return "";
}

std::string formatNumber(double n) {
  if (std::isnan(n)) return "nan";
  if (std::isinf(n)) return n > 0 ? "inf" : "-inf";
  // Whole numbers below 1e15 are written without an exponent, and negative zero becomes "0". At
  // 1e15 to_chars takes over and picks the shorter "1e+15".
  if (n == std::floor(n) && std::fabs(n) < 1e15) {
    return std::to_string(static_cast<long long>(n));
  }
  char buf[64];
  auto result = std::to_chars(buf, buf + sizeof buf, n);
  return std::string(buf, result.ptr);
}

bool readsAsNumber(std::string_view text, double* out) {
  if (text.empty() || text.size() > 64) return false;
  // Most keys are words: only a digit, a sign or a point can begin a number.
  char first = text.front();
  if (!(first >= '0' && first <= '9') && first != '-' && first != '+' && first != '.') return false;
  std::string copy(text);
  const char* begin = copy.c_str();
  if (std::isspace(static_cast<unsigned char>(*begin))) return false;
  char* end = nullptr;
  double n = std::strtod(begin, &end);
  // The whole text must be used up and the result finite, so "12abc", "-inf" and "1e999" are
  // refused. Hexadecimal such as "0x10" passes, as strtod takes it.
  if (end != begin + copy.size() || !std::isfinite(n)) return false;
  if (out) *out = n;
  return true;
}

std::string keyText(const Value::Key& key) {
  if (auto* n = std::get_if<double>(&key)) return formatNumber(*n);
  return std::get<std::string>(key);
}

}  // namespace engine
