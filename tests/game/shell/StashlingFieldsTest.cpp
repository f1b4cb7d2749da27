// Record fields: the name rules, the field operations and how keys survive a save and a read.
#include <gtest/gtest.h>

#include "tests/game/shell/StashlingHarness.hpp"

using engine::Value;
using game::Record;
using game::StashlingError;

namespace {

// Runs fn and hands back the text of the StashlingError it throws, or the marker "(no error)" when
// fn returns normally. One EXPECT_EQ on the result thus catches both a missing throw and a wrong
// message. An exception of another type passes through and fails the test.
std::string errorOf(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const StashlingError& e) {
    return e.what();
  }
  return "(no error)";
}

}  // namespace

TEST(StashlingFields, KeysKeepTheirTypeThroughSaveAndRead) {
  testsupport::StashlingHarness h;
  auto stash = h.make();
  Record& record = stash->create("Game").record;

  struct Case {
    Value::Key key;
    const char* inFile;  // how the key appears in the file text
  };
  // The text "12" and the number 12 are the pair that matters: without the mark both would be
  // written as "12": and one of them would be lost in the file.
  const std::vector<Case> cases = {
      {std::string("12"), "\"#12\":"},  // a text that reads as a number is marked
      {std::string("-3"), "\"#-3\":"},
      {std::string("1.5"), "\"#1.5\":"},
      {std::string("#x"), "\"##x\":"},  // a text that begins with the mark keeps it too
      {std::string("plain"), "\"plain\":"},
      {12.0, "\"12\":"},  // a number key is written as it is
      {2.5, "\"2.5\":"},
  };
  // The stored value is the index of the case, so two keys that fell together or swapped types
  // would show up as a wrong value in the comparison after the read.
  for (size_t i = 0; i < cases.size(); ++i) record.fields().set(cases[i].key, static_cast<int>(i));
  Value nested = Value::table();
  // The same clash one level down: the text "7" and the number 7 share an inner table, so the
  // marking has to work in nested tables and not just among the top-level fields.
  nested.set("7", "text seven");
  nested.set(7, "number seven");
  nested.set("deeper", Value::array({Value::array({1, 2}), "x"}));
  record.set("data", nested);
  record.set("list", Value::array({"a", "b", "c"}));
  ASSERT_TRUE(record.save());

  const std::string& text = h.file("Game.json");
  // The pattern includes the opening quote and the colon, so "12": is not found inside "#12":,
  // where the mark stands between quote and digits.
  for (const Case& c : cases) EXPECT_NE(text.find(c.inFile), std::string::npos) << c.inFile << " in " << text;
  EXPECT_NE(text.find("[\"a\",\"b\",\"c\"]"), std::string::npos);

  // A second Stashling on the same harness starts with no fields in memory; create() reads them
  // from the file just saved.
  auto again = h.make();
  Record& back = again->create("Game").record;
  EXPECT_EQ(back.fields(), record.fields());
  EXPECT_EQ(back.fields()["data"][7].asText(), "number seven");
  EXPECT_EQ(back.fields()["data"]["7"].asText(), "text seven");
}

TEST(StashlingFields, ARecordWhoseKeysAre1ToNReadsBackAsItWasSaved) {
  // Written as a JSON array, such a record would read back as damaged and lose its fields.
  testsupport::StashlingHarness h;
  auto stash = h.make();
  Record& record = stash->create("Game").record;
  record.fields().set(1, "first");
  record.fields().set(2, Value::array({"a", "b"}));
  ASSERT_TRUE(record.save());
  // The outermost character decides: the record must be an object even though its keys 1 and 2 run
  // without a gap. The array stored under 2 is not affected by this rule.
  EXPECT_EQ(h.file("Game.json").front(), '{') << h.file("Game.json");

  auto again = h.make();
  EXPECT_EQ(again->create("Game").record.fields(), record.fields());
}

