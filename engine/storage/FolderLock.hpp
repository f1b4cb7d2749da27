#pragma once
// One game per documents folder: an exclusive advisory lock on a lock file inside it, held for
// the life of the process. The system lets it go when the process ends in any way, killed too.
#include <memory>
#include <string>

namespace engine {

class FolderLock {
 public:
  /// The lock file's name inside the folder.
  static constexpr const char* kFileName = "velmidash.lock";

  /// Takes the folder's lock without waiting; nothing, with the reason, when another process
  /// holds it or the lock file cannot be made.
  static std::unique_ptr<FolderLock> acquire(const std::string& folder, std::string* error = nullptr);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  explicit FolderLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace engine
