#pragma once
// One checked conversion for numbers that come from outside the program (records, the race
// channel, network replies): a value out of its field's sane range, not finite, or not whole where
// a whole number is due is brought into range, and the first such value of each field is logged.
// Every later conversion to an integer type is then safe.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "engine/storage/Value.hpp"

namespace engine {
class Log;
}

namespace game {

/// The sane range of a field. Whole fields are rounded toward zero.
struct NumberRange {
  double lowest;
  double highest;
  bool whole = true;
};

/// The most coins (and prices) a record may hold: far above any reachable balance, and exact and
/// safe in every integer type the game converts to.
inline constexpr double kMostCoins = 1e12;

/// The number brought into the range; a non-number or NaN gives the fallback, infinities the ends.
double clampToRange(double number, const NumberRange& range);

class CheckedNumbers {
 public:
  /// `source` names where the numbers come from in the log ("Game.json", "race channel").
  CheckedNumbers(engine::Log& log, std::string source) : log_(log), source_(std::move(source)) {}

  /// The value as a number in range: a non-number gives the fallback (itself brought into range).
  double number(const engine::Value& value, std::string_view field, const NumberRange& range, double fallback);
  /// The same as a whole number; the range must lie within int64_t.
  int64_t whole(const engine::Value& value, std::string_view field, const NumberRange& range, int64_t fallback);
  /// Brings a number stored at table[key] into range in place; a missing or non-number entry
  /// stays as it is. True when it changed.
  bool bringIntoRange(engine::Value& table, const engine::Value::Key& key, std::string_view field,
                      const NumberRange& range);

 private:
  void report(std::string_view field, const engine::Value& found, double used);

  engine::Log& log_;
  std::string source_;
  std::set<std::string, std::less<>> reported_;
};

}  // namespace game
