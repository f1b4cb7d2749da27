#include "engine/render/PlainCopy.hpp"

#include <SDL.h>

namespace engine {

namespace {
/// The format of textures read in place: the decoded pictures' own.
constexpr uint32_t kInPlaceFormat = SDL_PIXELFORMAT_ARGB8888;

/// The region copied as SDL's software renderer copies it onto a cleared ARGB8888 target and
/// reads it back: clipped to the picture, blitted without blending (stretched nearest-neighbour
/// when the size differs), then converted to the format asked for, all in the one surface made.
SDL_Surface* copiedInPlace(SDL_Surface* view, const SDL_Rect* src, int w, int h, uint32_t format) {
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
  if (!out) return nullptr;
  const SDL_Rect whole{0, 0, view->w, view->h};
  SDL_Rect from = whole;
  if (src && !SDL_IntersectRect(src, &whole, &from)) return out;  // nothing drawn: the cleared canvas
  SDL_Surface* canvas = format == kInPlaceFormat
                            ? out
                            : SDL_CreateRGBSurfaceWithFormatFrom(out->pixels, w, h, 32, out->pitch, kInPlaceFormat);
  bool copied = canvas != nullptr;
  if (copied) {
    SDL_SetSurfaceBlendMode(view, SDL_BLENDMODE_NONE);
    SDL_Rect to{0, 0, w, h};
    copied = (from.w == w && from.h == h ? SDL_BlitSurface(view, &from, canvas, &to)
                                         : SDL_BlitScaled(view, &from, canvas, &to)) == 0;
  }
  if (canvas && canvas != out) {
    SDL_FreeSurface(canvas);
    // Pixel by pixel, each read before it is written: converted where it lies.
    copied = copied &&
             SDL_ConvertPixels(w, h, kInPlaceFormat, out->pixels, out->pitch, format, out->pixels, out->pitch) == 0;
  }
  if (!copied) {
    SDL_FreeSurface(out);
    return nullptr;
  }
  return out;
}
}  // namespace

bool readsInPlace(SDL_Renderer* sdl) {
  SDL_RendererInfo info{};
  if (!sdl || SDL_GetRendererInfo(sdl, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE)) return false;
  // A format the renderer keeps as it is (another would be converted into a second copy).
  for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
    if (info.texture_formats[i] == kInPlaceFormat) return true;
  }
  return false;
}

SDL_Texture* textureFrom(SDL_Renderer* sdl, SDL_Surface* pixels) {
  SDL_Texture* tex = nullptr;
  if (pixels->format->format == kInPlaceFormat && !SDL_MUSTLOCK(pixels) && readsInPlace(sdl)) {
    // Streaming: the software renderer then hands out the texture's own pixels when locked.
    tex = SDL_CreateTexture(sdl, kInPlaceFormat, SDL_TEXTUREACCESS_STREAMING, pixels->w, pixels->h);
    if (tex && SDL_UpdateTexture(tex, nullptr, pixels->pixels, pixels->pitch) != 0) {
      SDL_DestroyTexture(tex);
      tex = nullptr;
    }
  } else {
    tex = SDL_CreateTextureFromSurface(sdl, pixels);
  }
  SDL_FreeSurface(pixels);
  if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  return tex;
}

TexturePixels::TexturePixels(SDL_Renderer* sdl, SDL_Texture* texture) {
  Uint32 format = 0;
  int access = 0, w = 0, h = 0;
  if (!texture || SDL_QueryTexture(texture, &format, &access, &w, &h) != 0) return;
  if (access != SDL_TEXTUREACCESS_STREAMING || format != kInPlaceFormat || !readsInPlace(sdl)) return;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return;
  texture_ = texture;
  view_ = SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, pitch, format);
}

TexturePixels::~TexturePixels() {
  if (view_) SDL_FreeSurface(view_);
  if (texture_) SDL_UnlockTexture(texture_);
}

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
  SDL_ScaleMode scale = SDL_ScaleModeNearest;
  if (SDL_BYTESPERPIXEL(format) == 4 && SDL_GetTextureScaleMode(source, &scale) == 0 && scale == SDL_ScaleModeNearest) {
    const TexturePixels own(sdl, source);
    if (own.surface()) return copiedInPlace(own.surface(), src, w, h, format);
  }
  return drawnAndReadBack(sdl, source, src, w, h, format);
}

SDL_Surface* drawnAndReadBack(SDL_Renderer* sdl, SDL_Texture* source, const SDL_Rect* src, int w, int h,
                              uint32_t format) {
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
