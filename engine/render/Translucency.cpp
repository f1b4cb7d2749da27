/*
 * Reads what a picture region is like and blends flat colours and see-through pictures straight
 * into a 32-bit surface. Picture drawing goes through one walk, which clips the box, locks the
 * target and hands over row stretches; each drawing function supplies just the arithmetic for a
 * stretch, done by the row routines of BlendRows.hpp. Runs, where given, let the walk pass over
 * what lies outside them and copy opaque stretches without blending. A picture can first be turned
 * into premultiplied pixels or into a one-colour coverage, each of which has its own blending
 * function.
 */
#include "engine/render/Translucency.hpp"

#include <SDL.h>

#include <algorithm>

#include "engine/render/BlendRows.hpp"

namespace engine {

// An empty `r` stands for the whole surface. A surface that is null or not 4 bytes a pixel, or a
// region wholly outside it, gives the default look.
RegionLook lookAt(const SDL_Surface* s, SDL_Rect r) {
  RegionLook look;
  if (!s || s->format->BytesPerPixel != 4) return look;
  if (r.w <= 0 || r.h <= 0) r = SDL_Rect{0, 0, s->w, s->h};
  const SDL_Rect all{0, 0, s->w, s->h};
  if (!SDL_IntersectRect(&r, &all, &r)) return look;
  const Uint32 alphaMask = s->format->Amask;
  const Uint32 first =
      *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + r.y * s->pitch + r.x * 4);
  // A format without an alpha mask counts as opaque throughout, since the test in the loop then
  // compares 0 with 0. Flatness compares whole pixel values, so two pixels of one colour but
  // different alpha are not flat.
  bool opaque = alphaMask == 0 || (first & alphaMask) == alphaMask, flat = true;
  // Stops after the row in which both answers have become false, as no later pixel can change
  // them.
  for (int y = r.y; y < r.y + r.h && (opaque || flat); ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch) + r.x;
    for (int x = 0; x < r.w; ++x) {
      flat = flat && row[x] == first;
      opaque = opaque && (row[x] & alphaMask) == alphaMask;
    }
  }
  look.opaque = opaque;
  look.flat = flat;
  if (flat) SDL_GetRGBA(first, s->format, &look.r, &look.g, &look.b, &look.a);
  return look;
}

namespace {

/// x / 255 rounded down, exact for x up to 255 * 255, without a division.
inline unsigned div255(unsigned x) { return (x + 1 + (x >> 8)) >> 8; }

// Cuts `area` in place; false when nothing of it lies on the target.
bool clipTo(const SDL_Surface* target, SDL_Rect& area) {
  const SDL_Rect all{0, 0, target->w, target->h};
  return SDL_IntersectRect(&area, &all, &area);
}

// The pitch counts bytes, so the row is found on a byte pointer and `x` is added after the cast,
// in pixels.
Uint32* rowOf(SDL_Surface* s, int x, int y) {
  return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch) + x;
}

}  // namespace

// Both formats keep red, green and blue in the same bits and differ in whether the top byte holds
// alpha, so one set of row routines serves them, told apart by `withAlpha`.
bool canBlendInto(const SDL_Surface* target) {
  return target && target->pixels &&
         (target->format->format == SDL_PIXELFORMAT_RGB888 || target->format->format == SDL_PIXELFORMAT_ARGB8888);
}

// The colour is multiplied by its alpha once for the whole box: a channel of 200 at alpha 128
// becomes 25600 / 255, rounded down to 100. What is there is then weighted by 255 - 128 = 127.
void blendFlat(SDL_Surface* target, SDL_Rect area, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  if (!canBlendInto(target) || !clipTo(target, area)) return;
  const bool withAlpha = target->format->Amask != 0;
  // SDL's blended fill: the colour times its alpha, plus what is there times the rest.
  const unsigned source[4] = {div255(b * a), div255(g * a), div255(r * a), a};
  if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
  for (int y = area.y; y < area.y + area.h; ++y)
    blendrows::flat(rowOf(target, area.x, y), area.w, source, 255u - a, withAlpha);
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
}

