/*
 * Runs SQL on an SQLite file and returns rows as Values. Database::run chains the steps: prepare
 * compiles a single statement, bindAll fills its parameters, and Statement::run steps it to the
 * end and collects the rows. SQLite failures come back as text in the result, the statement or the
 * caller's error string. A Statement owns its compiled handle but only borrows the connection, so
 * it must go before the Database that prepared it.
 */
#include "engine/storage/Database.hpp"

#include <sqlite3.h>

#include <cctype>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// scalar() returns a reference, so the nil it gives for an empty result needs an object that
// outlives the call.
const Value kNilValue;

// Tells whether what follows the first statement holds another one: "; -- done" passes, "; SELECT
// 1" does not. A line comment may end with the text, but a block comment left open counts as
// content.
bool onlySpaceOrComments(const char* tail) {
  std::string_view rest(tail ? tail : "");
  while (!rest.empty()) {
    if (std::isspace(static_cast<unsigned char>(rest.front())) || rest.front() == ';') {
      rest.remove_prefix(1);
    } else if (rest.substr(0, 2) == "--") {
      auto end = rest.find('\n');
      rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    } else if (rest.substr(0, 2) == "/*") {
      auto end = rest.find("*/", 2);
      if (end == std::string_view::npos) return false;
      rest.remove_prefix(end + 2);
    } else {
      return false;
    }
  }
  return true;
}

Value columnValue(sqlite3_stmt* statement, int column) {
  switch (sqlite3_column_type(statement, column)) {
    // Value holds numbers as doubles, so integers are exact up to 2^53.
    case SQLITE_INTEGER: return static_cast<double>(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT: return sqlite3_column_double(statement, column);
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
      // Text and blobs are both read as bytes with a length, which keeps embedded zero bytes.
      // SQLite gives a null pointer for an empty blob, which becomes an empty string.
      const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
      int size = sqlite3_column_bytes(statement, column);
      return std::string(bytes ? bytes : "", static_cast<size_t>(size));
    }
    default: return Value();
  }
}

}  // namespace

// The reference points into this result and lasts no longer than it does. A missing row and an SQL
// NULL both read as nil.
const Value& QueryResult::scalar() const {
  if (rows.empty() || rows.front().empty()) return kNilValue;
  return rows.front().front();
}

Statement::Statement(Statement&& other) noexcept
    : db_(other.db_), statement_(other.statement_), error_(std::move(other.error_)) {
  // Leaves one owner of the handle; finalizing the null left behind does nothing.
  other.statement_ = nullptr;
}

Statement& Statement::operator=(Statement&& other) noexcept {
  if (this != &other) {
    sqlite3_finalize(statement_);
    db_ = other.db_;
    statement_ = other.statement_;
    error_ = std::move(other.error_);
    other.statement_ = nullptr;
  }
  return *this;
}

Statement::~Statement() { sqlite3_finalize(statement_); }

// The index counts from 1, as in SQLite. A failure leaves its reason in error_.
bool Statement::bind(int index, const Value& value) {
  int rc = SQLITE_OK;
  switch (value.type()) {
    case Value::Type::Nil: rc = sqlite3_bind_null(statement_, index); break;
    case Value::Type::Boolean: rc = sqlite3_bind_int(statement_, index, value.asBool() ? 1 : 0); break;
    case Value::Type::Number: {
      double n = value.asNumber();
      // Whole numbers go in as integers, so 3.0 is bound as 3 and 2.5 as a double. The limit lies
      // just under 2^53, where whole doubles are still exact; infinities and NaN fail the test and
      // take the other branch.
      if (n == std::floor(n) && std::fabs(n) < 9.0e15) {
        rc = sqlite3_bind_int64(statement_, index, static_cast<sqlite3_int64>(n));
      } else {
        rc = sqlite3_bind_double(statement_, index, n);
      }
      break;
    }
    case Value::Type::Text: {
      const std::string& text = value.asText();
      // SQLITE_TRANSIENT makes SQLite copy the text, so the value need not outlive this call.
      rc = sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
      break;
    }
    case Value::Type::Table:
    case Value::Type::Opaque: error_ = "parameter " + std::to_string(index) + " is not a plain value"; return false;
  }
  if (rc != SQLITE_OK) {
    error_ = "parameter " + std::to_string(index) + ": " + sqlite3_errstr(rc);
    return false;
  }
  return true;
}

