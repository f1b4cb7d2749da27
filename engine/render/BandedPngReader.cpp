// The reading half of BandedPng.hpp: the chunks checked, the bands inflated side by side
// (libdeflate, which inflates a whole buffer at once, several times faster than a stream), each
// band's rows unfiltered straight into the picture's ARGB8888 rows.
#include <SDL.h>
#include <libdeflate.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <thread>

#include "engine/render/BandedPng.hpp"

namespace engine::banded_png {

namespace {

constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// What a band's bytes lack to end the stream: a last stored block of no bytes (the band ends on
// a byte boundary after its full flush).
constexpr uint8_t kLastEmptyBlock[] = {0x01, 0x00, 0x00, 0xff, 0xff};

uint32_t read32(const uint8_t* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
}

struct Layout {
  int width = 0, height = 0, bpp = 0;
  int bandRows = 0;
  std::vector<uint32_t> bandStarts;  // offsets into `stream`
  std::vector<uint8_t> stream;       // the image data's chunks joined: one zlib stream
};

// Every chunk's checksum is checked, so a damaged file is refused here rather than drawn wrong.
bool readLayout(const uint8_t* data, size_t size, Layout& layout) {
  if (size < sizeof kSignature || std::memcmp(data, kSignature, sizeof kSignature) != 0) return false;
  size_t at = sizeof kSignature;
  bool header = false, ended = false;
  while (!ended) {
    if (size - at < 12) return false;
    const uint32_t length = read32(data + at);
    if (length > size - at - 12) return false;
    const uint8_t* type = data + at + 4;
    const uint8_t* body = type + 4;
    if (libdeflate_crc32(0, type, length + 4) != read32(body + length)) return false;
    at += 12 + size_t{length};
    if (!header) {
      if (std::memcmp(type, "IHDR", 4) != 0 || length != 13) return false;
      layout.width = static_cast<int>(read32(body));
      layout.height = static_cast<int>(read32(body + 4));
      // 8 bits, RGB or RGBA, the only compression and filter method, not interlaced.
      if (body[8] != 8 || (body[9] != 2 && body[9] != 6) || body[10] || body[11] || body[12]) return false;
      if (layout.width <= 0 || layout.height <= 0 || layout.width > 16384 || layout.height > 16384) return false;
      layout.bpp = body[9] == 6 ? 4 : 3;
      header = true;
    } else if (std::memcmp(type, kBandChunk, 4) == 0) {
      if (length < 8 || length % 4 != 0 || !layout.stream.empty()) return false;
      layout.bandRows = static_cast<int>(read32(body));
      for (uint32_t i = 4; i < length; i += 4) layout.bandStarts.push_back(read32(body + i));
    } else if (std::memcmp(type, "IDAT", 4) == 0) {
      layout.stream.insert(layout.stream.end(), body, body + length);
    } else if (std::memcmp(type, "IEND", 4) == 0) {
      ended = true;
    } else if (!(type[0] & 0x20)) {
      return false;  // a critical chunk this reader does not know (a palette, say)
    }
  }
  // The bands cover the rows exactly and start in order inside the stream, after its header
  // (which names deflate with no preset dictionary) and before its checksum.
  const size_t bands = layout.bandStarts.size();
  if (layout.bandRows <= 0 || bands == 0 ||
      (static_cast<size_t>(layout.height) + layout.bandRows - 1) / layout.bandRows != bands)
    return false;
  const std::vector<uint8_t>& s = layout.stream;
  if (s.size() < 6 || (s[0] & 0x0f) != 8 || (s[1] & 0x20) || ((s[0] << 8) | s[1]) % 31 != 0) return false;
  if (layout.bandStarts.front() != 2) return false;
  for (size_t b = 1; b < bands; ++b)
    if (layout.bandStarts[b] <= layout.bandStarts[b - 1]) return false;
  return layout.bandStarts.back() < s.size() - 4;
}

uint8_t paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return static_cast<uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// Undoes one row's filter in place; `above` is the row before, already undone (zeros for none).
template <int Bpp>
bool unfilter(uint8_t type, uint8_t* row, const uint8_t* above, size_t bytes) {
  switch (type) {
    case 0: break;
    case 1:
      for (size_t i = Bpp; i < bytes; ++i) row[i] = static_cast<uint8_t>(row[i] + row[i - Bpp]);
      break;
    case 2:
      for (size_t i = 0; i < bytes; ++i) row[i] = static_cast<uint8_t>(row[i] + above[i]);
      break;
    case 3:
      for (size_t i = 0; i < Bpp; ++i) row[i] = static_cast<uint8_t>(row[i] + above[i] / 2);
      for (size_t i = Bpp; i < bytes; ++i) row[i] = static_cast<uint8_t>(row[i] + (row[i - Bpp] + above[i]) / 2);
      break;
    case 4:
      for (size_t i = 0; i < Bpp; ++i) row[i] = static_cast<uint8_t>(row[i] + above[i]);
      for (size_t i = Bpp; i < bytes; ++i)
        row[i] = static_cast<uint8_t>(row[i] + paeth(row[i - Bpp], above[i], above[i - Bpp]));
      break;
    default: return false;
  }
  return true;
}

template <int Bpp>
void toArgb(const uint8_t* row, int width, uint32_t* out) {
  for (int x = 0; x < width; ++x, row += Bpp) {
    const uint32_t alpha = Bpp == 4 ? row[3] : 0xffu;
    out[x] = alpha << 24 | uint32_t{row[0]} << 16 | uint32_t{row[1]} << 8 | row[2];
  }
}

// One band: inflated, unfiltered and written into its rows of the picture.
// `filtered` is the thread's room for the band's rows as stored, kept from band to band.
template <int Bpp>
bool decodeBand(const Layout& layout, size_t band, libdeflate_decompressor* inflater, std::vector<uint8_t>& filtered,
                SDL_Surface* picture) {
  const int firstRow = static_cast<int>(band) * layout.bandRows;
  const int rows = std::min(layout.bandRows, layout.height - firstRow);
  const size_t rowBytes = static_cast<size_t>(layout.width) * Bpp;
  filtered.resize((rowBytes + 1) * rows);

  const bool last = band + 1 == layout.bandStarts.size();
  const uint8_t* begin = layout.stream.data() + layout.bandStarts[band];
  const uint8_t* end =
      last ? layout.stream.data() + layout.stream.size() - 4 : layout.stream.data() + layout.bandStarts[band + 1];
  std::vector<uint8_t> ended;
  if (!last) {
    ended.assign(begin, end);
    ended.insert(ended.end(), std::begin(kLastEmptyBlock), std::end(kLastEmptyBlock));
    begin = ended.data();
    end = begin + ended.size();
  }
  // Without an out-size to report, it succeeds only when the band fills its rows exactly.
  if (libdeflate_deflate_decompress(inflater, begin, static_cast<size_t>(end - begin), filtered.data(), filtered.size(),
                                    nullptr) != LIBDEFLATE_SUCCESS)
    return false;

  const std::vector<uint8_t> none(rowBytes, 0);
  const uint8_t* above = none.data();
  for (int r = 0; r < rows; ++r) {
    uint8_t* line = filtered.data() + (rowBytes + 1) * r;
    // A band's first row refers to nothing above it (only the picture's very first may, to zeros).
    if (r == 0 && band > 0 && line[0] > 1) return false;
    if (!unfilter<Bpp>(line[0], line + 1, above, rowBytes)) return false;
    auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(picture->pixels) +
                                            static_cast<size_t>(picture->pitch) * (firstRow + r));
    toArgb<Bpp>(line + 1, layout.width, out);
    above = line + 1;
  }
  return true;
}

// A picture whose pixels are not cleared first: SDL's own surfaces are, on one thread, and for a
// large sheet that costs as much as a band's decoding. Every row is then written by its band (on
// its own thread). SDL frees the pixels with the surface, as its own aligned ones.
SDL_Surface* uncleared(int width, int height) {
  const int pitch = width * 4;
  void* pixels = SDL_SIMDAlloc(static_cast<size_t>(pitch) * height);
  if (!pixels) return nullptr;
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
  if (!picture) {
    SDL_SIMDFree(pixels);
    return nullptr;
  }
  picture->flags = (picture->flags & ~SDL_PREALLOC) | SDL_SIMD_ALIGNED;
  return picture;
}

}  // namespace

