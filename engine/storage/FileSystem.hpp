#pragma once
// The file operations the game needs, behind an interface so that tests can swap in a fake that
// fails or "loses power" at a chosen step. Paths are plain file-system paths.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  /// The whole content of a file; nothing (and the reason in *error) when it cannot be read.
  virtual std::optional<std::string> read(const std::string& path, std::string* error = nullptr) = 0;
  /// Creates or truncates the file and writes the data. Not atomic: a cut may leave it partial.
  /// Every other write below makes a fresh file: whatever was at the path (a leftover, a link) is
  /// removed first and never followed.
  virtual bool write(const std::string& path, std::string_view data, std::string* error = nullptr) = 0;
  /// Replaces the file's content so that a reader, even after a crash at any moment, sees either
  /// the old content or the new one in full.
  virtual bool replaceAtomically(const std::string& path, std::string_view data, std::string* error = nullptr) = 0;
  /// True when a file (or folder) exists at the path.
  virtual bool exists(const std::string& path) = 0;
  /// True when the path itself is a regular file: not a link (to one or not), folder or device.
  virtual bool isRegularFile(const std::string& path) = 0;
  /// Moves a file to a new name, replacing a file already there; the move reaches the disk.
  virtual bool rename(const std::string& from, const std::string& to, std::string* error = nullptr) = 0;

  // The pieces of a multi-file commit, so that several files can share their syncs.
  /// Writes the data to a fresh file at the path, which has reached the disk on success.
  /// Not atomic: a cut during the write may leave it partial.
  virtual bool writeDurably(const std::string& path, std::string_view data, std::string* error = nullptr) = 0;
  /// writeDurably() for several files (path, data), which may reach the disk together; on a
  /// failure some of them may be written. This one writes them in turn.
  virtual bool writeAllDurably(const std::vector<std::pair<std::string, std::string_view>>& files,
                               std::string* error = nullptr);
  /// Moves a file to a new name, replacing a file already there, in one atomic step; the move
  /// reaches the disk only with the next syncFolder() of its folder.
  virtual bool moveUnsynced(const std::string& from, const std::string& to, std::string* error = nullptr) = 0;
  /// Makes the creations, moves and removals so far in the folder reach the disk.
  virtual bool syncFolder(const std::string& folder, std::string* error = nullptr) = 0;
  /// Removes a file. Removing a file that does not exist fails with a reason.
  virtual bool remove(const std::string& path, std::string* error = nullptr) = 0;
  /// Creates a folder and any missing parents; an existing folder is no failure.
  virtual bool makeFolder(const std::string& path, std::string* error = nullptr) = 0;
};

/// The temporary file beside the path that replaceAtomically() writes and then renames; a cut in
/// between leaves it behind.
std::string temporaryPathFor(std::string_view path);
/// Joins a folder and a relative path with one separator ("" folder gives the relative path).
std::string joinPath(std::string_view folder, std::string_view relative);
/// The folder part of a path ("" when it has none).
std::string parentFolder(std::string_view path);

}  // namespace engine
