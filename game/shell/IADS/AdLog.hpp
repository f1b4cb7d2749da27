#pragma once
// The ad facade's own log lines: "[AD]", the level, the part that speaks, then the text, as in
// "[AD][WARNING][AD] Is not active.".
#include <string>
#include <string_view>

namespace game {

enum class AdLevel { Error, Warning, Info, Success };

std::string adLine(AdLevel level, std::string_view part, std::string_view text);

}  // namespace game
