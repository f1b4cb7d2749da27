#include "engine/backend/sdl/WindowSize.hpp"

#include <SDL.h>

#include <algorithm>

namespace engine {

SDL_Point firstWindowSize(double contentWidth, double contentHeight) {
  SDL_Rect usable{0, 0, 1280, 800};
  SDL_GetDisplayUsableBounds(0, &usable);
  const double fit = std::min(usable.w * 0.9 / contentWidth, usable.h * 0.9 / contentHeight);
  return {std::max(320, static_cast<int>(contentWidth * fit)), std::max(200, static_cast<int>(contentHeight * fit))};
}

}  // namespace engine
