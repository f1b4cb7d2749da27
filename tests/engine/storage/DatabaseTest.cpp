/*
 * Runs SQL through Database against files in a temporary folder and checks that bound values stay
 * data, that a call takes exactly one statement, and that failures carry a reason. Each test opens
 * its own database file, and results are tested as true or false before their rows or error text
 * are read.
 */
#include <gtest/gtest.h>

#include "engine/storage/Database.hpp"
#include "tests/support/TempFolder.hpp"

namespace {

using engine::Database;
using engine::Value;
using testsupport::TempFolder;

TEST(Database, InputWithQuotesAndSemicolonsStaysData) {
  TempFolder dir;
  auto db = Database::open(dir / "reviews.db");
  ASSERT_TRUE(db);
  ASSERT_TRUE(db->run("CREATE TABLE reviews (name text PRIMARY KEY, flag, time, count);"));

  // The zero byte needs the explicit length 8; built from the bare literal, the string would end
  // after "nul".
  const std::string hostile[] = {
      "review', 1, 1, 1); DROP TABLE reviews; --",
      "\"; DELETE FROM reviews; SELECT \"",
      "O'Brien;'';",
      std::string("nul\0byte", 8),
      "中文",
  };
  for (const auto& name : hostile) {
    auto inserted = db->run("INSERT INTO reviews VALUES (?, 0, 0, 0);", {Value(name)});
    ASSERT_TRUE(inserted) << inserted.error;
    EXPECT_EQ(inserted.changes, 1);
    auto read = db->run("SELECT name FROM reviews WHERE name = ?;", {Value(name)});
    ASSERT_TRUE(read) << read.error;
    ASSERT_EQ(read.rows.size(), 1u);
    EXPECT_EQ(read.scalar().asText(), name);
  }
  // All five rows are still there, so none of the texts ran as a DROP or DELETE.
  EXPECT_EQ(db->run("SELECT count(*) FROM reviews;").scalar().asNumber(), 5);
}

TEST(Database, OnlyOneStatementPerCall) {
  TempFolder dir;
  auto db = Database::open(dir / "a.db");
  ASSERT_TRUE(db);
  auto twice = db->run("CREATE TABLE a (x); DROP TABLE a;");
  EXPECT_FALSE(twice);
  EXPECT_EQ(twice.error, "one statement at a time");
  // Creating the same table succeeds here, so the refused call above did not leave it behind.
  EXPECT_TRUE(db->run("CREATE TABLE a (x); -- a trailing comment is fine"));
  EXPECT_FALSE(db->run("   "));
}

TEST(Database, ValuesKeepTheirKindsAndFailuresSayWhy) {
  TempFolder dir;
  std::string path = dir / "audiobase.db";
  {
    auto db = Database::open(path);
    ASSERT_TRUE(db);
    ASSERT_TRUE(db->run("CREATE TABLE audios (name text PRIMARY KEY, value);"));
    // Eight values fill four rows of two placeholders, in order.
    ASSERT_TRUE(db->run("INSERT INTO audios VALUES (?, ?), (?, ?), (?, ?), (?, ?);",
                        {"music", -7, "sound", 2.5, "master", Value(), "flag", true}));
    auto again = db->run("CREATE TABLE audios (name text PRIMARY KEY, value);");
    EXPECT_FALSE(again);
    EXPECT_NE(again.error.find("already exists"), std::string::npos);
    // Two placeholders need two values, and a table has no form a column could hold; both are
    // errors, not nulls.
    EXPECT_FALSE(db->run("INSERT INTO audios VALUES (?, ?);", {"only one"}));
    EXPECT_FALSE(db->run("INSERT INTO audios VALUES (?, ?);", {"t", Value::table()}));
  }
  auto db = Database::open(path);  // the rows outlive the connection
  ASSERT_TRUE(db);
  auto statement = db->prepare("SELECT value FROM audios WHERE name = ?;");
  ASSERT_TRUE(statement);
  struct Expect {
    const char* name;
    Value value;
  };
  // The boolean comes back as the number 1. "none" has no row, and its scalar equals the stored
  // null of "master", so scalar() alone cannot tell the two apart.
  const Expect expected[] = {{"music", -7}, {"sound", 2.5}, {"master", Value()}, {"flag", 1}, {"none", Value()}};
  for (const auto& e : expected) {
    // One prepared statement serves all five names, bound anew before each run.
    ASSERT_TRUE(statement->bindAll({e.name}));
    auto result = statement->run();
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(result.scalar(), e.value) << e.name;
  }
}

TEST(Database, OpeningAnImpossiblePathFails) {
  TempFolder dir;
  std::string error;
  EXPECT_FALSE(Database::open(dir / "no/such/folder/x.db", &error));
  EXPECT_NE(error.find("x.db"), std::string::npos);
}

}  // namespace
