#pragma once
// Copying opaque pixels straight into a software renderer's surface. SDL copies a region of a
// surface eight bytes at a time unless its rows start on 16-byte boundaries, which a picture
// scrolled or shown off its left edge seldom does; a row-by-row memcpy has no such cost.
#include <SDL_rect.h>

struct SDL_Surface;

namespace engine {

/// Whether copyOpaque can write `from`'s pixels into `target` exactly as SDL's plain copy of a
/// texture in that format would (the same pixel format: the bytes are copied as they are).
bool canCopyInto(const SDL_Surface* target, const SDL_Surface* from);

/// Copies the pixels of `from`, starting at (fromX, fromY), over `area` of the target, as SDL's
/// unblended copy does. The area is clipped to the target and to what `from` holds.
void copyOpaque(SDL_Surface* target, SDL_Rect area, const SDL_Surface* from, int fromX, int fromY);

}  // namespace engine
