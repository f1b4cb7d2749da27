/*
 * Checks that a sound's length is worked out from its bytes alone, for WAV, Ogg Vorbis and MP3,
 * and that bytes which are no sound give no length. Encoder-made fixtures are mixed with
 * hand-built bytes that put tags, odd chunks or a false size in the way.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/audio/SoundDuration.hpp"
#include "tests/engine/audio/SoundBytes.hpp"

using engine::audio::soundDurationMs;

namespace {

std::string fixture(const std::string& name) {
  std::ifstream in(std::string(VELMIDASH_TEST_DATA) + "/audio/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SoundDuration, ReadsTheLengthOfEachFormat) {
  // Frames of MPEG 1 layer III at 128 kbit/s and 44.1 kHz are 417 bytes and 1152 samples; MPEG 2
  // layer III at 64 kbit/s and 22.05 kHz, 208 bytes and 576 samples.
  const std::string mpeg1 = soundbytes::mpegFrames(100, 0xFB, 0x90, 417);
  // The explicit length of 10 keeps the zero bytes, which would otherwise end the string. The last
  // header byte gives the tag's size, 5, matching the "12345" that must be skipped before the
  // first frame.
  const std::string id3 = std::string("ID3\x03\x00\x00\x00\x00\x00\x05", 10) + "12345";
  struct Case {
    const char* name;
    std::string bytes;
    double expectedMs;
    double tolerance;
  };
  // Held data wins over claimed data: 800 samples at 8000 Hz last 100 ms even though the header
  // claims 1u << 30 bytes.
  const std::vector<Case> cases = {
      {"WAV made by an encoder", fixture("tone-250ms.wav"), 249.977, 0.01},
      {"Ogg Vorbis made by an encoder", fixture("tone-500ms.ogg"), 500, 0.01},
      {"MP3 made by an encoder (with its padding)", fixture("tone-500ms.mp3"), 522, 30},
      {"WAV with an odd-sized chunk first", soundbytes::wav(8000, 4000, 0, true), 500, 1e-9},
      {"WAV that claims more data than it holds", soundbytes::wav(8000, 800, 1u << 30), 100, 1e-9},
      {"MPEG 1 frames", mpeg1, 100 * 1152 * 1000.0 / 44100, 1e-6},
      {"MPEG 2 frames behind a tag", id3 + soundbytes::mpegFrames(50, 0xF3, 0x80, 208), 50 * 576 * 1000.0 / 22050,
       1e-6},
      {"MPEG frames then a trailing tag", mpeg1 + "TAG" + std::string(125, 'x'), 100 * 1152 * 1000.0 / 44100, 1e-6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto ms = soundDurationMs(c.bytes);
    ASSERT_TRUE(ms);
    EXPECT_NEAR(*ms, c.expectedMs, c.tolerance) << *ms;
  }
}

TEST(SoundDuration, RefusesWhatIsNoSound) {
  for (const std::string& bytes : {std::string(), std::string("hello, world"), std::string(4096, '\0'),
                                   std::string("RIFF\0\0\0\0WAVEdata", 16), std::string("OggS")}) {
    EXPECT_FALSE(soundDurationMs(bytes)) << bytes.size() << " bytes";
  }
}

}  // namespace