TEST(StashlingFields, FilesFromOutsideReadWithTheMarkConvention) {
  testsupport::StashlingHarness h;
  // Reading takes one leading mark off and keeps the rest as text, so "#12" becomes the text "12"
  // and "#x" becomes "x". An unmarked key that reads as a number becomes that number, which is why
  // "1e1" is found under 10.
  h.file("Game.json") = R"({"#12": "a", "12": "b", "#x": "c", "1e1": "d", "data": {"#-1": true}})";
  auto stash = h.make();
  // The file has no companion, so without developer mode the integrity test would fail and blank
  // the values. It has to be switched on before create(), which does the reading.
  stash->DeveloperMode();
  Record& record = stash->create("Game").record;
  EXPECT_EQ(record.fields()["12"].asText(), "a");
  EXPECT_EQ(record.fields()[12].asText(), "b");
  EXPECT_EQ(record.fields()["x"].asText(), "c");
  EXPECT_EQ(record.fields()[10].asText(), "d");
  EXPECT_TRUE(record.fields()["data"]["-1"].asBool());
}

TEST(StashlingFields, UnsavableFieldsAreLeftOutAndLogged) {
  testsupport::StashlingHarness h;
  auto stash = h.make();
  Record& record = stash->create("Game").record;
  record.set("coin", 5);
  // Record::set would refuse such names with an error. Going through fields() skips that check, so
  // the save itself has to filter them.
  record.fields().set("", 1);
  record.fields().set(0, "zero");
  record.fields().set(-1, 2);
  record.fields().at("data").set("fn", Value::opaque("function: builtin"));
  record.fields().at("data").set("ok", true);
  record.fields().at("data").at("inner").set(Value::Key(-2.5), "deep");
  record.fields().at("__reserved__") = "identity";
  ASSERT_TRUE(record.save());

  // A dropped field does not fail the save. "inner" loses its one field and is still written, as
  // an empty object.
  EXPECT_EQ(h.file("Game.json"), R"({"coin":5,"data":{"inner":{},"ok":true}})");
  EXPECT_TRUE(h.sawLine("Ingore: The key can not be an empty string! [key: [\"\"]] [value: 1]"));
  EXPECT_TRUE(h.sawLine("Ingore: The key can not be a non-positive number! [key: [0]] [value: zero]"));
  EXPECT_TRUE(h.sawLine("Ingore: The key can not be a non-positive number! [key: [-1]] [value: 2]"));
  // The logged key is the whole path from the top level down, with text keys in quotes and numbers
  // bare.
  EXPECT_TRUE(
      h.sawLine("Ingore: The key can not be a non-positive number! [key: [\"data\"][\"inner\"][-2.5]] [value: deep]"));
  EXPECT_TRUE(h.sawLine(
      "Ingore: The value can not be a function or userdata! [key: [\"data\"][\"fn\"]] [value: function: builtin]"));
  // The reserved key is missing from the file too, but unlike the other dropped fields it leaves
  // no line in the log.
  EXPECT_FALSE(h.saw("__reserved__"));
}

