#include "engine/render/Desaturation.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/PlainCopy.hpp"

namespace engine {

namespace {
double luma(double r, double g, double b) { return 0.2126 * r + 0.7152 * g + 0.0722 * b; }
}  // namespace

Color desaturated(const Color& c, double amount) {
  if (!(amount > 0)) return c;
  amount = std::min(amount, 1.0);
  const double grey = luma(c.r, c.g, c.b);
  auto mix = [&](double v) { return v + (grey - v) * amount; };
  return {mix(c.r), mix(c.g), mix(c.b), c.a};
}

SDL_Texture* makeGreyCopy(SDL_Renderer* sdl, SDL_Texture* source) {
  int w = 0, h = 0;
  if (SDL_QueryTexture(source, nullptr, nullptr, &w, &h) != 0 || w <= 0 || h <= 0) return nullptr;
  SDL_Texture* canvas = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!canvas) return nullptr;

  std::vector<Uint8> pixels(static_cast<size_t>(w) * h * 4);
  bool read = false;
  copyOnto(sdl, source, nullptr, canvas,
           [&] { read = SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4) == 0; });
  SDL_DestroyTexture(canvas);
  if (!read) return nullptr;

  for (size_t i = 0; i < pixels.size(); i += 4) {
    const auto grey = static_cast<Uint8>(std::lround(luma(pixels[i], pixels[i + 1], pixels[i + 2])));
    pixels[i] = pixels[i + 1] = pixels[i + 2] = grey;
  }
  SDL_Texture* copy = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!copy) return nullptr;
  SDL_UpdateTexture(copy, nullptr, pixels.data(), w * 4);
  SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
  return copy;
}

}  // namespace engine
