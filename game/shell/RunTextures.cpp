#include "game/shell/RunTextures.hpp"

namespace game {

const std::vector<std::string>& runTextures() {
  static const std::vector<std::string> textures = [] {
    std::vector<std::string> files = {
        "Player/background.png",    "Player/ui_game.png", "Player/wall.png", "Player/player_special.png",
        "Player/rain_dark_25%.png", "Player/hit.png",     "text/target.png",
    };
    // The HUD's counters show their figures digit by digit from the first metres on.
    for (const char* counter : {"coin", "meter", "target"}) {
      for (int digit = 0; digit <= 9; ++digit)
        files.push_back("text/" + std::string(counter) + "_0" + std::to_string(digit) + ".png");
    }
    return files;
  }();
  return textures;
}

}  // namespace game
