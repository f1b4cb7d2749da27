// Pictures decoded ahead on the background thread are the very pixels a decode on demand gives,
// whatever state the background decode is in when the picture is taken.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <string>

#include "engine/render/PictureDecoder.hpp"
#include "tests/support/RealTimeWait.hpp"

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
