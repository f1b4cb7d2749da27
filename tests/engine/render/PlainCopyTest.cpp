/*
 * Compares pixels taken straight from a texture with pixels that SDL's software renderer draws,
 * byte by byte. Each test builds a seeded noise picture, makes a texture of it on its own renderer
 * over a 320 x 200 surface, and passes the results to one comparison that also fails on a null
 * surface. Textures have to be destroyed before their renderer goes, because SDL frees a
 * renderer's remaining textures with it.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <random>

#include "engine/render/PlainCopy.hpp"

using namespace engine;

namespace {

// A picture whose every pixel differs: random colours, with alpha 0, 255 and between in stripes.
SDL_Surface* speckled(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  std::mt19937 random(7);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w; ++x) {
      // Columns 0, 1 and 2 get alpha 0, 255 and a random value, then the pattern repeats. Clear
      // pixels still get a random colour, so a copy that loses the colour under alpha 0 is
      // noticed.
      const uint32_t alpha = x % 3 == 0 ? 0 : x % 3 == 1 ? 255 : random() & 0xFF;
      row[x] = alpha << 24 | (random() & 0xFFFFFF);
    }
  }
  return s;
}

bool samePixels(const SDL_Surface* a, const SDL_Surface* b) {
  if (!a || !b || a->w != b->w || a->h != b->h || a->format->format != b->format->format) return false;
  for (int y = 0; y < a->h; ++y) {
    // Rows are compared one at a time over w * 4 bytes, because the pitch may add padding with
    // undefined content. The 4 holds only for 32-bit formats, which the callers use.
    if (std::memcmp(static_cast<const uint8_t*>(a->pixels) + y * a->pitch,
                    static_cast<const uint8_t*>(b->pixels) + y * b->pitch, static_cast<size_t>(a->w) * 4) != 0)
      return false;
  }
  return true;
}

struct SoftwareRenderer {
  // Members are initialised in this order, and the renderer needs the surface to exist first. The
  // destructor goes the other way round.
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 320, 200, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
  ~SoftwareRenderer() {
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(target);
  }
};

}  // namespace

TEST(PlainCopy, RegionsReadInPlaceAreTheDrawnAndReadBackPixelsByteForByte) {
  SoftwareRenderer r;
  ASSERT_TRUE(readsInPlace(r.sdl));
  SDL_Surface* picture = speckled(97, 61);
  SDL_Texture* tex = textureFrom(r.sdl, SDL_DuplicateSurface(picture));
  ASSERT_NE(tex, nullptr);
  // Without this check the comparisons below could pass with no pixel having been read in place.
  ASSERT_NE(TexturePixels(r.sdl, tex).surface(), nullptr);

  struct Case {
    SDL_Rect src;  // w == 0: the whole picture
    int w, h;
  };
  // On the 97 x 61 picture, {96, 60, 1, 1} is the last pixel, {80, 50, 40, 40} has only 17 x 11
  // pixels inside, and {200, 0, 10, 10} lies wholly outside. Even that last one must give a
  // surface from both calls.
  const Case cases[] = {
      {{0, 0, 0, 0}, 97, 61},     {{5, 3, 40, 30}, 40, 30},   {{5, 3, 40, 30}, 123, 77},  {{5, 3, 40, 30}, 17, 9},
      {{0, 0, 0, 0}, 300, 190},   {{0, 0, 0, 0}, 1, 1},       {{96, 60, 1, 1}, 13, 7},    {{1, 1, 95, 59}, 96, 59},
      {{80, 50, 40, 40}, 40, 40}, {{80, 50, 40, 40}, 64, 33}, {{200, 0, 10, 10}, 10, 10},
  };
  for (const uint32_t format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_RGBA32}) {
    for (const Case& c : cases) {
      const SDL_Rect* src = c.src.w ? &c.src : nullptr;
      SDL_Surface* inPlace = readBack(r.sdl, tex, src, c.w, c.h, format);
      SDL_Surface* drawn = drawnAndReadBack(r.sdl, tex, src, c.w, c.h, format);
      EXPECT_TRUE(samePixels(inPlace, drawn)) << SDL_GetPixelFormatName(format) << " " << c.src.x << "," << c.src.y
                                              << " " << c.src.w << "x" << c.src.h << " shown " << c.w << "x" << c.h;
      SDL_FreeSurface(inPlace);
      SDL_FreeSurface(drawn);
    }
  }
  SDL_DestroyTexture(tex);
  SDL_FreeSurface(picture);
}

TEST(PlainCopy, TexturesReadInPlaceDrawAsTheRendererDrawsItsUsualTextures) {
  // The same copies (plain, blended, faded, stretched, tinted, turned) from a texture made to be
  // read in place and from one SDL makes of the same pixels.
  SDL_Surface* picture = speckled(97, 61);
  auto drawAll = [&](bool inPlace) {
    SoftwareRenderer r;
    SDL_Texture* tex =
        inPlace ? textureFrom(r.sdl, SDL_DuplicateSurface(picture)) : SDL_CreateTextureFromSurface(r.sdl, picture);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r.sdl, 40, 90, 140, 255);
    SDL_RenderClear(r.sdl);
    const SDL_Rect part{10, 5, 50, 40};
    const SDL_Rect at[] = {{0, 0, 97, 61}, {100, 0, 97, 61}, {200, 10, 150, 90}, {10, 70, 50, 40}, {70, 80, 30, 20}};
    SDL_RenderCopy(r.sdl, tex, nullptr, &at[0]);
    SDL_SetTextureAlphaMod(tex, 120);
    SDL_RenderCopy(r.sdl, tex, nullptr, &at[1]);
    // Alpha and colour mods stay on the texture until changed, so each is reset before the next
    // copy.
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_RenderCopy(r.sdl, tex, &part, &at[2]);
    SDL_SetTextureColorMod(tex, 200, 100, 50);
    SDL_RenderCopy(r.sdl, tex, &part, &at[3]);
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_RenderCopyEx(r.sdl, tex, nullptr, &at[4], 30, nullptr, SDL_FLIP_VERTICAL);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    // Unblended, this overwrites the upright 30 x 20 box, leaving only the corners of the turned
    // copy that stick out of it.
    SDL_RenderCopy(r.sdl, tex, &part, &at[4]);
    // SDL may queue draw calls; presenting runs them before the target is read.
    SDL_RenderPresent(r.sdl);
    // The result must be a separate surface, since r frees its target when the lambda returns.
    SDL_Surface* out = SDL_ConvertSurfaceFormat(r.target, SDL_PIXELFORMAT_RGB888, 0);
    SDL_DestroyTexture(tex);
    return out;
  };
  SDL_Surface* readable = drawAll(true);
  SDL_Surface* usual = drawAll(false);
  EXPECT_TRUE(samePixels(readable, usual));
  SDL_FreeSurface(readable);
  SDL_FreeSurface(usual);
  SDL_FreeSurface(picture);
}

TEST(PlainCopy, TexturesNotReadableInPlaceAreStillReadBack) {
  SoftwareRenderer r;
  SDL_Surface* picture = speckled(31, 17);
  SDL_Texture* usual = SDL_CreateTextureFromSurface(r.sdl, picture);
  EXPECT_EQ(TexturePixels(r.sdl, usual).surface(), nullptr);
  // Whole picture, own size and own format, so the result can be compared with the source
  // directly.
  SDL_Surface* read = readBack(r.sdl, usual, nullptr, 31, 17, SDL_PIXELFORMAT_ARGB8888);
  EXPECT_TRUE(samePixels(read, picture));
  SDL_FreeSurface(read);
  SDL_DestroyTexture(usual);
  SDL_FreeSurface(picture);
}
