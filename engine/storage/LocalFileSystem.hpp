#pragma once
// The real file system. Folders registered as read-only (the shipped resources) refuse every change.
// Only regular files are read or written: a FIFO or a device in a file's place is refused at once.
// Temporary files (a replace's, a commit's) are always made afresh, so a link planted in their
// place is removed, never written through.
#include <functional>
#include <string>
#include <vector>

#include "engine/storage/FileSystem.hpp"

namespace engine {

class LocalFileSystem : public FileSystem {
 public:
  /// The points where a crash is worth simulating: inside replaceAtomically(), and after each
  /// write (before its sync, in a batch), durable write, unsynced move and folder sync of a
  /// multi-file commit.
  enum class AtomicStep { TempWritten, Renamed, Written, DurablyWritten, Moved, FolderSynced };
  using AtomicStepHook = std::function<void(AtomicStep step, const std::string& path)>;

  std::optional<std::string> read(const std::string& path, std::string* error = nullptr) override;
  bool write(const std::string& path, std::string_view data, std::string* error = nullptr) override;
  bool replaceAtomically(const std::string& path, std::string_view data, std::string* error = nullptr) override;
  bool exists(const std::string& path) override;
  bool isRegularFile(const std::string& path) override;
  bool rename(const std::string& from, const std::string& to, std::string* error = nullptr) override;
  bool remove(const std::string& path, std::string* error = nullptr) override;
  bool makeFolder(const std::string& path, std::string* error = nullptr) override;
  bool writeDurably(const std::string& path, std::string_view data, std::string* error = nullptr) override;
  /// Writes every file, then waits for all their syncs at once: the file system commits them
  /// together, so a few files cost about what one does.
  bool writeAllDurably(const std::vector<std::pair<std::string, std::string_view>>& files,
                       std::string* error = nullptr) override;
  bool moveUnsynced(const std::string& from, const std::string& to, std::string* error = nullptr) override;
  bool syncFolder(const std::string& folder, std::string* error = nullptr) override;

  /// Every change below this folder is refused with "read-only folder".
  void addReadOnlyFolder(const std::string& folder);
  /// Called at each step above; tests use it to cut a save short.
  void setAtomicStepHook(AtomicStepHook hook) { hook_ = std::move(hook); }

  /// The temporary file that replaceAtomically() writes beside the target.
  static std::string temporaryPathFor(const std::string& path);

 private:
  bool writable(const std::string& path, std::string* error) const;

  std::vector<std::string> readOnly_;
  AtomicStepHook hook_;
};

}  // namespace engine
