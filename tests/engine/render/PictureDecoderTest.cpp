// Pictures decoded ahead on the background thread are the very pixels a decode on demand gives,
// whatever state the background decode is in when the picture is taken.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/BandedPng.hpp"
#include "engine/render/PictureDecoder.hpp"
#include "tests/support/RealTimeWait.hpp"
#include "tests/support/TempFolder.hpp"

using engine::PictureDecoder;

namespace {

const std::string kBox = VELMIDASH_TEST_DATA "/engine/box.png";
const std::string kSheet = VELMIDASH_TEST_DATA "/engine/sheet.png";

bool samePixels(SDL_Surface* a, SDL_Surface* b) {
  if (!a || !b) return a == b;
  if (a->w != b->w || a->h != b->h || a->format->format != b->format->format || a->pitch != b->pitch) return false;
  return std::memcmp(a->pixels, b->pixels, static_cast<size_t>(a->pitch) * a->h) == 0;
}

/// Waits until the background decode of something has finished.
std::string waitForReady(PictureDecoder& decoder) {
  std::string ready;
  testsupport::sleepUntil([&] { return !(ready = decoder.anyReady()).empty(); });
  return ready;
}

}  // namespace

TEST(PictureDecoder, APictureDecodedAheadIsTheSameAsOneDecodedOnDemand) {
  for (const std::string& file : {kBox, kSheet}) {
    SCOPED_TRACE(file);
    SDL_Surface* onDemand = PictureDecoder::decode(file);
    ASSERT_NE(onDemand, nullptr);
    EXPECT_EQ(onDemand->format->format, SDL_PIXELFORMAT_ARGB8888);

    PictureDecoder decoder;
    decoder.prefetch(file);
    decoder.prefetch(file);  // asked twice, decoded once
    EXPECT_EQ(waitForReady(decoder), file);
    SDL_Surface* ahead = decoder.take(file);
    EXPECT_TRUE(samePixels(ahead, onDemand));
    EXPECT_EQ(decoder.anyReady(), "") << "a taken picture is the taker's";

    // Taken at once, while queued or under way, it is still the same picture.
    decoder.prefetch(kBox);
    decoder.prefetch(file);
    SDL_Surface* early = decoder.take(file);
    EXPECT_TRUE(samePixels(early, onDemand));
    SDL_Surface* notAsked = PictureDecoder().take(file);
    EXPECT_TRUE(samePixels(notAsked, onDemand));

    for (SDL_Surface* s : {onDemand, ahead, early, notAsked}) SDL_FreeSurface(s);
  }
}

TEST(PictureDecoder, AnUnreadableFileGivesNoPictureAheadOrOnDemand) {
  const std::string missing = VELMIDASH_TEST_DATA "/engine/no-such-picture.png";
  EXPECT_EQ(PictureDecoder::decode(missing), nullptr);
  PictureDecoder decoder;
  decoder.prefetch(missing);
  EXPECT_EQ(waitForReady(decoder), missing);
  EXPECT_EQ(decoder.take(missing), nullptr);
}

TEST(PictureDecoder, PicturesNeverTakenAreFreedWithTheDecoder) {
  // The leak check of the sanitizer build sees any picture left behind.
  PictureDecoder decoder;
  decoder.prefetch(kBox);
  decoder.prefetch(kSheet);
  EXPECT_FALSE(waitForReady(decoder).empty());
}

TEST(PictureDecoder, APictureDecodedIntoGivenPixelsIsTheSameAsOneDecodedApart) {
  // A plain PNG, a sheet and one of our banded ones, each into rows wider than the picture.
  const int bw = 70, bh = 90;
  std::vector<uint8_t> rgba(static_cast<size_t>(bw) * bh * 4);
  for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 37 % 251);
  const std::vector<uint8_t> png = engine::banded_png::encode(bw, bh, true, rgba.data(), 16);
  const testsupport::TempFolder dir;  // of this run alone: suites running at once never share it
  const std::string banded = dir / "decoded-into.png";
  std::ofstream(banded, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));

  for (const std::string& file : {kBox, kSheet, banded}) {
    SCOPED_TRACE(file);
    int w = 0, h = 0;
    ASSERT_TRUE(PictureDecoder::pictureSize(file, w, h));
    SDL_Surface* apart = PictureDecoder::decode(file);
    ASSERT_NE(apart, nullptr);
    EXPECT_EQ(w, apart->w);
    EXPECT_EQ(h, apart->h);
    const int pitch = w * 4 + 12;
    std::vector<uint8_t> room(static_cast<size_t>(pitch) * h, 0xAB);
    SDL_Surface* into = SDL_CreateRGBSurfaceWithFormatFrom(room.data(), w, h, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
    auto sameRows = [&] {
      for (int y = 0; y < h; ++y) {
        if (std::memcmp(room.data() + static_cast<size_t>(y) * pitch,
                        static_cast<uint8_t*>(apart->pixels) + static_cast<size_t>(y) * apart->pitch,
                        static_cast<size_t>(w) * 4) != 0)
          return false;
      }
      return true;
    };
    EXPECT_EQ(PictureDecoder::decode(file, into), into);
    EXPECT_TRUE(sameRows());

    // Ahead, and taken while queued or under way.
    std::fill(room.begin(), room.end(), 0);
    PictureDecoder decoder;
    decoder.prefetch(file, false, into);
    EXPECT_EQ(waitForReady(decoder), file);
    EXPECT_EQ(decoder.take(file), into);
    EXPECT_TRUE(sameRows());
    std::fill(room.begin(), room.end(), 0);
    decoder.prefetch(file == kSheet ? kBox : kSheet);  // another ahead of it
    decoder.prefetch(file, false, into);
    EXPECT_EQ(decoder.take(file), into);
    EXPECT_TRUE(sameRows());

    // Pixels of another size take nothing.
    SDL_Surface* narrow = SDL_CreateRGBSurfaceWithFormat(0, w - 1, h, 32, SDL_PIXELFORMAT_ARGB8888);
    EXPECT_EQ(PictureDecoder::decode(file, narrow), nullptr);
    SDL_FreeSurface(narrow);
    SDL_FreeSurface(into);
    SDL_FreeSurface(apart);
  }
  int w = 0, h = 0;
  EXPECT_FALSE(PictureDecoder::pictureSize(VELMIDASH_TEST_DATA "/engine/sheet.sheet.json", w, h));
  EXPECT_FALSE(PictureDecoder::pictureSize(VELMIDASH_TEST_DATA "/engine/no-such-picture.png", w, h));
}
