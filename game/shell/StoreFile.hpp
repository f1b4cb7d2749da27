#pragma once
// The game's small SQLite stores in the documents folder ("audiobase.db", "reviews.db"), opened
// alike: a file that is not a database, fails its integrity check, or holds its table with other
// columns is kept aside as NAME.corrupt (NAME.corrupt2, NAME.corrupt3... when taken, as the
// records' copies are), with its write-ahead log beside it as NAME.corrupt-wal, and a new, empty
// store is made in its place, logged once. A store that cannot be opened or written for a reason
// of the disk or the system (full, read-only, an I/O error) is no damage: it is left as it is,
// and its owner tries again later. Commits go to a write-ahead log synced only at its
// checkpoints, so that one made during play never waits for the disk.
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Database;
class Engine;
}  // namespace engine

namespace game {

/// What a store's one table must look like: its name and its columns in order. A store that
/// lacks the table is fine (the caller makes it).
struct StoreShape {
  std::string table;
  std::vector<std::string> columns;
};

/// Opens the store `name` in the documents folder, repairing it as above. Nothing, with the
/// reason in *error, when no usable store can be had now (the game then goes on without it and
/// may try again).
std::unique_ptr<engine::Database> openStore(engine::Engine& engine, const std::string& tag, const std::string& name,
                                            const StoreShape& shape, std::string* error = nullptr);

}  // namespace game
