#include "game/shell/StoreFile.hpp"

#include <filesystem>

#include "engine/Engine.hpp"
#include "engine/storage/Database.hpp"
#include "engine/storage/FileSystem.hpp"

namespace game {
namespace {

constexpr int kMostCopiesAside = 99;

bool fileExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

/// Why the open store cannot be used ("" when it can), and whether that is the file's own fault.
struct Fault {
  std::string why;
  bool damaged = false;
};

Fault faultOf(engine::Database& db, const StoreShape& shape) {
  // A damaged or foreign file fails this even when its first page reads; a full disk or an I/O
  // error fails it too, but that is no fault of the file.
  engine::QueryResult check = db.run("PRAGMA quick_check");
  if (!check) return {check.error, check.damaged};
  if (check.scalar().asText() != "ok") return {"the database is damaged", true};
  engine::QueryResult columns = db.run("SELECT name FROM pragma_table_info(?)", {shape.table});
  if (!columns) return {columns.error, columns.damaged};
  if (columns.rows.empty()) return {};
  std::vector<std::string> names;
  for (const auto& row : columns.rows) names.push_back(row.empty() ? "" : row[0].asText());
  if (names != shape.columns) return {"its " + shape.table + " table has other columns", true};
  return {};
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
/// Nothing, with the reason, when the store cannot be written now (a full disk, a read-only folder).
std::unique_ptr<engine::Database> commitWithoutWaiting(std::unique_ptr<engine::Database> db, std::string* error) {
  engine::QueryResult mode = db->run("PRAGMA journal_mode=WAL");
  db->run("PRAGMA synchronous=NORMAL");
  // The log's first write syncs its header (and its folder): done here, at the start-up, not at
  // the first commit during play. It is also the proof that the store can be written.
  const engine::Value version = db->run("PRAGMA user_version").scalar();
  engine::QueryResult written = db->run(
      "PRAGMA user_version = " + std::to_string(static_cast<long long>(version.isNumber() ? version.asNumber() : 0)));
  if (mode && written) return db;
  if (error) *error = mode ? written.error : mode.error;
  return nullptr;
}

/// Moves a damaged store aside with the journals that belong to it, so the copy opens as it was.
bool keepAside(engine::FileSystem& files, const std::string& path, const std::string& aside, std::string* error) {
  if (!files.rename(path, aside, error)) return false;
  for (const char* journal : {"-wal", "-shm", "-journal"}) {
    std::string ignored;
    if (fileExists(path + journal)) files.rename(path + journal, aside + journal, &ignored);
  }
  return true;
}

}  // namespace

std::unique_ptr<engine::Database> openStore(engine::Engine& engine, const std::string& tag, const std::string& name,
                                            const StoreShape& shape, std::string* error) {
  engine::Services& services = engine.services();
  const std::string path = services.folders().documentPath(name);
  Fault fault;
  std::unique_ptr<engine::Database> db = engine::Database::open(path, &fault.why);
  // Until the store passes, its log stays as it is, to go aside with it.
  if (db) db->keepLogOnClose(true);
  if (db) fault = faultOf(*db, shape);
  if (db && fault.why.empty()) {
    db->keepLogOnClose(false);
    return commitWithoutWaiting(std::move(db), error);
  }
  db.reset();
  if (!fault.damaged || !fileExists(path)) {
    // The disk or the system, not the file: the store stays as it is for a later try.
    if (error) *error = fault.why;
    return nullptr;
  }
  const std::string aside = nameForCopyAside(path);
  std::string moved = "every name for a copy is taken";
  if (aside.empty() || !keepAside(services.files(), path, aside, &moved)) {
    if (error) *error = fault.why + "; it could not be kept aside (" + moved + ")";
    return nullptr;
  }
  db = engine::Database::open(path, error);
  if (db) db = commitWithoutWaiting(std::move(db), error);
  if (db) {
    const std::string copy = std::filesystem::path(aside).filename().string();
    engine.log().line(tag + " " + name + " could not be used (" + fault.why + "); kept it as " + copy +
                      " and started a new one");
  }
  return db;
}

}  // namespace game
