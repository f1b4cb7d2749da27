#pragma once
// The size a window first opens at: the content's aspect ratio as large as fits nine tenths of
// the desktop, or a device's named screen, made smaller only when it does not fit there (SDL's
// video must be started).
#include <SDL_rect.h>

namespace engine {

SDL_Point firstWindowSize(double width, double height, bool screenNamed = false);

}  // namespace engine
