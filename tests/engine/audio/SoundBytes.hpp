#pragma once
// Small sound files built in memory, for the tests of lengths and of the outputs.
#include <cstdint>
#include <fstream>
#include <string>

namespace soundbytes {

inline void put32(std::string& s, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(char((v >> (8 * i)) & 0xFF));
}
inline void put16(std::string& s, std::uint16_t v) {
  s.push_back(char(v & 0xFF));
  s.push_back(char(v >> 8));
}

/// 16-bit mono PCM of silence. `claimedBytes` (when set) is written as the data size instead of
/// the real one; `extraChunk` puts an odd-sized chunk before "fmt ".
inline std::string wav(int rate, int samples, std::uint32_t claimedBytes = 0, bool extraChunk = false) {
  std::string s = "RIFF";
  put32(s, 0);
  s += "WAVE";
  if (extraChunk) {
    s += "LIST";
    put32(s, 3);
    s += "abc";
    s.push_back('\0');  // pad byte
  }
  s += "fmt ";
  put32(s, 16);
  put16(s, 1);
  put16(s, 1);
  put32(s, std::uint32_t(rate));
  put32(s, std::uint32_t(rate * 2));
  put16(s, 2);
  put16(s, 16);
  s += "data";
  put32(s, claimedBytes ? claimedBytes : std::uint32_t(samples * 2));
  s.append(std::size_t(samples) * 2, '\0');
  return s;
}

/// `frames` MPEG frames with empty audio: header bytes b1 b2 (after 0xFF), frame length in bytes.
inline std::string mpegFrames(int frames, unsigned char b1, unsigned char b2, std::size_t length) {
  std::string s;
  for (int i = 0; i < frames; ++i) {
    std::string f(length, '\0');
    f[0] = char(0xFF);
    f[1] = char(b1);
    f[2] = char(b2);
    f[3] = char(0xC4);  // mono
    s += f;
  }
  return s;
}

inline void write(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

}  // namespace soundbytes