SDL_Surface* decode(const uint8_t* data, size_t size, unsigned threads, SDL_Surface* into) {
  Layout layout;
  if (!readLayout(data, size, layout)) return nullptr;
  if (into && (into->w != layout.width || into->h != layout.height || into->format->format != SDL_PIXELFORMAT_ARGB8888))
    return nullptr;
  SDL_Surface* picture = into ? into : uncleared(layout.width, layout.height);
  if (!picture) return nullptr;

  std::atomic<size_t> next{0};
  std::atomic<bool> failed{false};
  auto work = [&] {
    std::unique_ptr<libdeflate_decompressor, decltype(&libdeflate_free_decompressor)> inflater(
        libdeflate_alloc_decompressor(), &libdeflate_free_decompressor);
    if (!inflater) {
      failed = true;
      return;
    }
    std::vector<uint8_t> filtered;
    for (size_t band; !failed && (band = next++) < layout.bandStarts.size();) {
      const bool ok = layout.bpp == 4 ? decodeBand<4>(layout, band, inflater.get(), filtered, picture)
                                      : decodeBand<3>(layout, band, inflater.get(), filtered, picture);
      if (!ok) failed = true;
    }
  };
  const size_t helpers = std::min<size_t>(std::max(1u, threads), layout.bandStarts.size()) - 1;
  std::vector<std::thread> others;
  for (size_t i = 0; i < helpers; ++i) others.emplace_back(work);
  work();
  for (std::thread& t : others) t.join();
  if (failed) {
    if (picture != into) SDL_FreeSurface(picture);
    return nullptr;
  }
  return picture;
}

}  // namespace engine::banded_png
