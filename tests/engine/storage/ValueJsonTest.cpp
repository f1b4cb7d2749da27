/*
 * Checks the JSON form of engine values in both directions, mostly by writing a value, reading the
 * text back and comparing. Typed keys must be given to both toJson and fromJson for number keys to
 * return as numbers. Refused text yields an empty result and a reason through the error pointer.
 */
#include <gtest/gtest.h>

#include "engine/storage/ValueJson.hpp"

using engine::fromJson;
using engine::JsonKeys;
using engine::toJson;
using engine::Value;

TEST(ValueJson, TypedKeysKeepTextAndNumberApart) {
  Value record = Value::table();
  record.set("12", "text key");
  // Both keys would be "12" as JSON member names, so the typed form marks one kind to keep the two
  // entries apart.
  record.set(12, "number key");
  record.set("#x", 1);
  Value nested = Value::table();
  nested.set("-3", true);
  nested.set(7, 1.5);
  record.set("data", nested);

  std::string text = toJson(record, {JsonKeys::Typed});
  auto back = fromJson(text, JsonKeys::Typed);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->get("12").asText(), "text key");
  EXPECT_EQ(back->get(12).asText(), "number key");
  // A key that starts with the mark gets another on the way out, so it comes back whole.
  EXPECT_NE(text.find("\"##x\""), std::string::npos) << text;
  EXPECT_EQ(back->get("#x").asNumber(), 1);
  EXPECT_TRUE(back->get("data").get("-3").asBool());
  EXPECT_EQ(back->get("data").get(7).asNumber(), 1.5);
}

TEST(ValueJson, SequencesBecomeArraysAndNumbersStayExact) {
  Value list = Value::array({1, 2.5, "three", 0.1});
  EXPECT_EQ(toJson(list), "[1,2.5,\"three\",0.1]");
  auto back = fromJson("[1,2.5,\"three\",0.1]");
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, list);
  EXPECT_EQ(back->length(), 4u);
}

TEST(ValueJson, MalformedTextIsRefusedWithAReason) {
  std::string error;
  EXPECT_FALSE(fromJson("{\"a\": ", JsonKeys::Plain, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(fromJson("", JsonKeys::Plain, &error));
}

TEST(ValueJson, OpaqueAndNilAreLeftOut) {
  Value record = Value::table();
  record.set("fn", Value::opaque("function"));
  record.set("coin", 5);
  // Calling at() hands out a slot without giving it a value, and the writer must skip it just as
  // it skips the opaque entry.
  record.at("ghost");  // a nil slot
  EXPECT_EQ(toJson(record), "{\"coin\":5}");
}

TEST(ValueJson, BrokenFilesAreRefusedWithTheirFault) {
  struct Case {
    const char* text;
    const char* reasonPart;
  };
  const Case cases[] = {
      {"{\"coin\": 10, \"data\": {\"name\": \"A\"", "unexpected end of input"},  // truncated
      {"{\"coin\": 10,}", "syntax error"},
      {"not json", "syntax error"},
      {"{\"a\":1} trailing", "syntax error"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(fromJson(c.text, JsonKeys::Typed, &error)) << c.text;
    // Searching backwards from position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(error.rfind("malformed JSON: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.reasonPart), std::string::npos) << error;
  }
  // The brackets balance, so nesting depth is the only ground for refusal here.
  std::string deep(100000, '[');
  std::string error;
  EXPECT_FALSE(fromJson(deep + std::string(100000, ']'), JsonKeys::Plain, &error));
  EXPECT_NE(error.find("deep"), std::string::npos) << error;
}

TEST(ValueJson, WrittenTextAlwaysReadsBackTheSame) {
  Value deep = Value::table();
  deep.set("list", Value::array({1e20, -0.5, 1e-7, 123456789012.0, true, "x"}));
  // The explicit length of 4 keeps the NUL byte, at which a plain literal would end. It has to
  // survive the round trip too.
  deep.set("12", Value::array({Value::table(), "tab\there", std::string("nul\0", 4)}));
  deep.set(3.5, "fraction key");
  deep.set(-2, "negative key");
  deep.set("quote\"back\\slash\n", "control \x01\x1f chars");
  deep.set("中文", "ключ");
  const Value cases[] = {Value(), Value(true), Value(-0.25), Value("plain"), Value::array({1, 2, 3}), deep};
  for (const auto& value : cases) {
    for (int indent : {-1, 2}) {
      std::string text = toJson(value, {JsonKeys::Typed, indent});
      std::string error;
      auto back = fromJson(text, JsonKeys::Typed, &error);
      ASSERT_TRUE(back) << error << "\n" << text;
      EXPECT_EQ(*back, value) << text;
    }
  }
}

TEST(ValueJson, InvalidUtf8IsReplacedSoTheTextStaysJson) {
  Value record = Value::table();
  record.set("name", std::string("ok\xff\xc3(\xed\xa0\x80!"));  // stray byte, cut sequence, surrogate
  std::string text = toJson(record);
  auto back = fromJson(text);
  ASSERT_TRUE(back) << text;
  // Each bad byte becomes one U+FFFD: two before the bracket, for the stray byte and the cut
  // sequence, then three for the surrogate's three bytes. The bracket after the cut sequence is
  // kept.
  EXPECT_EQ(back->get("name").asText(), "ok\xEF\xBF\xBD\xEF\xBF\xBD(\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD!");
}

TEST(ValueJson, IndentedLayout) {
  Value record = Value::table();
  record.set("a", Value::array({1, 2}));
  record.set("b", Value::table());
  // An empty table stays on one line as {} even when indenting.
  EXPECT_EQ(toJson(record, {JsonKeys::Plain, 2}), "{\n  \"a\": [\n    1,\n    2\n  ],\n  \"b\": {}\n}");
}
