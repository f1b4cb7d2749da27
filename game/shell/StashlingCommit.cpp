// Saving several records as one change. Every new file and companion, and the commit mark naming
// each of them with the digest of its content, are written and reach the disk together; a folder
// sync makes their names durable (the commit point); then the renames, one more folder sync, and
// the mark is removed. A read or save that finds a mark finishes its renames first, but only when
// every file it names is whole (or already in place): a cut while the files were written leaves a
// mark that does not match them, and the change is dropped. The digests also keep a mark that
// outlived its change (its removal lost in a cut) from ever moving a later, unfinished save into place.
#include <future>
#include <memory>
#include <set>

#include "engine/core/Log.hpp"
#include "engine/core/SerialWorker.hpp"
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

/// The records given, null ones left out.
std::vector<Record*> present(std::initializer_list<Record*> records) {
  std::vector<Record*> out;
  for (Record* record : records) {
    if (record) out.push_back(record);
  }
  return out;
}

}  // namespace

bool saveTogether(std::initializer_list<Record*> records) {
  const std::vector<Record*> given = present(records);
  return given.empty() || given.front()->module().saveTogether(given);
}

std::string Stashling::commitMarkPath() const { return engine::joinPath(host_.documentsFolder, kCommitMark); }

void saveInBackground(std::initializer_list<Record*> records) {
  const std::vector<Record*> given = present(records);
  if (!given.empty()) given.front()->module().saveInBackground(given);
}

std::optional<Stashling::Changes> Stashling::prepare(const std::vector<Record*>& records) {
  Changes changes;
  for (Record* record : records) {
    std::optional<Record::NewFiles> files = record->prepareSave();
    // One record that cannot be saved keeps the others from being saved: a change is whole or not at all.
    if (!files) return std::nullopt;
    changes.emplace_back(record, std::move(*files));
  }
  return changes;
}

bool Stashling::saveTogether(const std::vector<Record*>& records) {
  finishBackgroundSaves();
  finishCommit();
  std::optional<Changes> changes = prepare(records);
  if (!changes) return false;
  if (changes->empty()) return true;
  return tell(writeChanges(fileWork(), *changes));
}

void Stashling::saveInBackground(const std::vector<Record*>& records) {
  if (!host_.backgroundSaves) {
    saveTogether(records);
    return;
  }
  // The texts are made now, from the records as they are; only the files wait for the worker.
  std::optional<Changes> changes = prepare(records);
  if (!changes || changes->empty()) return;
  if (!worker_) worker_ = std::make_unique<engine::SerialWorker>();
  auto task = std::make_shared<std::packaged_task<SaveReport()>>([work = fileWork(), changes = std::move(*changes)] {
    SaveReport report;
    finishCommit(work, report);
    SaveReport written = writeChanges(work, changes);
    written.lines.insert(written.lines.begin(), report.lines.begin(), report.lines.end());
    return written;
  });
  underWay_.push_back(task->get_future());
  worker_->post([task] { (*task)(); });
}

void Stashling::finishBackgroundSaves() {
  while (!underWay_.empty()) {
    std::future<SaveReport> save = std::move(underWay_.front());
    underWay_.pop_front();
    tell(save.get());
  }
}

bool Stashling::tell(const SaveReport& report) {
  for (const std::string& line : report.lines) host_.log.line(line);
  if (report.failed) report.failed->saveFailed(report.why);
  for (Record* record : report.saved) record->saveSucceeded();
  return report.ok;
}

SaveReport Stashling::writeChanges(const FileWork& work, const Changes& changes) {
  SaveReport report;
  if (changes.size() == 1) {
    Record::saveAlone(work.files, changes.front().first, changes.front().second, report);
  } else {
    commitTogether(work, changes, report);
  }
  return report;
}

