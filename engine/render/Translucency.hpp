#pragma once
// Drawing see-through pictures cheaply on a software renderer. SDL blends a picture that has its
// own see-through pixels and is faded as a whole with a slow per-pixel path (about five times
// the cost of an opaque copy of the same size), and a blended filled rectangle nearly as
// slowly. Where the renderer's pixels can be reached, both are blended here instead, with the
// same arithmetic SDL uses (so the picture is the same) a few pixels at a time; a picture of
// one flat colour is drawn as a filled rectangle either way.
#include <cstdint>
#include <optional>
#include <vector>

#include <SDL_rect.h>

#include "engine/render/PictureRuns.hpp"

struct SDL_Surface;

namespace engine {

/// What a picture region's pixels allow.
struct RegionLook {
  bool opaque = false;                 // no see-through pixel
  bool flat = false;                   // every pixel the same colour and alpha
  uint8_t r = 0, g = 0, b = 0, a = 0;  // that colour, when flat
};

/// Looks at a region of 32-bit pixels with alpha (the whole surface when `region` is empty).
RegionLook lookAt(const SDL_Surface* pixels, SDL_Rect region);

/// Whether the blends below can write to a target of this surface's format (32-bit XRGB or
/// ARGB, the formats of a window's surface and of the game's offscreen targets).
bool canBlendInto(const SDL_Surface* target);

/// Blends one colour over `area` of the target as SDL's blended filled rectangle does.
void blendFlat(SDL_Surface* target, SDL_Rect area, uint8_t r, uint8_t g, uint8_t b, uint8_t a);

/// Blends the ARGB8888 pixels of `from`, starting at (fromX, fromY), over `area` of the target,
/// faded by `alpha` / 255, as SDL's blended copy of a faded texture does. With the picture's
/// runs, only the parts of its rows that can show are visited.
void blendFaded(SDL_Surface* target, SDL_Rect area, const SDL_Surface* from, int fromX, int fromY, uint8_t alpha,
                const PictureRuns* runs = nullptr);

/// Turns an ARGB8888 picture's colours into its colours times its alpha, as a blend at full
/// alpha first works them out; `blendPremultiplied` then blends it with half the work.
void premultiply(SDL_Surface* picture);

/// Blends a premultiplied picture as `blendFaded` blends the picture it was at full alpha.
void blendPremultiplied(SDL_Surface* target, SDL_Rect area, const SDL_Surface* from, int fromX, int fromY,
                        const PictureRuns* runs = nullptr);

/// A picture whose pixels are all of one colour, kept as how much of it each pixel shows (a
/// quarter of the bytes, and the colour never read again).
struct Coverage {
  int w = 0, h = 0;
  uint32_t colour = 0;         // 0xRRGGBB
  std::vector<uint8_t> shown;  // row after row, w a row
};

/// The ARGB8888 picture as a coverage when every pixel not wholly see-through has one colour.
std::optional<Coverage> coverageOf(const SDL_Surface* picture);

/// Blends the coverage from (fromX, fromY) over `area` of the target faded by `alpha` / 255: the
/// same pixels as `blendFaded` of the picture it came from, with the same runs.
void blendCoverage(SDL_Surface* target, SDL_Rect area, const Coverage& from, int fromX, int fromY, uint8_t alpha,
                   const PictureRuns* runs = nullptr);

}  // namespace engine
