#pragma once
// An in-memory file system for tests, with fault injection: make one kind of operation fail, or
// "cut the power" after a number of changes so that a test can check what a crash at each step
// of a save leaves behind.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/storage/FileSystem.hpp"

namespace engine {

class MemoryFileSystem : public FileSystem {
 public:
  enum class Op { Read, Write, ReplaceAtomically, Rename, Remove, MakeFolder, WriteDurably, MoveUnsynced, SyncFolder };

  std::optional<std::string> read(const std::string& path, std::string* error = nullptr) override;
  bool write(const std::string& path, std::string_view data, std::string* error = nullptr) override;
  bool replaceAtomically(const std::string& path, std::string_view data, std::string* error = nullptr) override;
  bool exists(const std::string& path) override;
  bool isRegularFile(const std::string& path) override { return files_.count(path) != 0; }
  bool rename(const std::string& from, const std::string& to, std::string* error = nullptr) override;
  bool remove(const std::string& path, std::string* error = nullptr) override;
  bool makeFolder(const std::string& path, std::string* error = nullptr) override;
  bool writeDurably(const std::string& path, std::string_view data, std::string* error = nullptr) override;
  bool moveUnsynced(const std::string& from, const std::string& to, std::string* error = nullptr) override;
  bool syncFolder(const std::string& folder, std::string* error = nullptr) override;

  /// After `changes` more successful changes (every operation but read; a folder sync counts),
  /// every later change fails and does nothing, as if the machine had stopped. A plain write
  /// that meets the cut leaves the first half of its data behind (a torn write).
  void cutPowerAfter(int changes) { changesLeft_ = changes; }
  /// Ends the power cut (the "reboot" before the next load).
  void restorePower() { changesLeft_ = -1; }
  /// Makes every operation of this kind on a path containing `pathPart` fail ("" = any path).
  void failOn(Op op, std::string pathPart = "");
  void clearFailures() { failures_.clear(); }

  /// Direct access for fixtures and checks.
  std::map<std::string, std::string>& files() { return files_; }
  const std::map<std::string, std::string>& files() const { return files_; }
  /// One line per successful change, such as "write a/b.json" or "rename a -> b".
  const std::vector<std::string>& journal() const { return journal_; }
  /// Successful changes so far.
  int changeCount() const { return static_cast<int>(journal_.size()); }
  /// The disk syncs the real file system would have made so far (a replace makes two: its
  /// temporary file and its folder; a synced rename, a durable write and a folder sync one each).
  int syncCount() const { return syncs_; }

 private:
  /// False (with the reason) when the operation must fail; counts the change otherwise.
  bool allow(Op op, const std::string& path, std::string* error, bool isChange);
  bool writeFile(Op op, const char* verb, const std::string& path, std::string_view data, std::string* error);
  bool move(Op op, const char* verb, const std::string& from, const std::string& to, std::string* error);

  std::map<std::string, std::string> files_;
  std::set<std::string> folders_;
  std::vector<std::pair<Op, std::string>> failures_;
  std::vector<std::string> journal_;
  int changesLeft_ = -1;
  int syncs_ = 0;
  bool tornWrite_ = false;
};

}  // namespace engine
