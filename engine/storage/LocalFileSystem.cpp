#include "engine/storage/LocalFileSystem.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <thread>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

bool fail(std::string* error, const std::string& what) {
  if (error) *error = what;
  return false;
}

bool failErrno(std::string* error, const std::string& what, const std::string& path) {
  return fail(error, what + " " + path + ": " + std::strerror(errno));
}

fs::path normalised(const std::string& path) {
  std::error_code ec;
  fs::path absolute = fs::absolute(path, ec);
  if (ec) absolute = path;
  return absolute.lexically_normal();
}

bool isInside(const fs::path& path, const fs::path& folder) {
  auto p = path.begin();
  for (auto f = folder.begin(); f != folder.end(); ++f, ++p) {
    if (f->empty()) continue;  // the trailing "" of "dir/"
    if (p == path.end() || *p != *f) return false;
  }
  return true;
}

/// Writes all of data to an open descriptor, riding out short writes and signals.
bool writeAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

/// Opens without waiting (a FIFO or a device must never hang the game) and accepts only a regular
/// file; the descriptor, or -1 with the reason in *error.
int openRegular(const std::string& path, int flags, std::string* error) {
  int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) {
    failErrno(error, "cannot open", path);
    return -1;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    fail(error, "not a file: " + path);
    return -1;
  }
  // A regular file never blocks anyway; reads and writes go on as usual.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

/// Opens a temporary file as a new one: a file or a link at the path (a leftover of a cut, or a
/// link planted there) is removed first, and the open creates the file or fails, never following
/// a link, so the data cannot land anywhere but in a fresh regular file at the path. Anything
/// else there (a FIFO, a folder) is refused as not a file.
int openFresh(const std::string& path, std::string* error) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode)) {
    fail(error, "not a file: " + path);
    return -1;
  }
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
    failErrno(error, "cannot remove the leftover", path);
    return -1;
  }
  return openRegular(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, error);
}

enum class Target { InPlace, Fresh };

bool writeFile(const std::string& path, std::string_view data, bool sync, Target target, std::string* error) {
  int fd = target == Target::Fresh ? openFresh(path, error) : openRegular(path, O_WRONLY | O_CREAT | O_TRUNC, error);
  if (fd < 0) return false;
  bool ok = writeAll(fd, data) && (!sync || ::fdatasync(fd) == 0);
  int savedErrno = errno;
  if (::close(fd) != 0 && ok) return failErrno(error, "cannot close", path);
  if (!ok) {
    errno = savedErrno;
    return failErrno(error, "cannot write", path);
  }
  return true;
}

/// Makes the renames inside the folder durable.
bool syncFolderOf(const std::string& folder, std::string* error) {
  const std::string name = folder.empty() ? "." : folder;
  int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return failErrno(error, "cannot open folder", name);
  bool ok = ::fsync(fd) == 0;
  if (!ok) failErrno(error, "cannot sync folder", name);
  ::close(fd);
  return ok;
}

}  // namespace

std::optional<std::string> LocalFileSystem::read(const std::string& path, std::string* error) {
  int fd = openRegular(path, O_RDONLY, error);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  ::fstat(fd, &info);
  std::string content;
  content.reserve(static_cast<size_t>(info.st_size));
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      failErrno(error, "cannot read", path);
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    content.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return content;
}

bool LocalFileSystem::write(const std::string& path, std::string_view data, std::string* error) {
  if (!writable(path, error)) return false;
  return writeFile(path, data, false, Target::InPlace, error);
}

std::string LocalFileSystem::temporaryPathFor(const std::string& path) { return engine::temporaryPathFor(path); }

bool LocalFileSystem::replaceAtomically(const std::string& path, std::string_view data, std::string* error) {
  if (!writable(path, error)) return false;
  // The new content goes to a temporary file in the same folder (so the rename cannot cross
  // devices), reaches the disk, and only then takes the target's name in one step.
  std::string temporary = temporaryPathFor(path);
  if (!writeFile(temporary, data, true, Target::Fresh, error)) {
    ::unlink(temporary.c_str());
    return false;
  }
  if (hook_) hook_(AtomicStep::TempWritten, path);
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    failErrno(error, "cannot rename to", path);
    ::unlink(temporary.c_str());
    return false;
  }
  if (hook_) hook_(AtomicStep::Renamed, path);
  syncFolderOf(parentFolder(path), nullptr);
  return true;
}

