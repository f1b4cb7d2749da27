/*
 * Greys single colours and whole textures with one shared weighting of red, green and blue, so a
 * fully desaturated colour and a texture's grey pixel agree up to rounding.
 */
#include "engine/render/Desaturation.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/PlainCopy.hpp"

namespace engine {

namespace {
double luma(double r, double g, double b) { return 0.2126 * r + 0.7152 * g + 0.0722 * b; }
}  // namespace

Color desaturated(const Color& c, double amount) {
  // Written as a negation so that NaN, like zero and below, returns the colour unchanged.
  if (!(amount > 0)) return c;
  amount = std::min(amount, 1.0);
  const double grey = luma(c.r, c.g, c.b);
  // A channel of 200 with grey 100 and amount 0.25 becomes 175.
  auto mix = [&](double v) { return v + (grey - v) * amount; };
  return {mix(c.r), mix(c.g), mix(c.b), c.a};
}

SDL_Texture* makeGreyCopy(SDL_Renderer* sdl, SDL_Texture* source) {
  int w = 0, h = 0;
  if (SDL_QueryTexture(source, nullptr, nullptr, &w, &h) != 0 || w <= 0 || h <= 0) return nullptr;
  SDL_Surface* read = readBack(sdl, source, nullptr, w, h, SDL_PIXELFORMAT_RGBA32);
  if (!read) return nullptr;
  auto* pixels = static_cast<Uint8*>(read->pixels);
  for (int y = 0; y < h; ++y) {
    Uint8* row = pixels + static_cast<ptrdiff_t>(y) * read->pitch;
    // RGBA32 fixes the byte order on either endianness, so i + 3 is alpha and stays untouched.
    for (int i = 0; i < w * 4; i += 4) {
      const auto grey = static_cast<Uint8>(std::lround(luma(row[i], row[i + 1], row[i + 2])));
      row[i] = row[i + 1] = row[i + 2] = grey;
    }
  }
  SDL_Texture* copy = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
  if (copy) SDL_UpdateTexture(copy, nullptr, read->pixels, read->pitch);
  SDL_FreeSurface(read);
  if (!copy) return nullptr;
  SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
  return copy;
}

}  // namespace engine
