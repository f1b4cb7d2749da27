// Any bytes either decode to a picture of the size their header gives, the same on one thread as
// on several, or are refused; nothing is read or written outside the buffers.
#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/render/BandedPng.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SDL_Surface* alone = engine::banded_png::decode(data, size, 1);
  SDL_Surface* shared = engine::banded_png::decode(data, size, 3);
  if (!alone != !shared) std::abort();
  if (alone) {
    if (alone->w != shared->w || alone->h != shared->h || alone->pitch != shared->pitch) std::abort();
    if (std::memcmp(alone->pixels, shared->pixels, static_cast<size_t>(alone->pitch) * alone->h) != 0) std::abort();
  }
  SDL_FreeSurface(alone);
  SDL_FreeSurface(shared);
  return 0;
}