bool LocalFileSystem::exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

bool LocalFileSystem::isRegularFile(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool LocalFileSystem::rename(const std::string& from, const std::string& to, std::string* error) {
  if (!writable(from, error) || !writable(to, error)) return false;
  if (::rename(from.c_str(), to.c_str()) != 0) return failErrno(error, "cannot rename " + from + " to", to);
  syncFolderOf(parentFolder(to), nullptr);
  return true;
}

bool LocalFileSystem::writeDurably(const std::string& path, std::string_view data, std::string* error) {
  if (!writable(path, error) || !writeFile(path, data, true, Target::Fresh, error)) return false;
  if (hook_) hook_(AtomicStep::DurablyWritten, path);
  return true;
}

bool LocalFileSystem::writeAllDurably(const std::vector<std::pair<std::string, std::string_view>>& files,
                                      std::string* error) {
  if (files.size() < 2) return files.empty() || writeDurably(files.front().first, files.front().second, error);
  std::vector<int> open;
  const auto closeAll = [&open] {
    for (int fd : open) ::close(fd);
  };
  for (const auto& [path, data] : files) {
    if (!writable(path, error)) return closeAll(), false;
    int fd = openFresh(path, error);
    if (fd < 0) return closeAll(), false;
    open.push_back(fd);
    if (!writeAll(fd, data)) {
      failErrno(error, "cannot write", path);
      return closeAll(), false;
    }
    if (hook_) hook_(AtomicStep::Written, path);
  }
  // Syncs issued together join one commit of the file system's journal instead of one each.
  std::vector<int> results(open.size(), 0);
  {
    std::vector<std::jthread> syncs;
    for (size_t i = 1; i < open.size(); ++i) {
      syncs.emplace_back([&results, &open, i] { results[i] = ::fdatasync(open[i]) == 0 ? 0 : errno; });
    }
    results[0] = ::fdatasync(open[0]) == 0 ? 0 : errno;
  }
  closeAll();
  for (size_t i = 0; i < files.size(); ++i) {
    if (results[i] != 0) {
      errno = results[i];
      return failErrno(error, "cannot write", files[i].first);
    }
  }
  if (hook_) {
    for (const auto& file : files) hook_(AtomicStep::DurablyWritten, file.first);
  }
  return true;
}

bool LocalFileSystem::moveUnsynced(const std::string& from, const std::string& to, std::string* error) {
  if (!writable(from, error) || !writable(to, error)) return false;
  if (::rename(from.c_str(), to.c_str()) != 0) return failErrno(error, "cannot rename " + from + " to", to);
  if (hook_) hook_(AtomicStep::Moved, to);
  return true;
}

bool LocalFileSystem::syncFolder(const std::string& folder, std::string* error) {
  if (!syncFolderOf(folder, error)) return false;
  if (hook_) hook_(AtomicStep::FolderSynced, folder);
  return true;
}

bool LocalFileSystem::remove(const std::string& path, std::string* error) {
  if (!writable(path, error)) return false;
  if (std::remove(path.c_str()) != 0) return failErrno(error, "cannot remove", path);
  return true;
}

bool LocalFileSystem::makeFolder(const std::string& path, std::string* error) {
  if (path.empty()) return true;
  if (!writable(path, error)) return false;
  std::error_code ec;
  fs::create_directories(path, ec);
  if (ec) return fail(error, "cannot make folder " + path + ": " + ec.message());
  if (!fs::is_directory(path, ec)) return fail(error, "not a folder: " + path);
  return true;
}

void LocalFileSystem::addReadOnlyFolder(const std::string& folder) {
  if (!folder.empty()) readOnly_.push_back(normalised(folder).string());
}

bool LocalFileSystem::writable(const std::string& path, std::string* error) const {
  if (readOnly_.empty()) return true;
  fs::path target = normalised(path);
  for (const auto& folder : readOnly_) {
    if (isInside(target, folder)) return fail(error, "read-only folder: " + path);
  }
  return true;
}

}  // namespace engine
