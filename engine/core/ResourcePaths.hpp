#pragma once
// Where the game's shipped files live; paths are given as the game names them
// ("Player/loading.png") and resolved under the resource folder.
#include <string>

namespace engine {

class ResourcePaths {
 public:
  ResourcePaths() = default;
  explicit ResourcePaths(std::string root) : root_(std::move(root)) {}

  const std::string& root() const { return root_; }
  /// The full path of a resource; absolute paths pass unchanged.
  std::string resolve(const std::string& relative) const;
  bool exists(const std::string& relative) const;
  /// The whole file, or false when it cannot be read.
  bool read(const std::string& relative, std::string* contents) const;

 private:
  std::string root_;
};

}  // namespace engine
