#pragma once
// The two folders the game knows: its documents (its own saved files, writable) and its
// resources (the shipped files, read-only).
#include <string>
#include <string_view>

#include "engine/storage/FileSystem.hpp"

namespace engine {

enum class BaseFolder { Documents, Resources };

struct Folders {
  std::string documents;
  std::string resources;

  const std::string& of(BaseFolder base) const { return base == BaseFolder::Documents ? documents : resources; }
  /// The file-system path of a path relative to one of the folders.
  std::string path(BaseFolder base, std::string_view relative) const { return joinPath(of(base), relative); }
  std::string documentPath(std::string_view relative) const { return path(BaseFolder::Documents, relative); }
  std::string resourcePath(std::string_view relative) const { return path(BaseFolder::Resources, relative); }
};

}  // namespace engine
