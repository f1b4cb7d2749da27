// Banded PNGs are ordinary PNGs to any reader, and ours gives exactly the pixels the usual reader
// does, on any number of threads; what is not one of ours, or is damaged, it refuses (and the
// picture decoder then reads the file the usual way).
#include "engine/render/BandedPng.hpp"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/PictureDecoder.hpp"
#include "tests/support/FileText.hpp"
#include "tests/support/TempFolder.hpp"

namespace bp = engine::banded_png;
using engine::PictureDecoder;

namespace {

using Bytes = std::vector<uint8_t>;

// The usual reader's picture of the bytes, in the decoder's format.
SDL_Surface* usualRead(const Bytes& png) {
  SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1);
  if (!loaded) return nullptr;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  return argb;
}

bool samePixels(SDL_Surface* a, SDL_Surface* b) {
  if (!a || !b || a->w != b->w || a->h != b->h || a->format->format != b->format->format) return false;
  for (int y = 0; y < a->h; ++y) {
    if (std::memcmp(static_cast<uint8_t*>(a->pixels) + y * a->pitch, static_cast<uint8_t*>(b->pixels) + y * b->pitch,
                    static_cast<size_t>(a->w) * 4) != 0)
      return false;
  }
  return true;
}

// Rows that exercise every filter: flat runs, gradients, noise, and see-through pixels.
Bytes pattern(int w, int h, int channels) {
  Bytes rows(static_cast<size_t>(w) * h * channels);
  uint32_t noise = 12345;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &rows[(static_cast<size_t>(y) * w + x) * channels];
      noise = noise * 1103515245u + 12345u;
      const bool noisy = (x / 37 + y / 29) % 3 == 0;
      p[0] = static_cast<uint8_t>(noisy ? noise >> 24 : x * 3 + y);
      p[1] = static_cast<uint8_t>(noisy ? noise >> 16 : y * 2);
      p[2] = static_cast<uint8_t>((x / 16) % 2 ? 200 : x ^ y);
      if (channels == 4) p[3] = static_cast<uint8_t>(x % 50 < 10 ? 0 : (x + y) % 256);
    }
  }
  return rows;
}

struct Chunk {
  size_t at;  // where its length field starts
  std::string type;
  uint32_t length;
};

std::vector<Chunk> chunks(const Bytes& png) {
  std::vector<Chunk> out;
  for (size_t at = 8; at + 12 <= png.size();) {
    const uint32_t length =
        uint32_t{png[at]} << 24 | uint32_t{png[at + 1]} << 16 | uint32_t{png[at + 2]} << 8 | png[at + 3];
    out.push_back({at, std::string(png.begin() + at + 4, png.begin() + at + 8), length});
    at += 12 + length;
  }
  return out;
}

}  // namespace

TEST(BandedPng, ReadsBackExactlyWhatTheUsualReaderSeesOnAnyNumberOfThreads) {
  struct Case {
    int w, h;
    bool alpha;
  };
  // One band, many bands with a short last one, a row wider than a band's worth, a column.
  for (const Case& c :
       {Case{5, 3, true}, Case{300, 2000, true}, Case{1000, 700, false}, Case{16000, 40, true}, Case{1, 900, false}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + (c.alpha ? " RGBA" : " RGB"));
    const Bytes png = bp::encode(c.w, c.h, c.alpha, pattern(c.w, c.h, c.alpha ? 4 : 3).data());
    SDL_Surface* usual = usualRead(png);
    ASSERT_NE(usual, nullptr) << IMG_GetError();
    for (unsigned threads : {1u, 3u, 8u}) {
      SDL_Surface* ours = bp::decode(png.data(), png.size(), threads);
      ASSERT_NE(ours, nullptr) << threads << " threads";
      EXPECT_EQ(ours->format->format, SDL_PIXELFORMAT_ARGB8888);
      EXPECT_TRUE(samePixels(ours, usual)) << threads << " threads";
      SDL_FreeSurface(ours);
    }
    SDL_FreeSurface(usual);
  }
}

TEST(BandedPng, RefusesWhatIsNotOneOfItsOwnOrIsDamaged) {
  const int w = 400, h = 900;
  const Bytes good = bp::encode(w, h, true, pattern(w, h, 4).data());
  const std::vector<Chunk> parts = chunks(good);
  auto chunk = [&](const std::string& type) {
    for (const Chunk& c : parts)
      if (c.type == type) return c;
    ADD_FAILURE() << "no " << type;
    return Chunk{};
  };
  const Chunk bands = chunk(bp::kBandChunk), data = chunk("IDAT");
  ASSERT_GT(bands.length, 8u) << "a picture this size has several bands";

  // Without the band table (as any other program's PNG): the usual reader's business.
  Bytes plain = good;
  plain.erase(plain.begin() + bands.at, plain.begin() + bands.at + 12 + bands.length);
  // A band table that lies about where the second band starts, with a checksum to match: the
  // other readers ignore the table, ours must not draw garbage.
  Bytes lying = good;
  lying[bands.at + 8 + 8 + 3] ^= 0x01;
  {
    const uLong crc = crc32(0, lying.data() + bands.at + 4, 4 + bands.length);
    for (int i = 0; i < 4; ++i) lying[bands.at + 8 + bands.length + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
  }
  Bytes flipped = good;  // one bit of the compressed rows changed
  flipped[data.at + 8 + data.length / 2] ^= 0x10;
  const Bytes cut(good.begin(), good.begin() + static_cast<long>(data.at + data.length / 2));

  SDL_Surface* usual = usualRead(good);
  testsupport::TempFolder folder;
  for (const auto& [name, bytes, usualReads] :
       {std::tuple{"no band table", plain, true}, std::tuple{"a lying band table", lying, true},
        std::tuple{"a flipped bit", flipped, false}, std::tuple{"cut short", cut, false}}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(bp::decode(bytes.data(), bytes.size(), 4), nullptr);
    const std::string file = folder / "picture.png";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    SDL_Surface* fallback = PictureDecoder::decode(file);
    EXPECT_EQ(fallback != nullptr, usualReads);
    if (usualReads) {
      EXPECT_TRUE(samePixels(fallback, usual));
    }
    if (fallback) SDL_FreeSurface(fallback);
  }
  SDL_FreeSurface(usual);
  for (const Bytes& junk : {Bytes{}, Bytes{0x89, 'P', 'N', 'G'}, Bytes(good.begin(), good.begin() + 40)})
    EXPECT_EQ(bp::decode(junk.data(), junk.size(), 2), nullptr);
}

TEST(BandedPng, EveryBuiltPictureIsBandedAndReadsAsTheUsualReaderSeesIt) {
  // The art build writes every picture this way; one written otherwise would still show, only
  // slower, so nothing else would notice.
  int pictures = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(VELMIDASH_RESOURCES)) {
    if (entry.path().extension() != ".png") continue;
    SCOPED_TRACE(entry.path().string());
    const std::string text = testsupport::fileText(entry.path().string());
    const Bytes png(text.begin(), text.end());
    SDL_Surface* ours = bp::decode(png.data(), png.size(), 4);
    SDL_Surface* usual = usualRead(png);
    EXPECT_NE(ours, nullptr);
    EXPECT_TRUE(samePixels(ours, usual));
    SDL_Surface* decoded = PictureDecoder::decode(entry.path().string());
    EXPECT_TRUE(samePixels(decoded, usual));
    for (SDL_Surface* s : {ours, usual, decoded})
      if (s) SDL_FreeSurface(s);
    ++pictures;
  }
  EXPECT_GT(pictures, 40);
}
