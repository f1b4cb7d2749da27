// Reading race results that other devices published: a message whose fields have the wrong kinds
// is refused; what is kept is brought into what the screens can show; what we write reads back.
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/storage/ValueJson.hpp"
#include "game/race/ChannelBounds.hpp"
#include "game/race/ChannelMessage.hpp"

namespace {

/// Reads a message as the race module does, its out-of-range numbers logged to `lines`.
struct Reader {
  // The sink holds this Reader's own address, so a Reader has to stay where it was built; a copy's
  // or moved object's log would still write into the first one's lines.
  Reader() {
    log.setEcho(false);
    log.addSink([this](std::string_view line) { lines.emplace_back(line); });
  }
  game::race::ReadResult operator()(const engine::Value& message) {
    return game::race::readResultMessage(message, numbers);
  }

  engine::Log log;
  std::vector<std::string> lines;
  // Declared after log because members are initialised in this order and numbers is built from it.
  // One CheckedNumbers serves each message a Reader reads, so what it has already reported carries
  // over from one message to the next.
  game::CheckedNumbers numbers{log, "race channel"};
};

TEST(ChannelMessage, AMessageWhosePlayerFieldsHaveTheWrongKindsIsRefused) {
  // Most entries spoil one thing in an otherwise good message: the action, the player, or the kind
  // of one field. A number in quotes is refused rather than converted, and onceTimer, which may be
  // absent, is still refused when it is present as text.
  const char* refused[] = {
      R"("text")",
      R"([1, 2])",
      R"({"player":{"name":"Ann","id":"d1","playerNum":3,"winTimes":2,"allTimes":5}})",
      R"({"action":"gameover"})",
      R"({"action":"gameover","player":"someone"})",
      R"({"action":"chat","player":{"name":"Ann","id":"d1","playerNum":3,"winTimes":2,"allTimes":5}})",
      R"({"action":"gameover","player":{"name":true,"id":"d1","playerNum":3,"winTimes":2,"allTimes":5}})",
      R"({"action":"gameover","player":{"name":"Ann","id":12,"playerNum":3,"winTimes":2,"allTimes":5}})",
      R"({"action":"gameover","player":{"name":"Ann","id":"d1","playerNum":"3","winTimes":2,"allTimes":5}})",
      R"({"action":"gameover","player":{"name":"Ann","id":"d1","playerNum":3,"allTimes":5}})",
      R"({"action":"gameover","player":{"name":"Ann","id":"d1","playerNum":3,"winTimes":2,"allTimes":{}}})",
      R"({"action":"gameover","player":{"name":"Ann","id":"d1","playerNum":3,"winTimes":2,"allTimes":5,"onceTimer":"61"}})",
      R"({"action":"gameover","player":{}})",
  };
  Reader reader;
  for (const char* json : refused) {
    SCOPED_TRACE(json);
    // The dereference needs text that parses, so these entries have to be valid JSON: the refusal
    // is about kinds, not syntax.
    auto read = reader(*engine::fromJson(json));
    EXPECT_FALSE(read.opponent.has_value());
    EXPECT_FALSE(read.problem.empty());
  }
  // The same player with nothing spoilt is accepted, which shows that the refusals above come from
  // the spoilt part and not from a reader that refuses everything.
  auto kept = reader(*engine::fromJson(
      R"({"action":"gameover","player":{"name":"Ann","id":"d1","playerNum":3,"winTimes":2,"allTimes":5}})"));
  ASSERT_TRUE(kept.opponent.has_value()) << kept.problem;
  EXPECT_FALSE(kept.opponent->onceTimer.has_value()) << "no onceTimer counts as 0 seconds";
  EXPECT_EQ(kept.opponent->seconds(), 0);
}

TEST(ChannelMessage, WhatIsShownStaysWithinItsBounds) {
  struct Case {
    const char* player;
    const char* name;
    int playerNum, winTimes, allTimes;
    double seconds;
  };
  const Case cases[] = {
      {R"("name":"Ann","playerNum":3,"winTimes":2,"allTimes":5,"onceTimer":61)", "Ann", 3, 2, 5, 61},
      {R"("name":"TenLetters","playerNum":10,"winTimes":0,"allTimes":0,"onceTimer":0)", "TenLetters", 10, 0, 0, 0},
      {R"("name":"ElevenChars","playerNum":1,"winTimes":1,"allTimes":1)", "ElevenCha\u2026", 1, 1, 1, 0},
      {R"("name":"\u98de\u884c\u5458\u98de\u884c\u5458\u98de\u884c\u5458\u98de\u884c","playerNum":2,"winTimes":1,"allTimes":1)",
       "\u98de\u884c\u5458\u98de\u884c\u5458\u98de\u884c\u5458\u2026", 2, 1, 1, 0},
      {R"("name":"A\nn\u0000n\u001b[2J\u202e","playerNum":2,"winTimes":1,"allTimes":1)", "Ann[2J", 2, 1, 1, 0},
      {R"("name":"\n\t","playerNum":0,"winTimes":-3,"allTimes":-1,"onceTimer":-5)", "unknow", 1, 0, 0, 0},
      {R"("name":"Big","playerNum":11,"winTimes":1e300,"allTimes":1e300,"onceTimer":1e300)", "Big", 1, 999999, 999999,
       86400},
      {R"("name":"Odd","playerNum":2.5,"winTimes":500,"allTimes":20,"onceTimer":61.9)", "Odd", 1, 20, 20, 61},
  };
  // One Reader for all cases, so that the log check at the end sees what the whole series
  // reported.
  Reader reader;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.player);
    const std::string json = std::string(R"({"action":"gameover","player":{"id":"d1",)") + c.player + "}}";
    auto read = reader(*engine::fromJson(json));
    ASSERT_TRUE(read.opponent.has_value()) << read.problem;
    EXPECT_EQ(read.opponent->name, c.name);
    EXPECT_EQ(read.opponent->playerNum, c.playerNum);
    EXPECT_EQ(read.opponent->winTimes, c.winTimes);
    EXPECT_EQ(read.opponent->allTimes, c.allTimes);
    EXPECT_EQ(read.opponent->seconds(), c.seconds);
  }
  // \xC3 opens a two-byte character that "(" can't finish, and \xFF occurs in no UTF-8 text. The
  // literal is split because "cd" are hex digits and would otherwise be taken into the \xFF
  // escape.
  EXPECT_EQ(game::race::shownName("Ab\xC3(\xFF"
                                  "cd",
                                  "x"),
            "Ab(cd")
      << "broken UTF-8 bytes are dropped";
  // All three lines come from the case with -3, -1 and -5. The 1e300 values after it are cut to
  // their bounds without a further line, and allTimes is reported before winTimes.
  EXPECT_EQ(reader.lines, (std::vector<std::string>{"[race channel]: allTimes -1 is out of range; 0 is used",
                                                    "[race channel]: winTimes -3 is out of range; 0 is used",
                                                    "[race channel]: onceTimer -5 is out of range; 0 is used"}))
      << "the first fault of each field, once";
}

TEST(ChannelMessage, OurOwnResultReadsBackTheSame) {
  game::race::Opponent me;
  me.name = "Zoe";
  me.id = "device-9";
  me.playerNum = 10;
  me.winTimes = 4;
  me.allTimes = 9;
  me.onceTimer = 75;
  me.runMeters = 1234;
  Reader reader;
  // The result goes through JSON text and not only through a Value, so a field written under one
  // name or kind and read under another shows up here.
  auto read = reader(*engine::fromJson(engine::toJson(game::race::resultMessage(me))));
  ASSERT_TRUE(read.opponent.has_value());
  EXPECT_EQ(read.opponent->name, "Zoe");
  EXPECT_EQ(read.opponent->id, "device-9");
  EXPECT_EQ(read.opponent->playerNum, 10);
  EXPECT_EQ(read.opponent->allTimes, 9);
  EXPECT_EQ(read.opponent->onceTimer, 75);
  EXPECT_EQ(read.opponent->runMeters, 1234);
}

}  // namespace
