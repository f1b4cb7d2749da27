/*
 * Finds level segments by number or by key and tells row kinds from other names. A failed lookup
 * gives nullptr or false and adds nothing to the tables. Image segments lie in a vector numbered
 * from 1, while obstacle segments lie in a map whose numbers may have gaps.
 */
#include "game/run/LevelData.hpp"

#include <array>
#include <charconv>

namespace game::run {

const ImageSegment* ImageTable::segment(int number) const {
  // The lower bound is tested first, so a negative number never reaches the unsigned cast.
  if (number < 1 || static_cast<std::size_t>(number) > segments.size()) return nullptr;
  return &segments[static_cast<std::size_t>(number) - 1];
}

const ObstacleSegment* ObstacleTable::segment(int number) const {
  auto it = segments.find(number);
  return it == segments.end() ? nullptr : &it->second;
}

const ObstacleSegment* ObstacleTable::segment(std::string_view key) const {
  constexpr std::string_view prefix = "map_";
  if (!key.starts_with(prefix) || key.size() == prefix.size()) return nullptr;
  std::string_view digits = key.substr(prefix.size());
  int number = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // Trailing characters ("map_12x") and numbers too large for an int are refused here.
  if (error != std::errc() || end != digits.data() + digits.size()) return nullptr;
  // "map_07" is not the key of segment 7.
  if (key != ObstacleTable::key(number)) return nullptr;
  return segment(number);
}

std::string ObstacleTable::key(int number) { return "map_" + std::to_string(number); }

// The comparison is exact, including case.
bool isRowKind(std::string_view type) {
  static constexpr std::array<std::string_view, 21> kinds = {
      "randomCoin",     "randomProp", "mine",      "bigfish",  "propeller1",
      "propeller2",     "propeller3", "torpedo",   "land",     "horizontalsensor",
      "verticalsensor", "depthbomb",  "delaymine", "wall1",    "wall2",
      "wall3",          "wall4",      "wall5",     "bossLine", "topCoins",
      "buttomCoins"};
  for (std::string_view kind : kinds) {
    if (kind == type) return true;
  }
  return false;
}

}  // namespace game::run