TEST(StashlingFields, NameChecksStopEveryNamedOperation) {
  testsupport::StashlingHarness h;
  auto stash = h.make();
  Record& r = stash->create("Game").record;
  // A valid partner for the two-name comparisons below, so that an error there can come from the
  // bad name alone.
  r.set("good", 1);

  struct Case {
    Value name;
    const char* error;
  };
  // Three messages cover the bad names: one for the empty text, one for numbers up to and
  // including 0, and one for types that cannot be a name, here a boolean, nil and a table.
  const std::vector<Case> cases = {
      {"", "ERROR: The name can not be an empty string! [name: [\"\"]]"},
      {0, "ERROR: The name can not be a non-positive number! [name: [0]]"},
      {-1.5, "ERROR: The name can not be a non-positive number! [name: [-1.5]]"},
      {true, "ERROR: The name must be a string(non-empty&non-numerical) or a number(positive)! [name: [true]]"},
      {Value(), "ERROR: The name must be a string(non-empty&non-numerical) or a number(positive)! [name: [nil]]"},
      {Value::table(),
       "ERROR: The name must be a string(non-empty&non-numerical) or a number(positive)! [name: [table]]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    const Value& n = c.name;
    // The comparisons take the bad name once as the first and twice as the second argument, since
    // both have to be checked. The lambdas hold n by reference, which is fine as they run within
    // the same pass of the loop.
    const std::vector<std::function<void()>> operations = {
        [&] { r.set(n, 1); },
        [&] { r.get(n); },
        [&] { r.hasValue(n); },
        [&] { r.setIfNew(n, 1); },
        [&] { r.setIfHigher(n, 1); },
        [&] { r.setIfLower(n, 1); },
        [&] { r.increment(n); },
        [&] { r.decrement(n); },
        [&] { r.isValueHigher("good", n); },
        [&] { r.isValueLower(n, "good"); },
        [&] { r.isValueEqual("good", n); },
    };
    for (const auto& operation : operations) EXPECT_EQ(errorOf(operation), c.error);
  }
  // Numeric texts and positive numbers are good names, and distinct ones.
  r.set("12", "text");
  r.set(12, "number");
  // 0.5 is accepted, so a number name has to be above 0 but need not be whole.
  r.set(0.5, "half");
  EXPECT_EQ(r.get("12").asText(), "text");
  EXPECT_EQ(r.get(12).asText(), "number");
  EXPECT_EQ(r.get(0.5).asText(), "half");
}

TEST(StashlingFields, FieldOperations) {
  testsupport::StashlingHarness h;
  auto stash = h.make();
  Record& r = stash->create("Game").record;

  // A missing field counts as 0 and the step defaults to 1. Then 1 + 2.5 = 3.5, and the decrement
  // by 1 leaves 2.5.
  r.increment("count");
  EXPECT_EQ(r.get("count"), Value(1));
  r.increment("count", 2.5);
  r.decrement("count");
  EXPECT_EQ(r.get("count"), Value(2.5));
  // false counts as 0 as well, so it becomes 1. A text or true is left as it is, with no error.
  r.set("flag", false);
  r.increment("flag");
  EXPECT_EQ(r.get("flag"), Value(1));
  r.set("word", "text");
  r.increment("word");
  EXPECT_EQ(r.get("word"), Value("text"));
  r.set("yes", true);
  r.decrement("yes");
  EXPECT_EQ(r.get("yes"), Value(true));

  // A missing field takes the first value offered. After that 10 and 9 leave the 10 in place, and
  // 11 replaces it.
  r.setIfHigher("best", 10);
  EXPECT_EQ(r.get("best"), Value(10));
  r.setIfHigher("best", 10);
  r.setIfHigher("best", 9);
  EXPECT_EQ(r.get("best"), Value(10));
  r.setIfHigher("best", 11);
  EXPECT_EQ(r.get("best"), Value(11));
  r.setIfLower("low", 5);
  r.setIfLower("low", 6);
  EXPECT_EQ(r.get("low"), Value(5));
  r.setIfLower("low", 4);
  EXPECT_EQ(r.get("low"), Value(4));
  r.setIfHigher("word", 3);  // a text and a number do not compare: nothing is stored
  EXPECT_EQ(r.get("word"), Value("text"));
  r.setIfNew("word", "other");
  r.setIfNew("fresh", "new");
  EXPECT_EQ(r.get("word"), Value("text"));
  EXPECT_EQ(r.get("fresh"), Value("new"));

  EXPECT_TRUE(r.isValueHigher("best", "low"));
  EXPECT_FALSE(r.isValueHigher("low", "best"));
  EXPECT_TRUE(r.isValueLower("low", "best"));
  // Comparing with a missing field gives false instead of an error, while two missing fields count
  // as equal below.
  EXPECT_FALSE(r.isValueLower("best", "missing"));
  r.set("other", 11);
  EXPECT_TRUE(r.isValueEqual("best", "other"));
  EXPECT_TRUE(r.isValueEqual("missing", "absent"));
  EXPECT_TRUE(r.hasValue("best"));
  EXPECT_FALSE(r.hasValue("missing"));

  // clear() spares opaque values such as functions, so of the fields set above just this one
  // remains. The id is not among the fields and stays too.
  r.set("fn", Value::opaque("function"));
  r.clear();
  EXPECT_EQ(r.fields().size(), 1u);
  EXPECT_TRUE(r.get("fn").isOpaque());
  EXPECT_EQ(r.id(), "Game");
  EXPECT_TRUE(Record::createEmptyData().isTable());
  EXPECT_EQ(Record::createEmptyData().size(), 0u);
}