bool Stashling::commitTogether(const FileWork& work, const Changes& changes, SaveReport& report) {
  engine::FileSystem& files = work.files;
  std::string error;
  engine::Value entries = engine::Value::table();
  std::set<std::string> folders = {work.documentsFolder};
  // The mark first: whatever part of the batch a cut leaves, the mark is checked against the rest.
  const std::string& markPath = work.markPath;
  std::vector<std::pair<std::string, std::string_view>> batch = {{markPath, {}}};
  for (const auto& [record, f] : changes) {
    folders.insert(engine::parentFolder(f.json));
    batch.emplace_back(f.newJson, f.text);
    if (f.companion) batch.emplace_back(f.newHash, *f.companion);
  }
  for (size_t i = 1; i < batch.size(); ++i) {
    engine::Value entry = engine::Value::table();
    entry.set("file", relativeTo(work.documentsFolder, batch[i].first));
    entry.set("digest", contentDigest(batch[i].second));
    entries.push(std::move(entry));
  }
  engine::Value mark = engine::Value::table();
  mark.set("files", std::move(entries));
  const std::string markText = engine::toJson(mark);
  batch.front().second = markText;

  bool durable = files.writeAllDurably(batch, &error);
  for (auto folder = folders.begin(); durable && folder != folders.end(); ++folder)
    durable = files.syncFolder(*folder, &error);
  if (!durable) {
    // Without every file and the mark on disk the change is not made: they all go.
    std::string ignored;
    for (const auto& file : batch) files.remove(file.first, &ignored);
    return report.fail(changes.front().first, error);
  }
  // Committed. From here on a cut leaves the mark, and the next read finishes the renames.
  for (const auto& [record, f] : changes) {
    if (!files.moveUnsynced(f.newJson, f.json, &error) ||
        (f.companion && !files.moveUnsynced(f.newHash, f.hash, &error))) {
      return report.fail(record, error + "; the next read completes the change");
    }
  }
  for (const std::string& folder : folders) {
    if (!files.syncFolder(folder, &error)) return report.fail(changes.front().first, error);
  }
  // A removal lost in a cut leaves a mark whose digests match nothing any more: harmless.
  if (!files.remove(markPath, &error)) report.lines.push_back("[Stashling]: " + error);
  for (const auto& change : changes) report.saved.push_back(change.first);
  return report.ok = true;
}

void Stashling::finishCommit() {
  SaveReport report;
  finishCommit(fileWork(), report);
  for (const std::string& line : report.lines) host_.log.line(line);
}

void Stashling::finishCommit(const FileWork& work, SaveReport& report) {
  engine::FileSystem& files = work.files;
  const std::string& markPath = work.markPath;
  if (!files.exists(markPath)) return;
  std::string error;
  std::optional<std::string> text = files.read(markPath, &error);
  std::optional<engine::Value> mark = text ? engine::fromJson(*text, engine::JsonKeys::Plain, &error) : std::nullopt;
  if (mark && !mark->get("files").isTable()) error = "it names no files";

  // Every file the mark names must be whole where it waits, or already in place.
  std::vector<std::pair<std::string, std::string>> moves;
  std::vector<std::string> named;
  bool whole = mark && mark->get("files").isTable();
  const engine::Value list = whole ? mark->get("files") : engine::Value::table();
  for (const auto& [index, entry] : list.entries()) {
    const engine::Value& file = entry.get("file");
    if (!file.isText() || !acceptableNewFile(file.asText())) {
      whole = false;
      error = "it names a file it may not";
      break;
    }
    const std::string from = engine::joinPath(work.documentsFolder, file.asText());
    const engine::Value digest = entry.get("digest");
    const auto matches = [&](const std::string& path) {
      std::optional<std::string> content = files.exists(path) ? files.read(path) : std::nullopt;
      return content && digest == engine::Value(contentDigest(*content));
    };
    named.push_back(from);
    // A link in a waiting file's place is never moved into a record's name.
    if (files.isRegularFile(from) && matches(from)) {
      moves.emplace_back(from, finalName(from));
    } else if (!matches(finalName(from))) {
      whole = false;
      error = from + " is not the file it names";
    }
  }
  if (!whole) {
    // Cut before the change was on disk (or left over from an older one): nothing of it is made.
    report.lines.push_back("[Stashling]: " + markPath + " does not match its files (" + error +
                           "); the change it began is dropped");
    std::string ignored;
    for (const std::string& file : named) {
      if (files.exists(file)) files.remove(file, &ignored);
    }
    if (!files.remove(markPath, &error)) report.lines.push_back("[Stashling]: " + error);
    return;
  }
  std::set<std::string> folders;
  for (const auto& [from, to] : moves) {
    if (!files.moveUnsynced(from, to, &error)) {
      report.lines.push_back("[Stashling]: " + error);
      return;  // the mark stays, so the next read tries again
    }
    report.lines.push_back("[Stashling]: completing a change of several records: " + from + " -> " + to);
    folders.insert(engine::parentFolder(to));
  }
  for (const std::string& folder : folders) {
    if (!files.syncFolder(folder, &error)) {
      report.lines.push_back("[Stashling]: " + error);
      return;
    }
  }
  if (!files.remove(markPath, &error)) report.lines.push_back("[Stashling]: " + error);
}

}  // namespace game
