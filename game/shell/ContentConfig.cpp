/*
 * Picks the content area, antialiasing and image variants from the model name, and for iPhones
 * from the screen size too.
 */
#include "game/shell/ContentConfig.hpp"

#include <algorithm>

namespace game {

ContentConfig contentConfigFor(const std::string& model, engine::ScreenSize screen) {
  if (model == "iPad" || model == "iPad Simulator") return {1024, 768, false, {{"@2x", 2}}};
  const bool iPhone = model == "iPhone" || model == "iPod touch" || model == "iPhone Simulator";
  // The screen's portrait height is its longer side.
  const int tallSide = std::max(screen.width, screen.height);
  // A screen 1136 pixels tall gets the wider area; one of exactly 960 falls through to the next
  // line.
  if (iPhone && tallSide > 960) return {1136, 640, true, {}};
  if (iPhone) return {960, 640, true, {{"@0.5x", 0.5}}};
  return {960, 640, true, {{"@0.5x", 0.5}, {"@2x", 2}}};
}

}  // namespace game
