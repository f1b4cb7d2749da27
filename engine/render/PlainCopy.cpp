#include "engine/render/PlainCopy.hpp"

#include <SDL.h>

namespace engine {

bool copyOnto(SDL_Renderer* sdl, SDL_Texture* source, const SDL_Rect* src, SDL_Texture* canvas,
              const std::function<void()>& then) {
  // What the copy changes, to put back afterwards.
  SDL_Texture* target = SDL_GetRenderTarget(sdl);
  const bool clipped = SDL_RenderIsClipEnabled(sdl);
  SDL_Rect clip{};
  SDL_RenderGetClipRect(sdl, &clip);
  Uint8 dr, dg, db, da, mr, mg, mb, ma;
  SDL_GetRenderDrawColor(sdl, &dr, &dg, &db, &da);
  SDL_BlendMode mode;
  SDL_GetTextureBlendMode(source, &mode);
  SDL_GetTextureColorMod(source, &mr, &mg, &mb);
  SDL_GetTextureAlphaMod(source, &ma);

  const bool drawn = SDL_SetRenderTarget(sdl, canvas) == 0;
  if (drawn) {
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 0);
    SDL_RenderClear(sdl);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    SDL_RenderCopy(sdl, source, src, nullptr);
    if (then) then();
    SDL_SetRenderTarget(sdl, target);
  }
  SDL_RenderSetClipRect(sdl, clipped ? &clip : nullptr);
  SDL_SetRenderDrawColor(sdl, dr, dg, db, da);
  SDL_SetTextureBlendMode(source, mode);
  SDL_SetTextureColorMod(source, mr, mg, mb);
  SDL_SetTextureAlphaMod(source, ma);
  return drawn;
}

SDL_Surface* readBack(SDL_Renderer* sdl, SDL_Texture* source, const SDL_Rect* src, int w, int h, uint32_t format) {
  if (w <= 0 || h <= 0) return nullptr;
  SDL_Texture* canvas = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!canvas) return nullptr;
  SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
  bool read = false;
  if (pixels) {
    copyOnto(sdl, source, src, canvas,
             [&] { read = SDL_RenderReadPixels(sdl, nullptr, format, pixels->pixels, pixels->pitch) == 0; });
  }
  SDL_DestroyTexture(canvas);
  if (!read && pixels) {
    SDL_FreeSurface(pixels);
    pixels = nullptr;
  }
  return pixels;
}

}  // namespace engine
