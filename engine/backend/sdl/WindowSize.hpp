#pragma once
// The size a window first opens at: the content's aspect ratio, as large as fits nine tenths of
// the desktop (SDL's video must be started).
#include <SDL_rect.h>

namespace engine {

SDL_Point firstWindowSize(double contentWidth, double contentHeight);

}  // namespace engine
