/*
 * Copies rows of four-byte pixels between surfaces of one format, after clipping the rectangle
 * first to the target and then to the source.
 */
#include "engine/render/DirectCopy.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace engine {

bool canCopyInto(const SDL_Surface* target, const SDL_Surface* from) {
  return target && from && target->pixels && from->pixels && target->format->BytesPerPixel == 4 &&
         target->format->format == from->format->format;
}

void copyOpaque(SDL_Surface* target, SDL_Rect area, const SDL_Surface* from, int fromX, int fromY) {
  if (!canCopyInto(target, from)) return;
  const SDL_Rect all{0, 0, target->w, target->h};
  const SDL_Rect wanted = area;
  if (!SDL_IntersectRect(&wanted, &all, &area)) return;
  // Clipping the left or top edge moves the source start equally: an area at x = -10 is cut to 0,
  // so fromX grows by 10.
  fromX += area.x - wanted.x;
  fromY += area.y - wanted.y;
  area.w = std::min(area.w, from->w - fromX);
  area.h = std::min(area.h, from->h - fromY);
  // A source start that is still negative copies nothing; it is not clipped.
  if (fromX < 0 || fromY < 0 || area.w <= 0 || area.h <= 0) return;
  if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
  const auto* source = static_cast<const Uint8*>(from->pixels) + fromY * from->pitch + fromX * 4;
  // Computed after the lock, because locking may change the pixel pointer.
  auto* to = static_cast<Uint8*>(target->pixels) + area.y * target->pitch + area.x * 4;
  const size_t bytes = static_cast<size_t>(area.w) * 4;
  for (int y = 0; y < area.h; ++y, source += from->pitch, to += target->pitch) std::memcpy(to, source, bytes);
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
}

}  // namespace engine
