/*
 * Clamps numbers into a field's range and logs a field the first time clamping changes its value.
 * whole() and bringIntoRange() both go through number(), and report() keeps the names already
 * logged, so the limit of one line per field holds for each CheckedNumbers object.
 */
#include "game/shell/CheckedNumber.hpp"

#include <cmath>

#include "engine/core/Log.hpp"

namespace game {

double clampToRange(double number, const NumberRange& range) {
  // NaN compares false with both bounds and would pass the two checks below. It becomes 0 when the
  // range lies on both sides of zero, else the lowest: 1 for a range of 1 to 10.
  if (std::isnan(number)) number = range.lowest < 0 && range.highest > 0 ? 0 : range.lowest;
  if (number < range.lowest) number = range.lowest;
  if (number > range.highest) number = range.highest;
  return range.whole ? std::trunc(number) : number;
}

double CheckedNumbers::number(const engine::Value& value, std::string_view field, const NumberRange& range,
                              double fallback) {
  if (!value.isNumber()) return clampToRange(fallback, range);
  const double used = clampToRange(value.asNumber(), range);
  // A stored NaN differs from every number, so it is reported too.
  if (used != value.asNumber()) report(field, value, used);
  return used;
}

int64_t CheckedNumbers::whole(const engine::Value& value, std::string_view field, const NumberRange& range,
                              int64_t fallback) {
  NumberRange wholeRange = range;
  wholeRange.whole = true;
  return static_cast<int64_t>(number(value, field, wholeRange, static_cast<double>(fallback)));
}

bool CheckedNumbers::bringIntoRange(engine::Value& table, const engine::Value::Key& key, std::string_view field,
                                    const NumberRange& range) {
  if (!table.isTable() || !table.has(key)) return false;
  const engine::Value& stored = table.get(key);
  if (!stored.isNumber()) return false;
  // The fallback 0 is never used, since the entry is known to be a number here.
  const double used = number(stored, field, range, 0);
  if (used == stored.asNumber()) return false;
  table.set(key, used);
  return true;
}

void CheckedNumbers::report(std::string_view field, const engine::Value& found, double used) {
  if (!reported_.emplace(field).second) return;
  log_.line("[" + source_ + "]: " + std::string(field) + " " + found.toString() + " is out of range; " +
            engine::Value(used).toString() + " is used");
}

}  // namespace game
