#pragma once
// A small SQLite database. Every statement is prepared and its inputs are bound as parameters
// ("?" placeholders), never spliced into the SQL text, and one call runs exactly one statement,
// so text from outside can never turn into SQL.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/Value.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// What one statement gave: the rows (values by column, in column order) or the reason it failed.
struct QueryResult {
  bool ok = false;
  std::string error;
  std::vector<std::string> columns;
  std::vector<std::vector<Value>> rows;
  /// Rows inserted, updated or deleted.
  int changes = 0;
  /// The failure came from the file's content (it is not a database, or it is damaged), not from
  /// the disk or the system (full, read-only, an I/O error), which may pass.
  bool damaged = false;

  explicit operator bool() const { return ok; }
  /// The first column of the first row, or nil.
  const Value& scalar() const;
};

class Database;

/// A prepared statement, reusable with new parameters. Column values: NULL reads as nil, integers
/// and reals as numbers, text and blobs as text.
class Statement {
 public:
  Statement(Statement&& other) noexcept;
  Statement& operator=(Statement&& other) noexcept;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement();

  /// Binds parameter `index` (1-based): nil as NULL, booleans as 0/1, whole numbers as integers,
  /// other numbers as reals, texts as text. Tables and opaque values are refused.
  bool bind(int index, const Value& value);
  /// Binds all parameters in order, after clearing earlier bindings.
  bool bindAll(const std::vector<Value>& values);
  /// Runs the statement to its end and collects its rows; then it may be bound and run again.
  QueryResult run();
  /// The last failure of bind().
  const std::string& error() const { return error_; }

 private:
  friend class Database;
  Statement(sqlite3* db, sqlite3_stmt* statement) : db_(db), statement_(statement) {}

  sqlite3* db_ = nullptr;
  sqlite3_stmt* statement_ = nullptr;
  std::string error_;
};

class Database {
 public:
  /// Opens (creating when missing) the database file; nothing, with the reason, on failure.
  static std::unique_ptr<Database> open(const std::string& path, std::string* error = nullptr);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  /// Prepares exactly one statement; text after it (a second statement) is refused.
  std::unique_ptr<Statement> prepare(std::string_view sql, std::string* error = nullptr);
  /// Prepares, binds and runs one statement.
  QueryResult run(std::string_view sql, const std::vector<Value>& parameters = {});

  const std::string& path() const { return path_; }
  /// While on, closing leaves the write-ahead log as it is: not folded into the file, not removed
  /// (for a file that may be damaged and must be kept aside whole, with its log).
  void keepLogOnClose(bool keep);

 private:
  Database(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}

  sqlite3* db_ = nullptr;
  std::string path_;
};

}  // namespace engine
