// Saving several records as one change. Every new file and companion is written and reaches the
// disk; then the commit mark, naming each new file with the digest of its content, reaches the
// disk (the commit point); then the renames, one folder sync, and the mark is removed. A read or
// save that finds a whole mark finishes its renames first. The digests keep a mark that outlived
// its change (its removal lost in a cut) from ever moving a later, unfinished save into place.
#include <set>

#include "engine/core/Log.hpp"
#include "engine/storage/Digest.hpp"
#include "engine/storage/FileSystem.hpp"
#include "engine/storage/ValueJson.hpp"
#include "game/shell/Stashling.hpp"

namespace game {
namespace {

constexpr const char* kCommitMark = "Stashling.commit";
constexpr const char* kDigestKey = "Stashling.commit";

std::string contentDigest(std::string_view content) { return engine::hmacSha512Hex(kDigestKey, content); }

/// A path the mark may name: relative, inside the documents folder, a waiting new file.
bool acceptableNewFile(const std::string& path) {
  if (path.empty() || path.front() == '/' || path.find("..") != std::string::npos ||
      path.find('\\') != std::string::npos) {
    return false;
  }
  const auto endsWith = [&](std::string_view end) {
    return path.size() > end.size() && path.compare(path.size() - end.size(), end.size(), end) == 0;
  };
  return endsWith("_new.json") || endsWith("_new.hash");
}

/// "Game_new.json" -> "Game.json".
std::string finalName(const std::string& newFile) {
  return newFile.substr(0, newFile.size() - 9) + newFile.substr(newFile.size() - 5);
}

std::string relativeTo(const std::string& folder, const std::string& path) {
  if (folder.empty()) return path;
  return path.substr(folder.size() + (folder.back() == '/' ? 0 : 1));
}

}  // namespace

bool saveTogether(std::initializer_list<Record*> records) {
  std::vector<Record*> present;
  for (Record* record : records) {
    if (record) present.push_back(record);
  }
  return present.empty() || present.front()->module().saveTogether(present);
}

std::string Stashling::commitMarkPath() const { return engine::joinPath(host_.documentsFolder, kCommitMark); }

bool Stashling::saveTogether(const std::vector<Record*>& records) {
  finishCommit();
  std::vector<std::pair<Record*, Record::NewFiles>> changes;
  for (Record* record : records) {
    std::optional<Record::NewFiles> files = record->prepareSave();
    // One record that cannot be saved keeps the others from being saved: a change is whole or not at all.
    if (!files) return false;
    changes.emplace_back(record, std::move(*files));
  }
  if (changes.empty()) return true;
  if (changes.size() == 1) return changes.front().first->saveAlone(changes.front().second);
  return commitTogether(changes);
}

bool Stashling::commitTogether(const std::vector<std::pair<Record*, Record::NewFiles>>& changes) {
  engine::FileSystem& files = host_.files;
  std::string error;
  std::vector<std::string> written;
  engine::Value entries = engine::Value::table();
  std::set<std::string> folders = {host_.documentsFolder};
  const auto dropWritten = [&] {
    std::string ignored;
    for (const std::string& file : written) files.remove(file, &ignored);
  };

  for (const auto& [record, f] : changes) {
    folders.insert(engine::parentFolder(f.json));
    std::vector<std::pair<const std::string*, const std::string*>> pieces = {{&f.newJson, &f.text}};
    if (f.companion) pieces.emplace_back(&f.newHash, &*f.companion);
    for (const auto& [path, content] : pieces) {
      if (!files.writeDurably(*path, *content, &error)) {
        written.push_back(*path);
        dropWritten();
        return record->saveFailed(error);
      }
      written.push_back(*path);
      engine::Value entry = engine::Value::table();
      entry.set("file", relativeTo(host_.documentsFolder, *path));
      entry.set("digest", contentDigest(*content));
      entries.push(std::move(entry));
    }
  }
  engine::Value mark = engine::Value::table();
  mark.set("files", std::move(entries));
  const std::string markPath = commitMarkPath();
  if (!files.writeDurably(markPath, engine::toJson(mark), &error) || !files.syncFolder(host_.documentsFolder, &error)) {
    // Without a whole, durable mark the change is not made: the waiting files go.
    std::string ignored;
    files.remove(markPath, &ignored);
    dropWritten();
    return changes.front().first->saveFailed(error);
  }
  // Committed. From here on a cut leaves the mark, and the next read finishes the renames.
  for (const auto& [record, f] : changes) {
    if (!files.moveUnsynced(f.newJson, f.json, &error) ||
        (f.companion && !files.moveUnsynced(f.newHash, f.hash, &error))) {
      return record->saveFailed(error + "; the next read completes the change");
    }
  }
  for (const std::string& folder : folders) {
    if (!files.syncFolder(folder, &error)) return changes.front().first->saveFailed(error);
  }
  // A removal lost in a cut leaves a mark whose digests match nothing any more: harmless.
  if (!files.remove(markPath, &error)) host_.log.line("[Stashling]: " + error);
  for (const auto& change : changes) change.first->saveSucceeded();
  return true;
}

void Stashling::finishCommit() {
  engine::FileSystem& files = host_.files;
  const std::string markPath = commitMarkPath();
  if (!files.exists(markPath)) return;
  std::string error;
  std::optional<std::string> text = files.read(markPath, &error);
  std::optional<engine::Value> mark = text ? engine::fromJson(*text, engine::JsonKeys::Plain, &error) : std::nullopt;
  if (!mark || !mark->get("files").isTable()) {
    // Cut while the mark was written: the change never committed, and its waiting files go with it.
    host_.log.line("[Stashling]: " + markPath + " is not whole (" + error + "); the change it began is dropped");
    if (!files.remove(markPath, &error)) host_.log.line("[Stashling]: " + error);
    return;
  }
  std::set<std::string> folders;
  for (const auto& [index, entry] : mark->get("files").entries()) {
    const engine::Value& file = entry.get("file");
    if (!file.isText() || !acceptableNewFile(file.asText())) continue;
    const std::string from = engine::joinPath(host_.documentsFolder, file.asText());
    std::optional<std::string> content = files.exists(from) ? files.read(from) : std::nullopt;
    if (!content || entry.get("digest") != engine::Value(contentDigest(*content))) continue;
    const std::string to = finalName(from);
    if (files.moveUnsynced(from, to, &error)) {
      host_.log.line("[Stashling]: completing a change of several records: " + from + " -> " + to);
      folders.insert(engine::parentFolder(to));
    } else {
      host_.log.line("[Stashling]: " + error);
      return;  // the mark stays, so the next read tries again
    }
  }
  for (const std::string& folder : folders) {
    if (!files.syncFolder(folder, &error)) {
      host_.log.line("[Stashling]: " + error);
      return;
    }
  }
  if (!files.remove(markPath, &error)) host_.log.line("[Stashling]: " + error);
}

}  // namespace game
