#include "app/ResourceFolder.hpp"

#include <filesystem>

std::string defaultResourceFolder() {
  namespace fs = std::filesystem;
  std::error_code ec;
  // The kernel's link to the running file: right however the game was started (menu, PATH,
  // relative path, a symlink to it).
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  const fs::path here = ec ? fs::path(".") : exe.parent_path();
  const fs::path built = here / VELMIDASH_BUILT_RESOURCES;
  if (fs::is_directory(built, ec)) return built.lexically_normal().string();
  return (here / VELMIDASH_INSTALLED_RESOURCES).lexically_normal().string();
}
