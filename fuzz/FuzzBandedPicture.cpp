// Any bytes either decode to a picture of the size their header gives, the same on one thread as
// on several, or are refused; nothing is read or written outside the buffers. The chunks'
// checksums are mended first, so that changed bytes reach the band table and the rows instead of
// being refused at the first check.
#include <zlib.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/render/BandedPng.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> png(data, data + size);
  auto read32 = [&](size_t at) {
    return uint32_t{png[at]} << 24 | uint32_t{png[at + 1]} << 16 | uint32_t{png[at + 2]} << 8 | png[at + 3];
  };
  for (size_t at = 8; at + 12 <= png.size();) {
    const uint32_t length = read32(at);
    if (length > png.size() - at - 12) break;
    if (at == 8 && length == 13 && (read32(at + 8) > 2048 || read32(at + 12) > 2048)) return 0;  // memory kept small
    const uLong crc = crc32(0, png.data() + at + 4, length + 4);
    for (int i = 0; i < 4; ++i) png[at + 8 + length + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
    at += 12 + size_t{length};
  }
  SDL_Surface* alone = engine::banded_png::decode(png.data(), png.size(), 1);
  SDL_Surface* shared = engine::banded_png::decode(png.data(), png.size(), 3);
  if (!alone != !shared) std::abort();
  if (alone) {
    if (alone->w != static_cast<int>(read32(16)) || alone->h != static_cast<int>(read32(20))) std::abort();
    if (alone->w != shared->w || alone->h != shared->h || alone->pitch != shared->pitch) std::abort();
    if (std::memcmp(alone->pixels, shared->pixels, static_cast<size_t>(alone->pitch) * alone->h) != 0) std::abort();
  }
  SDL_FreeSurface(alone);
  SDL_FreeSurface(shared);
  return 0;
}
