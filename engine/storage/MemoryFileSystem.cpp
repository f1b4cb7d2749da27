#include "engine/storage/MemoryFileSystem.hpp"

namespace engine {

void MemoryFileSystem::failOn(Op op, std::string pathPart) { failures_.emplace_back(op, std::move(pathPart)); }

bool MemoryFileSystem::allow(Op op, const std::string& path, std::string* error, bool isChange) {
  for (const auto& [failing, part] : failures_) {
    if (failing == op && path.find(part) != std::string::npos) {
      if (error) *error = "injected failure: " + path;
      return false;
    }
  }
  if (isChange && changesLeft_ == 0) {
    tornWrite_ = op == Op::Write;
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

bool MemoryFileSystem::write(const std::string& path, std::string_view data, std::string* error) {
  if (!allow(Op::Write, path, error, true)) {
    if (tornWrite_) {
      files_[path] = std::string(data.substr(0, data.size() / 2));
      tornWrite_ = false;
    }
    return false;
  }
  files_[path] = std::string(data);
  journal_.push_back("write " + path);
  return true;
}

bool MemoryFileSystem::replaceAtomically(const std::string& path, std::string_view data,
                                         std::string* error) {
  if (!allow(Op::ReplaceAtomically, path, error, true)) return false;
  files_[path] = std::string(data);
  journal_.push_back("replace " + path);
  return true;
}

bool MemoryFileSystem::exists(const std::string& path) {
  return files_.count(path) > 0 || folders_.count(path) > 0;
}

bool MemoryFileSystem::rename(const std::string& from, const std::string& to, std::string* error) {
  auto it = files_.find(from);
  if (it == files_.end()) {
    if (error) *error = "cannot rename " + from + ": No such file or directory";
    return false;
  }
  if (!allow(Op::Rename, from, error, true)) return false;
  std::string content = std::move(it->second);
  files_.erase(it);
  files_[to] = std::move(content);
  journal_.push_back("rename " + from + " -> " + to);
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
  if (path.empty() || folders_.count(path)) return true;
  if (!allow(Op::MakeFolder, path, error, true)) return false;
  for (std::string folder = path; !folder.empty() && folder != "/"; folder = parentFolder(folder)) {
    folders_.insert(folder);
  }
  journal_.push_back("mkdir " + path);
  return true;
}

}  // namespace engine
