/*
 * Turns a lock file into a one-holder guard: acquire() opens and locks it, and the returned object
 * owns the descriptor.
 */
#include "engine/storage/FolderLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

std::unique_ptr<FolderLock> FolderLock::acquire(const std::string& folder, std::string* error) {
  const std::string path = folder + "/" + kFileName;
  // Close-on-exec, so a browser started later does not keep the folder locked.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    if (error) *error = "cannot make the lock file " + path + ": " + std::strerror(errno);
    return nullptr;
  }
  // The flock decides, not the file's existence, so a lock file left by an earlier run does not
  // block.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // close() may overwrite errno, so the reason is kept first.
    const int why = errno;
    ::close(fd);
    if (error) {
      *error = why == EWOULDBLOCK ? "another game is using the documents folder " + folder
                                  : "cannot lock the documents folder " + folder + ": " + std::strerror(why);
    }
    return nullptr;
  }
  return std::unique_ptr<FolderLock>(new FolderLock(fd));
}

FolderLock::~FolderLock() {
  // Closing the descriptor drops the lock; the file stays.
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
