/*
 * Checks that a PNG's size can be read from its first bytes without decoding the picture, both
 * from memory and from a file. Bytes that do not form a valid header, and files that are absent or
 * not images, give an empty result.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/display/ImageHeader.hpp"

using engine::pngHeaderSize;
using engine::readImageSize;

TEST(ImageHeader, PngSizeComesFromTheHeaderAlone) {
  // Signature, IHDR length 13 and type, width, height: 24 bytes are all a size needs.
  std::vector<unsigned char> good = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0,    13,
                                     'I',  'H', 'D', 'R', 0,    0,    0x08, 0x00, 0, 0, 0x02, 0x80};
  // Both sizes are stored with the high byte first: 0x0800 is 2048 and 0x0280 is 640.
  auto size = pngHeaderSize(good.data(), good.size());
  ASSERT_TRUE(size);
  EXPECT_EQ(size->width, 2048);
  EXPECT_EQ(size->height, 640);
  struct Case {
    const char* what;
    size_t at;
    unsigned char value;
  };
  // Each case damages a fresh copy of the good header at one offset: the signature fills bytes 0
  // to 7, the chunk length 8 to 11, its type 12 to 15 and the width 16 to 19. Setting byte 16 to
  // 0x80 pushes the width above 2^31 - 1, the largest a PNG allows.
  const Case broken[] = {{"signature", 1, 'X'},
                         {"chunk type", 12, 'X'},
                         {"chunk length", 11, 12},
                         {"zero width", 18, 0},
                         {"width over the limit", 16, 0x80}};
  for (const Case& c : broken) {
    auto bytes = good;
    bytes[c.at] = c.value;
    if (c.at == 18) bytes[19] = 0;
    EXPECT_FALSE(pngHeaderSize(bytes.data(), bytes.size())) << c.what;
  }
  EXPECT_FALSE(pngHeaderSize(good.data(), 23)) << "cut short";
}

TEST(ImageHeader, ReadsTheShippedArtAndRefusesWhatIsNotAnImage) {
  auto size = readImageSize(VELMIDASH_TEST_DATA "/engine/box.png");
  ASSERT_TRUE(size);
  EXPECT_GT(size->width, 0);
  EXPECT_GT(size->height, 0);
  EXPECT_FALSE(readImageSize(VELMIDASH_TEST_DATA "/engine/sheet.sheet.json"));
  EXPECT_FALSE(readImageSize(VELMIDASH_TEST_DATA "/engine/no-such-file.png"));
}
