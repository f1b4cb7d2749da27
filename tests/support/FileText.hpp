#pragma once
// A whole file's bytes, for tests that look at what the game wrote; empty when it cannot be read.
#include <fstream>
#include <iterator>
#include <string>

namespace testsupport {

inline std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace testsupport
