/*
 * Finds an image's pixel size, without decoding when the file is a PNG: the first 24 bytes are
 * read and checked, and the size is taken from them. A file with another signature is decoded
 * whole by SDL_image just to learn its size. Failures come back as an empty optional.
 */
#include "engine/display/ImageHeader.hpp"

#include <SDL_image.h>

#include <cstring>
#include <fstream>

namespace engine {

namespace {
constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr size_t kPngHeaderBytes = 24;  // signature, IHDR length and type, width, height
// PNG's own limit on a dimension.
constexpr unsigned long kPngMaxDimension = 0x7fffffffUL;

// Each byte is widened before its shift, since a top byte of 0x80 or more shifted by 24 would
// overflow int. Bytes 00 00 02 80 give 2 * 256 + 128 = 640.
unsigned long bigEndian(const unsigned char* p) {
  return (static_cast<unsigned long>(p[0]) << 24) | (static_cast<unsigned long>(p[1]) << 16) |
         (static_cast<unsigned long>(p[2]) << 8) | p[3];
}
}  // namespace

std::optional<ImageSize> pngHeaderSize(const unsigned char* bytes, size_t length) {
  if (length < kPngHeaderBytes || std::memcmp(bytes, kPngSignature, sizeof kPngSignature) != 0) return std::nullopt;
  if (bigEndian(bytes + 8) != 13 || std::memcmp(bytes + 12, "IHDR", 4) != 0) return std::nullopt;
  const unsigned long w = bigEndian(bytes + 16), h = bigEndian(bytes + 20);
  if (w == 0 || h == 0 || w > kPngMaxDimension || h > kPngMaxDimension) return std::nullopt;
  return ImageSize{static_cast<int>(w), static_cast<int>(h)};
}

std::optional<ImageSize> readImageSize(const std::string& fullPath) {
  std::ifstream in(fullPath, std::ios::binary);
  if (!in) return std::nullopt;
  unsigned char header[kPngHeaderBytes];
  in.read(reinterpret_cast<char*>(header), sizeof header);
  const size_t got = static_cast<size_t>(in.gcount());
  // A file with the PNG signature but a bad or cut-off header ends here with no size; it does not
  // go on to the decoder.
  if (got >= sizeof kPngSignature && std::memcmp(header, kPngSignature, sizeof kPngSignature) == 0)
    return pngHeaderSize(header, got);
  // Other formats: decode once (the game ships only PNGs).
  SDL_Surface* surface = IMG_Load(fullPath.c_str());
  if (!surface) return std::nullopt;
  ImageSize size{surface->w, surface->h};
  SDL_FreeSurface(surface);
  return size;
}

}  // namespace engine
