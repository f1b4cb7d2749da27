#include "game/shell/StoreFile.hpp"

#include <filesystem>

#include "engine/Engine.hpp"
#include "engine/storage/Database.hpp"

namespace game {
namespace {

constexpr int kMostCopiesAside = 99;

bool fileExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

/// Why the open store cannot be used, or "" when it can.
std::string faultOf(engine::Database& db, const StoreShape& shape) {
  // A damaged or foreign file fails this even when its first page reads.
  engine::QueryResult check = db.run("PRAGMA quick_check");
  if (!check) return check.error;
  if (check.scalar().asText() != "ok") return "the database is damaged";
  engine::QueryResult columns = db.run("SELECT name FROM pragma_table_info(?)", {shape.table});
  if (!columns) return columns.error;
  if (columns.rows.empty()) return "";
  std::vector<std::string> names;
  for (const auto& row : columns.rows) names.push_back(row.empty() ? "" : row[0].asText());
  if (names != shape.columns) return "its " + shape.table + " table has other columns";
  return "";
}

/// The first free name for a damaged file's copy: FILE.corrupt, then FILE.corrupt2 and on.
std::string nameForCopyAside(const std::string& file) {
  for (int copy = 1; copy <= kMostCopiesAside; ++copy) {
    std::string name = file + ".corrupt" + (copy == 1 ? "" : std::to_string(copy));
    if (!fileExists(name)) return name;
  }
  return "";
}

/// A write-ahead log, synced only when it is folded back into the file: a commit (a volume
/// slider's move, the results' count of the rating prompt) does not stop the frame for the
/// disk, and a cut or a power loss still leaves the store whole, at worst without its last commits.
std::unique_ptr<engine::Database> commitWithoutWaiting(std::unique_ptr<engine::Database> db) {
  db->run("PRAGMA journal_mode=WAL");
  db->run("PRAGMA synchronous=NORMAL");
  // The log's first write syncs its header (and its folder): done here, at the start-up, not at
  // the first commit during play.
  const engine::Value version = db->run("PRAGMA user_version").scalar();
  db->run("PRAGMA user_version = " + std::to_string(static_cast<long long>(version.isNumber() ? version.asNumber() : 0)));
  return db;
}

}  // namespace

std::unique_ptr<engine::Database> openStore(engine::Engine& engine, const std::string& tag, const std::string& name,
                                            const StoreShape& shape, std::string* error) {
  engine::Services& services = engine.services();
  const std::string path = services.folders().documentPath(name);
  std::string why;
  std::unique_ptr<engine::Database> db = engine::Database::open(path, &why);
  if (db) why = faultOf(*db, shape);
  if (db && why.empty()) return commitWithoutWaiting(std::move(db));
  db.reset();
  if (!fileExists(path)) {
    if (error) *error = why;
    return nullptr;
  }
  const std::string aside = nameForCopyAside(path);
  std::string moved = "every name for a copy is taken";
  if (aside.empty() || !services.files().rename(path, aside, &moved)) {
    if (error) *error = why + "; it could not be kept aside (" + moved + ")";
    return nullptr;
  }
  // A journal left beside the damaged file belongs to it, not to the new store.
  for (const char* journal : {"-journal", "-wal", "-shm"}) {
    std::error_code ec;
    std::filesystem::remove(path + journal, ec);
  }
  db = engine::Database::open(path, error);
  if (db) db = commitWithoutWaiting(std::move(db));
  if (db) {
    const std::string copy = std::filesystem::path(aside).filename().string();
    engine.log().line(tag + " " + name + " could not be used (" + why + "); kept it as " + copy +
                      " and started a new one");
  }
  return db;
}

}  // namespace game
