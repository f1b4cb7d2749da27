/*
 * Keeps files as a map from path to content and folders as a set of paths, and plays out disk
 * trouble on them. Changing operations ask allow() first, which refuses them on an injected
 * failure or a power cut and otherwise counts them against the cut. A change that succeeds adds
 * one line to journal_, and those that stand for disk syncs also raise syncs_. Fault settings
 * persist between calls until a test lifts them.
 */
#include "engine/storage/MemoryFileSystem.hpp"

namespace engine {

void MemoryFileSystem::failOn(Op op, std::string pathPart) { failures_.emplace_back(op, std::move(pathPart)); }

bool MemoryFileSystem::allow(Op op, const std::string& path, std::string* error, bool isChange) {
  // Injected failures come before the power check, so they neither use up a change nor leave a
  // torn write.
  for (const auto& [failing, part] : failures_) {
    if (failing == op && path.find(part) != std::string::npos) {
      if (error) *error = "injected failure: " + path;
      return false;
    }
  }
  // Negative means no cut is planned. After cutPowerAfter(2) two changes pass, taking the count to
  // 1 and then 0; it stays at 0, so changes keep failing until restorePower().
  if (isChange && changesLeft_ == 0) {
    tornWrite_ = op == Op::Write || op == Op::WriteDurably;
    if (error) *error = "power cut: " + path;
    return false;
  }
  if (isChange && changesLeft_ > 0) --changesLeft_;
  return true;
}

std::optional<std::string> MemoryFileSystem::read(const std::string& path, std::string* error) {
  if (!allow(Op::Read, path, error, false)) return std::nullopt;
  auto it = files_.find(path);
  if (it == files_.end()) {
    if (error) *error = "cannot open " + path + ": No such file or directory";
    return std::nullopt;
  }
  return it->second;
}

bool MemoryFileSystem::writeFile(Op op, const char* verb, const std::string& path, std::string_view data,
                                 std::string* error) {
  if (!allow(op, path, error, true)) {
    if (tornWrite_) {
      // The half replaces any old content, as a truncating write would: 5 bytes leave 2. No
      // journal line is added, since the change failed.
      files_[path] = std::string(data.substr(0, data.size() / 2));
      tornWrite_ = false;
    }
    return false;
  }
  files_[path] = std::string(data);
  journal_.push_back(verb + (" " + path));
  return true;
}

bool MemoryFileSystem::write(const std::string& path, std::string_view data, std::string* error) {
  return writeFile(Op::Write, "write", path, data, error);
}

bool MemoryFileSystem::writeDurably(const std::string& path, std::string_view data, std::string* error) {
  if (!writeFile(Op::WriteDurably, "write+sync", path, data, error)) return false;
  ++syncs_;
  return true;
}

bool MemoryFileSystem::replaceAtomically(const std::string& path, std::string_view data, std::string* error) {
  // A refused replace returns before the map is touched, so the old content stays whole.
  if (!allow(Op::ReplaceAtomically, path, error, true)) return false;
  files_[path] = std::string(data);
  journal_.push_back("replace " + path);
  syncs_ += 2;
  return true;
}

bool MemoryFileSystem::exists(const std::string& path) { return files_.count(path) > 0 || folders_.count(path) > 0; }

bool MemoryFileSystem::move(Op op, const char* verb, const std::string& from, const std::string& to,
                            std::string* error) {
  // A missing source is reported before allow(), so it costs no change. Injected failures are
  // matched against the source path only, not the target.
  auto it = files_.find(from);
  if (it == files_.end()) {
    if (error) *error = "cannot rename " + from + ": No such file or directory";
    return false;
  }
  if (!allow(op, from, error, true)) return false;
  // Taking the content out before the erase keeps it alive, and also lets a move onto the same
  // path keep its file.
  std::string content = std::move(it->second);
  files_.erase(it);
  files_[to] = std::move(content);
  journal_.push_back(verb + (" " + from) + " -> " + to);
  return true;
}

bool MemoryFileSystem::rename(const std::string& from, const std::string& to, std::string* error) {
  if (!move(Op::Rename, "rename", from, to, error)) return false;
  ++syncs_;
  return true;
}

bool MemoryFileSystem::moveUnsynced(const std::string& from, const std::string& to, std::string* error) {
  return move(Op::MoveUnsynced, "move", from, to, error);
}

bool MemoryFileSystem::syncFolder(const std::string& folder, std::string* error) {
  if (!allow(Op::SyncFolder, folder, error, true)) return false;
  journal_.push_back("sync " + folder);
  ++syncs_;
  return true;
}

bool MemoryFileSystem::remove(const std::string& path, std::string* error) {
  if (!files_.count(path) && !folders_.count(path)) {
    if (error) *error = "cannot remove " + path + ": No such file or directory";
    return false;
  }
  if (!allow(Op::Remove, path, error, true)) return false;
  files_.erase(path);
  folders_.erase(path);
  journal_.push_back("remove " + path);
  return true;
}

bool MemoryFileSystem::makeFolder(const std::string& path, std::string* error) {
  // An existing folder succeeds even during a power cut, as nothing has to change.
  if (path.empty() || folders_.count(path)) return true;
  if (!allow(Op::MakeFolder, path, error, true)) return false;
  // Adds the missing parents too: "a/b/c" inserts "a/b/c", "a/b" and "a", yet counts as one change
  // with one journal line.
  for (std::string folder = path; !folder.empty() && folder != "/"; folder = parentFolder(folder)) {
    folders_.insert(folder);
  }
  journal_.push_back("mkdir " + path);
  return true;
}

}  // namespace engine
