/*
 * Joins resource names to the root folder, and checks and reads files through that same join,
 * reporting failure by return value.
 */
#include "engine/core/ResourcePaths.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

std::string ResourcePaths::resolve(const std::string& relative) const {
  // Without a root, a relative name stays relative to the working directory.
  if (relative.empty() || relative[0] == '/' || root_.empty()) return relative;
  return (std::filesystem::path(root_) / relative).string();
}

bool ResourcePaths::exists(const std::string& relative) const {
  std::error_code ec;
  return std::filesystem::is_regular_file(resolve(relative), ec);
}

bool ResourcePaths::read(const std::string& relative, std::string* contents) const {
  std::ifstream in(resolve(relative), std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  *contents = buffer.str();
  // An empty file sets the fail bit on `buffer`, not on `in`, so it still counts as read.
  return !in.bad();
}

}  // namespace engine
