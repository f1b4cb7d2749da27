// Reading race results that other devices published: fields of the wrong kind count as absent
// (or 0), the name falls back to "unknow", and what we write reads back the same.
#include <gtest/gtest.h>

#include "engine/storage/ValueJson.hpp"
#include "game/race/ChannelMessage.hpp"

namespace {

using game::race::readResultMessage;

TEST(ChannelMessage, FieldsOfTheWrongKindCountAsAbsent) {
  struct Case {
    const char* json;
    const char* name;
    const char* id;
    int playerNum, winTimes, allTimes;
    std::optional<double> onceTimer;
  };
  const Case cases[] = {
      {R"({"action":"gameover","player":{"name":"Ann","id":"d1","playerNum":3,"winTimes":2,"allTimes":5,"onceTimer":61,"runMeters":700}})",
       "Ann", "d1", 3, 2, 5, 61},
      {R"({"action":"gameover","player":{"name":true,"id":["x"],"playerNum":"3","winTimes":null,"allTimes":{},"onceTimer":"61"}})",
       "unknow", "", 0, 0, 0, std::nullopt},
      {R"({"action":"gameover","player":{"name":7,"id":12,"playerNum":2.9,"winTimes":1e300,"allTimes":-4}})", "7", "12",
       2, 1000000000, -4, std::nullopt},
      {R"({"action":"gameover","player":{}})", "unknow", "", 0, 0, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    auto read = readResultMessage(*engine::fromJson(c.json));
    ASSERT_TRUE(read.opponent.has_value()) << read.problem;
    EXPECT_EQ(read.opponent->name, c.name);
    EXPECT_EQ(read.opponent->id, c.id);
    EXPECT_EQ(read.opponent->playerNum, c.playerNum);
    EXPECT_EQ(read.opponent->winTimes, c.winTimes);
    EXPECT_EQ(read.opponent->allTimes, c.allTimes);
    EXPECT_EQ(read.opponent->onceTimer, c.onceTimer);
    EXPECT_EQ(read.opponent->seconds(), c.onceTimer.value_or(0));
  }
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
  auto read = readResultMessage(*engine::fromJson(engine::toJson(game::race::resultMessage(me))));
  ASSERT_TRUE(read.opponent.has_value());
  EXPECT_EQ(read.opponent->name, "Zoe");
  EXPECT_EQ(read.opponent->id, "device-9");
  EXPECT_EQ(read.opponent->playerNum, 10);
  EXPECT_EQ(read.opponent->allTimes, 9);
  EXPECT_EQ(read.opponent->onceTimer, 75);
  EXPECT_EQ(read.opponent->runMeters, 1234);
}

}  // namespace
