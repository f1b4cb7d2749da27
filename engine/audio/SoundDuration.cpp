#include "engine/audio/SoundDuration.hpp"

#include <cstdint>

namespace engine::audio {
namespace {

std::uint32_t le32(std::string_view b, std::size_t at) {
  return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8 |
         std::uint32_t(std::uint8_t(b[at + 2])) << 16 | std::uint32_t(std::uint8_t(b[at + 3])) << 24;
}

std::uint64_t le64(std::string_view b, std::size_t at) {
  return std::uint64_t(le32(b, at)) | std::uint64_t(le32(b, at + 4)) << 32;
}

std::optional<double> wavDuration(std::string_view b) {
  std::uint32_t byteRate = 0;
  for (std::size_t at = 12; at + 8 <= b.size();) {
    const std::string_view id = b.substr(at, 4);
    const std::uint32_t size = le32(b, at + 4);
    const std::size_t body = at + 8;
    if (id == "fmt " && body + 12 <= b.size()) byteRate = le32(b, body + 8);
    if (id == "data") {
      if (byteRate == 0) return std::nullopt;
      // A header written before the length was known may claim more than the file holds.
      const std::size_t available = b.size() - body;
      const double bytes = size < available ? size : available;
      return bytes * 1000.0 / byteRate;
    }
    at = body + size + (size & 1);  // chunks are padded to an even length
  }
  return std::nullopt;
}

std::optional<double> oggVorbisDuration(std::string_view b) {
  // First page: 27 header bytes, the segment table, then the identification packet.
  if (b.size() < 28) return std::nullopt;
  const std::size_t packet = 27 + std::uint8_t(b[26]);
  if (packet + 16 > b.size() || b.substr(packet, 7) != "\x01vorbis") return std::nullopt;
  const std::uint32_t rate = le32(b, packet + 12);
  if (rate == 0) return std::nullopt;
  // The last page that ends a packet carries the total number of samples.
  for (std::size_t at = b.rfind("OggS"); at != std::string_view::npos && at > 0; at = b.rfind("OggS", at - 1)) {
    if (at + 14 > b.size()) continue;
    const std::uint64_t granule = le64(b, at + 6);
    if (granule != ~std::uint64_t{0}) return double(granule) * 1000.0 / rate;
  }
  return std::nullopt;
}

struct Mp3Frame {
  std::size_t length;
  int samples;
  int rate;
};

std::optional<Mp3Frame> mp3Frame(std::string_view b, std::size_t at) {
  if (at + 4 > b.size()) return std::nullopt;
  const auto h = std::uint32_t(std::uint8_t(b[at])) << 24 | std::uint32_t(std::uint8_t(b[at + 1])) << 16 |
                 std::uint32_t(std::uint8_t(b[at + 2])) << 8 | std::uint32_t(std::uint8_t(b[at + 3]));
  if ((h & 0xFFE00000u) != 0xFFE00000u) return std::nullopt;
  const int version = (h >> 19) & 3;  // 0: 2.5, 2: 2, 3: 1
  const int layer = (h >> 17) & 3;    // 1: III, 2: II, 3: I
  const int bitrateIndex = (h >> 12) & 15;
  const int rateIndex = (h >> 10) & 3;
  const int padding = (h >> 9) & 1;
  if (version == 1 || layer == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) return std::nullopt;
  static constexpr int kBitrates[5][15] = {
      {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},  // 1, I
      {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},     // 1, II
      {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},      // 1, III
      {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},     // 2 and 2.5, I
      {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},          // 2 and 2.5, II and III
  };
  static constexpr int kRates[4][3] = {{11025, 12000, 8000}, {0, 0, 0}, {22050, 24000, 16000}, {44100, 48000, 32000}};
  const bool mpeg1 = version == 3;
  const int table = mpeg1 ? 3 - layer : (layer == 3 ? 3 : 4);
  const int bitrate = kBitrates[table][bitrateIndex] * 1000;
  const int rate = kRates[version][rateIndex];
  Mp3Frame f{};
  f.rate = rate;
  if (layer == 3) {
    f.samples = 384;
    f.length = std::size_t((12 * bitrate / rate + padding) * 4);
  } else {
    const bool halfFrames = layer == 1 && !mpeg1;  // MPEG 2 and 2.5 layer III
    f.samples = halfFrames ? 576 : 1152;
    f.length = std::size_t((halfFrames ? 72 : 144) * bitrate / rate + padding);
  }
  return f;
}

std::optional<double> mp3Duration(std::string_view b) {
  std::size_t at = 0;
  if (b.substr(0, 3) == "ID3" && b.size() >= 10) {
    // The tag's size is stored in four 7-bit bytes; a footer adds ten more.
    const std::size_t size = std::size_t(b[6] & 0x7F) << 21 | std::size_t(b[7] & 0x7F) << 14 |
                             std::size_t(b[8] & 0x7F) << 7 | std::size_t(b[9] & 0x7F);
    at = 10 + size + ((b[5] & 0x10) ? 10 : 0);
  }
  double seconds = 0;
  int frames = 0;
  while (at < b.size()) {
    auto f = mp3Frame(b, at);
    // Frames follow one another; anything else (a trailing tag, junk) ends the walk, except that a
    // stray byte before the first frame is skipped.
    if (!f) {
      if (frames > 0) break;
      ++at;
      continue;
    }
    if (frames == 0 && !mp3Frame(b, at + f->length) && at + f->length < b.size()) {
      ++at;  // a chance match of the sync bits, not followed by a frame
      continue;
    }
    seconds += double(f->samples) / f->rate;
    ++frames;
    at += f->length;
  }
  if (frames == 0) return std::nullopt;
  return seconds * 1000.0;
}

}  // namespace

std::optional<double> soundDurationMs(std::string_view bytes) {
  if (bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WAVE") return wavDuration(bytes);
  if (bytes.substr(0, 4) == "OggS") return oggVorbisDuration(bytes);
  return mp3Duration(bytes);
}

}  // namespace engine::audio
