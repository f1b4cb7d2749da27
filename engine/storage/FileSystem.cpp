/*
 * Supplies the one-by-one fallback for batch writes and the path helpers, which work on text alone
 * and never touch the disk.
 */
#include "engine/storage/FileSystem.hpp"

namespace engine {

bool FileSystem::writeAllDurably(const std::vector<std::pair<std::string, std::string_view>>& files,
                                 std::string* error) {
  // Stops at the first failure and leaves the files already written in place.
  for (const auto& [path, data] : files) {
    if (!writeDurably(path, data, error)) return false;
  }
  return true;
}

std::string temporaryPathFor(std::string_view path) { return std::string(path) + ".tmp"; }

std::string joinPath(std::string_view folder, std::string_view relative) {
  if (folder.empty()) return std::string(relative);
  if (relative.empty()) return std::string(folder);
  std::string out(folder);
  bool folderEnds = out.back() == '/';
  bool relativeStarts = relative.front() == '/';
  // Exactly one slash ends up between the parts: "a/" with "/b" drops one, "a" with "b" gains one.
  if (folderEnds && relativeStarts)
    relative.remove_prefix(1);
  else if (!folderEnds && !relativeStarts)
    out.push_back('/');
  out.append(relative);
  return out;
}

std::string parentFolder(std::string_view path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string_view::npos) return "";
  // For "/x" the cut below would give "", which means no folder.
  if (slash == 0) return "/";
  return std::string(path.substr(0, slash));
}

}  // namespace engine
