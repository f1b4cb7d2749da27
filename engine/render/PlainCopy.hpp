#pragma once
// Copying a texture onto a target texture through the renderer, for textures made from other
// textures (scaled regions, grey copies) once the decoded pictures are gone.
#include <cstdint>
#include <functional>

struct SDL_Rect;
struct SDL_Surface;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

/// Copies the `src` region of `source` (all of it when null) onto the whole of `canvas`, a target
/// texture, plainly (the source's own colours and alpha, no blending), then runs `then` while
/// the canvas is still the render target. The renderer's target, clip and draw colour and the
/// source's blend mode and colour mods are put back. False when the canvas cannot be drawn into.
bool copyOnto(SDL_Renderer* sdl, SDL_Texture* source, const SDL_Rect* src, SDL_Texture* canvas,
              const std::function<void()>& then = {});

/// The `src` region of `source` (all of it when null) scaled to w x h as a copy draws it, read
/// back into a new surface of the pixel format (the caller frees it); null when it cannot be.
SDL_Surface* readBack(SDL_Renderer* sdl, SDL_Texture* source, const SDL_Rect* src, int w, int h, uint32_t format);

}  // namespace engine
