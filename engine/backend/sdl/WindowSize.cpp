/*
 * Fits the content to the desktop's usable area, taking 1280 by 800 when SDL reports none, and
 * keeps at least 320 by 200.
 */
#include "engine/backend/sdl/WindowSize.hpp"

#include <SDL.h>

#include <algorithm>

namespace engine {

SDL_Point firstWindowSize(double width, double height, bool screenNamed) {
  SDL_Rect usable{0, 0, 1280, 800};
  SDL_GetDisplayUsableBounds(0, &usable);
  // The tighter side decides: 960 by 640 content on 1280 by 800 gives min(1.2, 1.125), so 1080 by
  // 720.
  const double room = std::min(usable.w * 0.9 / width, usable.h * 0.9 / height);
  const double fit = screenNamed ? std::min(1.0, room) : room;
  return {std::max(320, static_cast<int>(width * fit)), std::max(200, static_cast<int>(height * fit))};
}

}  // namespace engine
