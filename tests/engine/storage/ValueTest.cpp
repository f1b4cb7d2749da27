// A table's list part: the length and appends stay right whatever order keys come in, holes,
// slots handed out for writing, copies, and the walk in key order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/storage/Value.hpp"

using engine::Value;

namespace {

std::vector<std::string> keysInOrder(const Value& table) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : table.entries()) {
    if (!value.isNil()) keys.push_back(engine::keyText(key));
  }
  return keys;
}

TEST(ValueList, LengthIsTheBorderWhateverOrderTheKeysCameIn) {
  Value list = Value::table();
  for (int i = 1; i <= 1000; ++i) list.push(i);
  EXPECT_EQ(list.length(), 1000u);
  list.erase(Value::Key(500.0));
  EXPECT_EQ(list.length(), 499u) << "a hole ends the list";
  list.push("refill");
  EXPECT_EQ(list.get(500).asText(), "refill") << "push fills the first hole";
  EXPECT_EQ(list.length(), 1000u);

  Value backwards = Value::table();
  for (int i = 10; i >= 1; --i) backwards.set(i, i * 10);
  EXPECT_EQ(backwards.length(), 10u) << "keys set beyond the end join once the list reaches them";
  EXPECT_EQ(backwards.get(7).asNumber(), 70);
  backwards.push(110);
  EXPECT_EQ(backwards.get(11).asNumber(), 110);

  Value odd = Value::table();
  odd.set(Value::Key(0.0), "zero");
  odd.set(Value::Key(1.5), "between");
  odd.set(Value::Key(-2.0), "negative");
  odd.push("one");
  odd.push("two");
  odd.set("name", "text");
  EXPECT_EQ(odd.length(), 2u);
  EXPECT_EQ(keysInOrder(odd), (std::vector<std::string>{"-2", "0", "1", "1.5", "2", "name"}));
  EXPECT_EQ(odd.size(), 6u);
}

TEST(ValueList, SlotsHandedOutForWritingAreCountedAgain) {
  Value list = Value::table();
  for (int i = 1; i <= 5; ++i) list.push(i);
  list.at(3) = Value();
  EXPECT_EQ(list.length(), 2u);
  list.at(3) = 3;
  list.at(6) = 6;  // a new slot at the end
  EXPECT_EQ(list.length(), 6u);
  for (auto& [key, value] : list.entries()) {
    if (std::get<double>(key) == 4) value = Value();
  }
  EXPECT_EQ(list.length(), 3u);

  // References stay put while the list grows.
  Value& first = list.at(1);
  for (int i = 0; i < 10000; ++i) list.push(i);
  first = "still here";
  EXPECT_EQ(list.get(1).asText(), "still here");
}

TEST(ValueList, CopiesAndWalksKeepEveryItem) {
  Value list = Value::table();
  for (int i = 1; i <= 300; ++i) list.push(i);
  list.set(305, "far");
  Value copy = list;
  EXPECT_EQ(copy, list);
  EXPECT_EQ(copy.length(), 300u);
  copy.push("next");
  EXPECT_EQ(list.length(), 300u) << "the copy is its own";
  double sum = 0;
  size_t seen = 0;
  for (const Value& item : list.items()) {
    sum += item.asNumber();
    ++seen;
  }
  EXPECT_EQ(seen, 300u);
  EXPECT_EQ(sum, 300 * 301 / 2);
  Value moved = std::move(copy);
  EXPECT_EQ(moved.length(), 301u);
  EXPECT_EQ(moved.get(305).asText(), "far");
}

// The list part lives in chunks of 4, 8, 16, ... slots: lists that end just before, on and just
// after a chunk's first slot read back whole and are freed whole.
TEST(ValueList, ListsEndingAtChunkBoundariesReadBackWhole) {
  for (int n : {1, 3, 4, 5, 11, 12, 13, 8187, 8188, 8189, 16379, 16380, 16381}) {
    Value list = Value::table();
    for (int i = 1; i <= n; ++i) list.push(i);
    ASSERT_EQ(list.length(), static_cast<size_t>(n)) << n;
    int wrong = 0;
    for (int i = 1; i <= n; ++i) wrong += list.get(i).asNumber() == i ? 0 : 1;
    EXPECT_EQ(wrong, 0) << n;
    EXPECT_TRUE(list.get(n + 1).isNil()) << n;
    EXPECT_TRUE(list.get(n + 100).isNil()) << n;
    EXPECT_EQ(list.items().size(), static_cast<size_t>(n)) << n;
    EXPECT_EQ(list.items()[static_cast<size_t>(n)].asNumber(), n) << n;
    Value copy = list;
    EXPECT_EQ(copy, list) << n;
  }
}

}  // namespace
