#pragma once
// Desaturated drawing: colours mixed with their own grey, and grey copies of textures.
#include "engine/display/Geometry.hpp"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

/// The colour mixed with its grey (its luma) by `amount`: 0 keeps it, 1 gives the grey.
Color desaturated(const Color& color, double amount);

/// A grey copy of a texture, of the same size and alpha, read back through the renderer so that
/// it matches whatever the texture holds. The renderer's target and clip are left as they were.
/// Null when the renderer cannot read the texture back.
SDL_Texture* makeGreyCopy(SDL_Renderer* sdl, SDL_Texture* source);

}  // namespace engine