namespace {

/// Clips the area to the target and the picture of w x h, moving (fromX, fromY) with it; then
/// calls blend(row of the picture, begin, end, opaque, target pixel under begin) for each stretch
/// of the picture's rows to blend: the rows' runs within the area, or the area's rows whole.
template <typename Blend>
void forEachStretch(SDL_Surface* target, SDL_Rect area, int w, int h, int fromX, int fromY, const PictureRuns* runs,
                    Blend&& blend) {
  // Keeps the unclipped corner, so the picture's start moves by as much as the box is cut. A box
  // at x = -10, 50 wide, becomes x = 0, 40 wide, with `fromX` going from 0 to 10; a picture 30
  // wide then leaves 20 columns to draw.
  SDL_Rect wanted = area;
  if (!clipTo(target, area)) return;
  fromX += area.x - wanted.x;
  fromY += area.y - wanted.y;
  area.w = std::min(area.w, w - fromX);
  area.h = std::min(area.h, h - fromY);
  if (fromX < 0 || fromY < 0 || area.w <= 0 || area.h <= 0) return;
  // Runs that do not fit the picture's height are ignored and its rows blended whole, as `rowEnd`
  // is indexed by picture row below.
  if (runs && !runs->fit(h)) runs = nullptr;
  if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
  for (int y = 0; y < area.h; ++y) {
    const int row = fromY + y;
    auto stretch = [&](int begin, int end, bool opaque) {
      // `begin` is a picture column; taking `fromX` off it gives the offset within the clipped
      // box.
      blend(row, begin, end, opaque, rowOf(target, area.x + begin - fromX, area.y + y));
    };
    if (!runs) {
      stretch(fromX, fromX + area.w, false);
      continue;
    }
    const auto at = static_cast<size_t>(row);
    // `rowEnd` holds the index just past each row's last run, so a row starts where the one before
    // ended. With ends 2, 2, 5, row 1 has no runs and row 2 has runs 2 to 4.
    for (size_t i = at ? runs->rowEnd[at - 1] : 0; i < runs->rowEnd[at]; ++i) {
      const PictureRuns::Run& run = runs->runs[i];
      // With `fromX` 10 and a width of 20, a run of 5 to 15 is cut to 10 to 15. Target pixels
      // between runs are left untouched.
      const int begin = std::max<int>(fromX, run.begin), end = std::min<int>(fromX + area.w, run.end);
      if (begin < end) stretch(begin, end, run.opaque);
    }
  }
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
}

const Uint32* pixelRow(const SDL_Surface* picture, int row) {
  return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(picture->pixels) + row * picture->pitch);
}

/// A picture's stretches blended into the target: opaque stretches copied where `copyOpaque`
/// allows it, the rest given to `blend(to, from, count, withAlpha)`.
template <typename Blend>
void blendPicture(SDL_Surface* target, SDL_Rect area, const SDL_Surface* from, int fromX, int fromY,
                  const PictureRuns* runs, bool copyOpaque, Blend blend) {
  if (!canBlendInto(target) || !from || from->format->format != SDL_PIXELFORMAT_ARGB8888) return;
  const bool withAlpha = target->format->Amask != 0;
  forEachStretch(target, area, from->w, from->h, fromX, fromY, runs,
                 [&](int row, int begin, int end, bool opaque, Uint32* to) {
                   const Uint32* source = pixelRow(from, row) + begin;
                   if (opaque && copyOpaque) {
                     blendrows::opaque(to, source, end - begin, withAlpha);
                   } else {
                     blend(to, source, end - begin, withAlpha);
                   }
                 });
}

}  // namespace

