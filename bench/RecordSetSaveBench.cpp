// A full save of the game's three records (Game, Mission, Fingure, as the start-up makes them) as
// one change to a real folder, against writing the same bytes with the same guarantee by hand:
// the six new files and a commit mark are written and reach the disk together (their syncs issued
// at once), the folder is synced, the six renames, one more folder sync, and the mark goes. A cut
// at any moment leaves all three old or all new.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/storage/LocalFileSystem.hpp"
#include "game/shell/Db.hpp"
#include "game/shell/Stashling.hpp"

namespace {

const char* kKey = "5bf6711a8e3987513ee64c432c96618afc90b1a0d2a19159077691634f55025f";

/// A fresh folder beside the build, on the same disk as a player's documents would be.
struct BenchFolder {
  BenchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velmidash-bench-XXXXXX").string();
    path = mkdtemp(pattern.data());
  }
  ~BenchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string path;
};

/// The game's records with their first-run contents, in a Stashling over the real file system.
struct GameRecordSet {
  explicit GameRecordSet(const std::string& docs) {
    log.setEcho(false);
    game::StashlingHost host(files, docs, VELMIDASH_RESOURCES, log);
    host.integrityKey = [](const std::string&) { return std::optional<std::string>(kKey); };
    stashling = std::make_unique<game::Stashling>(std::move(host));
    game::GameRecords records = game::setUpRecords(*stashling);
    all = {&records.game, &records.Miss, &records.Fingure};
  }
  engine::LocalFileSystem files;
  engine::Log log;
  std::unique_ptr<game::Stashling> stashling;
  std::vector<game::Record*> all;
};

/// Writes every file, then syncs them all at once, one thread a file.
bool writeAllSynced(const std::vector<std::pair<std::string, const std::string*>>& files) {
  std::vector<int> fds;
  bool ok = true;
  for (const auto& [path, bytes] : files) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    fds.push_back(fd);
    ok = ok && ::write(fd, bytes->data(), bytes->size()) == static_cast<ssize_t>(bytes->size());
  }
  std::vector<char> synced(fds.size(), 0);
  {
    std::vector<std::jthread> syncs;
    for (size_t i = 0; i < fds.size(); ++i) {
      syncs.emplace_back([&synced, &fds, i] { synced[i] = ::fdatasync(fds[i]) == 0; });
    }
  }
  for (size_t i = 0; i < fds.size(); ++i) ok = ::close(fds[i]) == 0 && synced[i] && ok;
  return ok;
}

bool syncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

void BM_RecordSetSave_Ours(benchmark::State& state) {
  BenchFolder folder;
  GameRecordSet records(folder.path);
  for (auto _ : state) {
    if (!records.stashling->saveTogether(records.all)) state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_RecordSetSave_Ours)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RecordSetSave_Raw(benchmark::State& state) {
  BenchFolder folder;
  // The exact bytes the game writes, taken from a save of its own, and a mark of the same size.
  struct File {
    std::string path, bytes;
  };
  std::vector<File> files;
  std::string mark;
  {
    GameRecordSet records(folder.path);
    engine::LocalFileSystem disk;
    records.stashling->saveTogether(records.all);
    for (game::Record* record : records.all) {
      for (const char* suffix : {".json", ".hash"}) {
        const std::string path = folder.path + "/" + record->id() + suffix;
        files.push_back({path, disk.read(path).value_or("")});
        mark += "{\"file\":\"" + record->id() + "_new" + suffix + "\",\"digest\":\"" + std::string(128, '0') + "\"},";
      }
    }
  }
  const std::string markPath = folder.path + "/Stashling.commit";
  std::vector<std::pair<std::string, const std::string*>> batch = {{markPath, &mark}};
  for (const File& file : files) batch.emplace_back(file.path + ".new", &file.bytes);
  for (auto _ : state) {
    bool ok = writeAllSynced(batch) && syncFolder(folder.path);
    for (const File& file : files) ok = ok && ::rename((file.path + ".new").c_str(), file.path.c_str()) == 0;
    ok = ok && syncFolder(folder.path) && ::unlink(markPath.c_str()) == 0;
    if (!ok) state.SkipWithError("write failed");
  }
}
BENCHMARK(BM_RecordSetSave_Raw)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
