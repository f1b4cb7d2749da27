#pragma once
// The pictures a run draws from its first frame. The menus that lead into a run have them
// decoded while they idle, so entering a run does not stop to decode its sheets.
#include <string>
#include <vector>

namespace game {

const std::vector<std::string>& runTextures();

}  // namespace game