void blendFaded(SDL_Surface* target, SDL_Rect area, const SDL_Surface* from, int fromX, int fromY, uint8_t alpha,
                const PictureRuns* runs) {
  // Opaque stretches may be copied just at full alpha; when faded, even they must mix with the
  // target.
  blendPicture(target, area, from, fromX, fromY, runs, alpha == 255,
               [alpha](Uint32* to, const Uint32* source, int count, bool withAlpha) {
                 blendrows::faded(to, source, count, alpha, withAlpha);
               });
}

// Works in place and must be done once per picture, as a second pass would multiply the colours
// again. Afterwards the pixels belong with blendPremultiplied, not blendFaded.
void premultiply(SDL_Surface* picture) {
  if (!picture || picture->format->format != SDL_PIXELFORMAT_ARGB8888) return;
  for (int y = 0; y < picture->h; ++y)
    blendrows::premultiply(reinterpret_cast<Uint32*>(static_cast<Uint8*>(picture->pixels) + y * picture->pitch),
                           picture->w);
}

void blendPremultiplied(SDL_Surface* target, SDL_Rect area, const SDL_Surface* from, int fromX, int fromY,
                        const PictureRuns* runs) {
  // There is no fade here, so an opaque stretch can be copied whatever the call: full alpha leaves
  // its colours as they were.
  blendPicture(target, area, from, fromX, fromY, runs, true,
               [](Uint32* to, const Uint32* source, int count, bool withAlpha) {
                 blendrows::premultiplied(to, source, count, withAlpha);
               });
}

// Succeeds when all pixels that show share one colour, whatever their alphas: 0x80FF0000 and
// 0xFFFF0000 do, while adding 0xFF00FF00 gives nullopt. A wholly transparent picture also
// succeeds, with zero coverage everywhere.
std::optional<Coverage> coverageOf(const SDL_Surface* picture) {
  if (!picture || picture->format->format != SDL_PIXELFORMAT_ARGB8888) return std::nullopt;
  Coverage out;
  out.w = picture->w;
  out.h = picture->h;
  out.shown.resize(static_cast<size_t>(out.w) * static_cast<size_t>(out.h));
  bool coloured = false;
  for (int y = 0; y < out.h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(picture->pixels) + y * picture->pitch);
    for (int x = 0; x < out.w; ++x) {
      const Uint32 alpha = row[x] >> 24, colour = row[x] & 0x00ffffff;
      out.shown[static_cast<size_t>(y) * static_cast<size_t>(out.w) + static_cast<size_t>(x)] =
          static_cast<uint8_t>(alpha);
      // The colour under zero alpha never shows, so it must not count as a second colour.
      if (alpha == 0) continue;
      if (coloured && colour != out.colour) return std::nullopt;
      out.colour = colour;
      coloured = true;
    }
  }
  return out;
}

void blendCoverage(SDL_Surface* target, SDL_Rect area, const Coverage& from, int fromX, int fromY, uint8_t alpha,
                   const PictureRuns* runs) {
  // The size check keeps the row offsets below within `shown`.
  if (!canBlendInto(target) || from.shown.size() != static_cast<size_t>(from.w) * static_cast<size_t>(from.h)) return;
  const bool withAlpha = target->format->Amask != 0;
  // The top byte is set just where the target has alpha, ready for filling whole stretches.
  const Uint32 opaque = from.colour | (withAlpha ? 0xff000000u : 0u);
  forEachStretch(target, area, from.w, from.h, fromX, fromY, runs,
                 [&](int row, int begin, int end, bool wholly, Uint32* to) {
                   // A wholly opaque stretch at full alpha needs no look at the coverage. Without
                   // runs no stretch is marked opaque, so every pixel takes the other branch.
                   if (wholly && alpha == 255) {
                     std::fill(to, to + (end - begin), opaque);
                   } else {
                     const uint8_t* shown = from.shown.data() + static_cast<size_t>(row) * static_cast<size_t>(from.w);
                     blendrows::coverage(to, shown + begin, end - begin, from.colour, alpha, withAlpha);
                   }
                 });
}

}  // namespace engine
