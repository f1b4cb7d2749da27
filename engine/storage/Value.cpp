#include "engine/storage/Value.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine {
namespace {
const Value kNil;
const std::string kEmptyText;
const Value::Table kEmptyTable;
}  // namespace

Value::Value(const Value& other) { *this = other; }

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

const Value& Value::get(const Key& key) const {
  auto* table = std::get_if<std::unique_ptr<Table>>(&data_);
  if (!table) return kNil;
  auto it = (*table)->find(key);
  return it == (*table)->end() ? kNil : it->second;
}

bool Value::has(const Key& key) const { return !get(key).isNil(); }

Value& Value::set(const Key& key, Value value) {
  if (value.isNil()) {
    erase(key);
    return *this;
  }
  at(key) = std::move(value);
  return *this;
}

Value& Value::at(const Key& key) {
  if (!isTable()) data_ = std::make_unique<Table>();
  return (*std::get<std::unique_ptr<Table>>(data_))[key];
}

void Value::erase(const Key& key) {
  if (auto* table = std::get_if<std::unique_ptr<Table>>(&data_)) (*table)->erase(key);
}

const Value::Table& Value::entries() const {
  if (auto* table = std::get_if<std::unique_ptr<Table>>(&data_)) return **table;
  return kEmptyTable;
}

Value::Table& Value::entries() {
  if (!isTable()) data_ = std::make_unique<Table>();
  return *std::get<std::unique_ptr<Table>>(data_);
}

size_t Value::size() const {
  size_t n = 0;
  for (const auto& [key, value] : entries()) n += value.isNil() ? 0 : 1;
  return n;
}

size_t Value::length() const {
  size_t n = 0;
  while (has(Key(static_cast<double>(n + 1)))) ++n;
  return n;
}

void Value::push(Value value) { set(Key(static_cast<double>(length() + 1)), std::move(value)); }

bool Value::operator==(const Value& other) const {
  if (type() != other.type()) return false;
  switch (type()) {
    case Type::Nil: return true;
    case Type::Boolean: return asBool() == other.asBool();
    case Type::Number: return asNumber() == other.asNumber();
    case Type::Text: return asText() == other.asText();
    case Type::Opaque: return opaqueLabel() == other.opaqueLabel();
    case Type::Table: {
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
  if (end != begin + copy.size() || !std::isfinite(n)) return false;
  if (out) *out = n;
  return true;
}

std::string keyText(const Value::Key& key) {
  if (auto* n = std::get_if<double>(&key)) return formatNumber(*n);
  return std::get<std::string>(key);
}

}  // namespace engine