bool Statement::bindAll(const std::vector<Value>& values) {
  // SQLite refuses to bind to a statement that has been stepped and not reset. Clearing also drops
  // the values of an earlier run.
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
  int expected = sqlite3_bind_parameter_count(statement_);
  if (static_cast<int>(values.size()) != expected) {
    error_ = "the statement takes " + std::to_string(expected) + " parameters, given " + std::to_string(values.size());
    return false;
  }
  for (size_t i = 0; i < values.size(); ++i) {
    if (!bind(static_cast<int>(i) + 1, values[i])) return false;
  }
  return true;
}

// Column names are filled in even when no row comes back. If a step fails, the rows read before it
// stay in the result and ok is not set.
QueryResult Statement::run() {
  QueryResult result;
  int columns = sqlite3_column_count(statement_);
  for (int c = 0; c < columns; ++c) {
    const char* name = sqlite3_column_name(statement_, c);
    result.columns.emplace_back(name ? name : "");
  }
  for (;;) {
    int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW) {
      std::vector<Value> row;
      row.reserve(static_cast<size_t>(columns));
      for (int c = 0; c < columns; ++c) row.push_back(columnValue(statement_, c));
      result.rows.push_back(std::move(row));
      continue;
    }
    if (rc == SQLITE_DONE) {
      result.ok = true;
      // SQLite reports the last insert, update or delete on the connection, so a SELECT leaves an
      // earlier count here.
      result.changes = sqlite3_changes(db_);
    } else {
      result.error = sqlite3_errmsg(db_);
      // The low byte of an extended code is its primary code: 267, a kind of corruption, gives 11,
      // SQLITE_CORRUPT.
      const int primary = rc & 0xff;
      result.damaged = primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
    }
    break;
  }
  // Ends the statement's hold on the database and lets it run again; the bound values stay.
  sqlite3_reset(statement_);
  return result;
}

std::unique_ptr<Database> Database::open(const std::string& path, std::string* error) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    // SQLite usually hands back a connection even when opening fails: it carries the message and
    // must still be closed. It is null when memory ran out.
    if (error) *error = "cannot open database " + path + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    sqlite3_close(db);
    return nullptr;
  }
  // A locked database is retried for up to a second before a call fails as busy.
  sqlite3_busy_timeout(db, 1000);
  return std::unique_ptr<Database>(new Database(db, path));
}

Database::~Database() { sqlite3_close(db_); }

// When kept, the write-ahead log is not folded into the database file as the last connection
// closes.
void Database::keepLogOnClose(bool keep) {
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, keep ? 1 : 0, nullptr);
}

std::unique_ptr<Statement> Database::prepare(std::string_view sql, std::string* error) {
  // The length is passed to SQLite as an int.
  if (sql.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
    if (error) *error = "statement too long";
    return nullptr;
  }
  sqlite3_stmt* statement = nullptr;
  const char* tail = nullptr;
  int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement, &tail);
  // Text with only spaces or comments compiles without error but yields no statement.
  if (rc != SQLITE_OK || !statement) {
    if (error) *error = rc != SQLITE_OK ? sqlite3_errmsg(db_) : "empty statement";
    sqlite3_finalize(statement);
    return nullptr;
  }
  // The view need not end in a zero byte, so the tail is copied into a string that does. SQLite
  // compiles just the first statement; without this check a second one would be silently ignored.
  std::string rest(tail, static_cast<size_t>(sql.data() + sql.size() - tail));
  if (!onlySpaceOrComments(rest.c_str())) {
    sqlite3_finalize(statement);
    if (error) *error = "one statement at a time";
    return nullptr;
  }
  return std::unique_ptr<Statement>(new Statement(db_, statement));
}

QueryResult Database::run(std::string_view sql, const std::vector<Value>& parameters) {
  std::string error;
  auto statement = prepare(sql, &error);
  if (!statement) {
    QueryResult failed;
    failed.error = error;
    // prepare returns only a message, so the code is read back from the connection.
    const int primary = sqlite3_errcode(db_) & 0xff;
    failed.damaged = primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
    return failed;
  }
  if (!statement->bindAll(parameters)) {
    QueryResult failed;
    failed.error = statement->error();
    return failed;
  }
  return statement->run();
}

}  // namespace engine
