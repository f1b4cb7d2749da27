#include "engine/render/Translucency.hpp"

#include <SDL.h>

#include <algorithm>

#include "engine/render/BlendRows.hpp"

namespace engine {

RegionLook lookAt(const SDL_Surface* s, SDL_Rect r) {
  RegionLook look;
  if (!s || s->format->BytesPerPixel != 4) return look;
  if (r.w <= 0 || r.h <= 0) r = SDL_Rect{0, 0, s->w, s->h};
  const SDL_Rect all{0, 0, s->w, s->h};
  if (!SDL_IntersectRect(&r, &all, &r)) return look;
  const Uint32 alphaMask = s->format->Amask;
  const Uint32 first =
      *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + r.y * s->pitch + r.x * 4);
  bool opaque = alphaMask == 0 || (first & alphaMask) == alphaMask, flat = true;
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

bool clipTo(const SDL_Surface* target, SDL_Rect& area) {
  const SDL_Rect all{0, 0, target->w, target->h};
  return SDL_IntersectRect(&area, &all, &area);
}

Uint32* rowOf(SDL_Surface* s, int x, int y) {
  return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch) + x;
}

}  // namespace

bool canBlendInto(const SDL_Surface* target) {
  return target && target->pixels &&
         (target->format->format == SDL_PIXELFORMAT_RGB888 || target->format->format == SDL_PIXELFORMAT_ARGB8888);
}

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

void blendFaded(SDL_Surface* target, SDL_Rect area, const SDL_Surface* from, int fromX, int fromY, uint8_t alpha,
                const PictureRuns* runs) {
  if (!canBlendInto(target) || !from || from->format->format != SDL_PIXELFORMAT_ARGB8888) return;
  SDL_Rect wanted = area;
  if (!clipTo(target, area)) return;
  fromX += area.x - wanted.x;
  fromY += area.y - wanted.y;
  area.w = std::min(area.w, from->w - fromX);
  area.h = std::min(area.h, from->h - fromY);
  if (fromX < 0 || fromY < 0 || area.w <= 0 || area.h <= 0) return;
  const bool withAlpha = target->format->Amask != 0;
  if (runs && !runs->fit(from->h)) runs = nullptr;
  if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
  for (int y = 0; y < area.h; ++y) {
    const auto* source =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(from->pixels) + (fromY + y) * from->pitch);
    // Picture pixels begin up to end of this row, onto the target pixels under them.
    auto blend = [&](int begin, int end, bool opaque) {
      Uint32* to = rowOf(target, area.x + begin - fromX, area.y + y);
      if (opaque && alpha == 255) {
        blendrows::opaque(to, source + begin, end - begin, withAlpha);
      } else {
        blendrows::faded(to, source + begin, end - begin, alpha, withAlpha);
      }
    };
    if (!runs) {
      blend(fromX, fromX + area.w, false);
      continue;
    }
    // The row's runs, within the area.
    const auto row = static_cast<size_t>(fromY + y);
    for (size_t i = row ? runs->rowEnd[row - 1] : 0; i < runs->rowEnd[row]; ++i) {
      const PictureRuns::Run& run = runs->runs[i];
      const int begin = std::max<int>(fromX, run.begin), end = std::min<int>(fromX + area.w, run.end);
      if (begin < end) blend(begin, end, run.opaque);
    }
  }
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
}

}  // namespace engine
