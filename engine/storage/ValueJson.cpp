#include "engine/storage/ValueJson.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

using nlohmann::json;

bool isSequence(const Value& table) {
  size_t n = table.size();
  return n > 0 && table.length() == n;
}

json encode(const Value& value, JsonKeys keys) {
  switch (value.type()) {
    case Value::Type::Nil:
    case Value::Type::Opaque: return nullptr;
    case Value::Type::Boolean: return value.asBool();
    case Value::Type::Text: return value.asText();
    case Value::Type::Number: {
      double n = value.asNumber();
      if (!std::isfinite(n)) return nullptr;
      if (n == std::floor(n) && std::fabs(n) < 9.0e15) return static_cast<int64_t>(n);
      return n;
    }
    case Value::Type::Table: {
      if (isSequence(value)) {
        json out = json::array();
        for (size_t i = 1; i <= value.size(); ++i) {
          const Value& item = value.get(static_cast<int>(i));
          if (!item.isOpaque()) out.push_back(encode(item, keys));
          else out.push_back(nullptr);
        }
        return out;
      }
      json out = json::object();
      for (const auto& [key, item] : value.entries()) {
        if (item.isNil() || item.isOpaque()) continue;
        std::string name = keyText(key);
        if (keys == JsonKeys::Typed && std::holds_alternative<std::string>(key) && readsAsNumber(name)) {
          name.insert(name.begin(), '#');
        }
        out[name] = encode(item, keys);
      }
      return out;
    }
  }
  return nullptr;
}

Value::Key decodeKey(const std::string& name, JsonKeys keys) {
  if (keys == JsonKeys::Typed) {
    if (!name.empty() && name[0] == '#') return name.substr(1);
    double n = 0;
    if (readsAsNumber(name, &n)) return n;
  }
  return name;
}

// Deeper nesting than any record needs is refused rather than risking the stack.
constexpr int kMaxDepth = 256;

struct TooDeep {};

Value decode(const json& node, JsonKeys keys, int depth) {
  if (depth > kMaxDepth) throw TooDeep{};
  switch (node.type()) {
    case json::value_t::boolean: return node.get<bool>();
    case json::value_t::number_integer: return static_cast<double>(node.get<int64_t>());
    case json::value_t::number_unsigned: return static_cast<double>(node.get<uint64_t>());
    case json::value_t::number_float: return node.get<double>();
    case json::value_t::string: return node.get<std::string>();
    case json::value_t::array: {
      Value out = Value::table();
      int index = 1;
      for (const auto& item : node) out.set(index++, decode(item, keys, depth + 1));
      return out;
    }
    case json::value_t::object: {
      Value out = Value::table();
      for (const auto& [name, item] : node.items()) out.set(decodeKey(name, keys), decode(item, keys, depth + 1));
      return out;
    }
    default: return Value();
  }
}

/// nlohmann's message without its "[json.exception.parse_error.101] " tag.
std::string readableReason(std::string_view what) {
  if (!what.empty() && what.front() == '[') {
    auto close = what.find("] ");
    if (close != std::string_view::npos) what.remove_prefix(close + 2);
  }
  return std::string(what);
}

}  // namespace

std::string toJson(const Value& value, const JsonWriteOptions& options) {
  return encode(value, options.keys).dump(options.indent, ' ', false, json::error_handler_t::replace);
}

std::optional<Value> fromJson(std::string_view text, JsonKeys keys, std::string* error) {
  json parsed;
  try {
    parsed = json::parse(text.begin(), text.end());
  } catch (const json::exception& e) {
    if (error) *error = "malformed JSON: " + readableReason(e.what());
    return std::nullopt;
  }
  try {
    return decode(parsed, keys, 0);
  } catch (const TooDeep&) {
    if (error) *error = "malformed JSON: nested more than " + std::to_string(kMaxDepth) + " levels deep";
    return std::nullopt;
  }
}

}  // namespace engine
