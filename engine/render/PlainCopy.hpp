#pragma once
// Reading a texture's pixels once the decoded pictures are gone (a region's look, scaled copies,
// grey copies). A software renderer keeps a streaming texture's pixels in memory and hands them
// out as they are: those are read in place. Any other texture is copied onto a target texture
// through the renderer and read back.
#include <cstdint>
#include <functional>

struct SDL_Rect;
struct SDL_Surface;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

/// Whether this renderer's textures made by `textureFrom` can be read in place.
bool readsInPlace(SDL_Renderer* sdl);

/// A blended texture of the pixels, which it takes and frees. Made so that its pixels can be read
/// in place where the renderer allows it. Null when it cannot be made.
SDL_Texture* textureFrom(SDL_Renderer* sdl, SDL_Surface* pixels);

/// A texture's own pixels seen as a surface while this lives, without a copy; surface() is null
/// when they cannot be reached so (a texture of a renderer that does not read in place, or not
/// made by `textureFrom`).
class TexturePixels {
 public:
  TexturePixels(SDL_Renderer* sdl, SDL_Texture* texture);
  ~TexturePixels();
  TexturePixels(const TexturePixels&) = delete;
  TexturePixels& operator=(const TexturePixels&) = delete;
  SDL_Surface* surface() const { return view_; }

 private:
  SDL_Texture* texture_ = nullptr;
  SDL_Surface* view_ = nullptr;
};

/// Copies the `src` region of `source` (all of it when null) onto the whole of `canvas`, a target
/// texture, plainly (the source's own colours and alpha, no blending), then runs `then` while
/// the canvas is still the render target. The renderer's target, clip and draw colour and the
/// source's blend mode and colour mods are put back. False when the canvas cannot be drawn into.
bool copyOnto(SDL_Renderer* sdl, SDL_Texture* source, const SDL_Rect* src, SDL_Texture* canvas,
              const std::function<void()>& then = {});

/// The `src` region of `source` (all of it when null) scaled to w x h as a copy draws it, in a
/// new surface of the 32-bit pixel format (the caller frees it); null when it cannot be. Read in
/// place where the texture allows it (the same pixels as drawn and read back, without the two
/// full-size copies on the way).
SDL_Surface* readBack(SDL_Renderer* sdl, SDL_Texture* source, const SDL_Rect* src, int w, int h, uint32_t format);

/// The same, always drawn onto a target texture and read back (for comparing the two ways).
SDL_Surface* drawnAndReadBack(SDL_Renderer* sdl, SDL_Texture* source, const SDL_Rect* src, int w, int h,
                              uint32_t format);

}  // namespace engine
