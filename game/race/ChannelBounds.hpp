#pragma once
// What another device published is shown in the lobby, the run and the race result: these bring
// it into what those screens can show (a name of a few characters, counts that fit their boxes,
// a character that exists, a survival time that a race can have).
#include <string>
#include <string_view>

#include "game/shell/CheckedNumber.hpp"

namespace game::race {

/// Names longer than this many characters are cut, the last shown place taken by an ellipsis.
inline constexpr size_t kShownNameLength = 10;
inline constexpr double kLargestCount = 999999;
inline constexpr int kCharacters = 10;
/// A day: no race lasts longer.
inline constexpr double kLongestRaceSeconds = 86400;

/// The name without control characters (or broken UTF-8), cut to kShownNameLength characters
/// with an ellipsis; an empty result reads as `fallback`.
std::string shownName(std::string_view name, std::string_view fallback);
/// Races run and races won.
inline constexpr NumberRange kCountRange{0, kLargestCount};
/// Whole seconds survived.
inline constexpr NumberRange kSecondsRange{0, kLongestRaceSeconds};

/// A character number 1..kCharacters; anything else is character 1.
int boundedCharacter(double playerNum);

}  // namespace game::race
