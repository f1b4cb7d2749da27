// The race module against the local messaging service: the pool and the pick from the channel's
// history, made-up rivals, the timings of joins and start, who wins, the published result, and
// the lobby's error callback on lost connections and on suspend.
#include <gtest/gtest.h>

#include <set>

#include "game/race/RivalNames.hpp"
#include "tests/game/race/RaceHarness.hpp"

namespace {

using engine::Value;
using game::race::Multiplayer;
using racetest::RaceHarness;
using racetest::resultFrom;

// Builds `count` distinct results: ids run from prefix + 1, and seconds rise with k, so "device-1"
// survived 41 s and "device-30" survived 70 s.
std::vector<Value> resultsOf(int count, const std::string& idPrefix) {
  std::vector<Value> messages;
  for (int k = 1; k <= count; ++k) messages.push_back(resultFrom(idPrefix + std::to_string(k), 40 + k));
  return messages;
}

// Recognises a made-up opponent by its shape. A rival's id equals its name, whereas resultFrom
// gives "Pilot" as the name beside a separate id and sets a distance. Losses (allTimes - winTimes)
// are bounded apart from wins, so 10 wins in 310 races still passes.
bool isRival(const game::race::Opponent& o) {
  const auto& names = game::race::rivalNames();
  return o.id == o.name && std::find(names.begin(), names.end(), o.name) != names.end() && o.playerNum >= 1 &&
         o.playerNum <= 8 && o.winTimes >= 10 && o.winTimes <= 300 && o.allTimes - o.winTimes >= 10 &&
         o.allTimes - o.winTimes <= 300 && o.seconds() >= 20 && o.seconds() <= 180 && !o.runMeters;
}

// Pins the threshold: below 30 results a batch of 30 rivals is added, not just the shortfall, so
// 29 results give 59 entries while 30 stay 30.
TEST(RaceModule, TheChannelsResultsMakeThePoolAndRivalsFillAShortChannel) {
  struct Case {
    int results;
    size_t pool;
    bool rivals;
  };
  for (const Case c : {Case{29, 59, true}, Case{30, 30, false}, Case{0, 30, true}}) {
    SCOPED_TRACE(c.results);
    RaceHarness h;
    // The channel must be written before the lobby is entered, because the messaging service has
    // to find the file at its first read.
    h.fillChannel(resultsOf(c.results, "device-"));
    h.enterLobby();
    // untilHistoryAnswered gives -1 when 600 frames pass without a history line in the log, so
    // this stops the case before its figures mislead.
    ASSERT_GT(h.untilHistoryAnswered(), 0);
    EXPECT_EQ(h.players->opponentPool.size(), c.pool);
    ASSERT_EQ(h.players->nowGame.size(), 3u);
    for (const auto& o : h.players->nowGame) {
      if (!c.rivals) {
        EXPECT_EQ(o->id.rfind("device-", 0), 0u) << o->id;
      }
    }
    // Results keep the front of the pool and rivals follow, so checking starts at index c.results.
    // With 30 results there is nothing behind them and the loop does not run.
    for (size_t i = static_cast<size_t>(c.results); i < h.players->opponentPool.size(); ++i) {
      EXPECT_TRUE(isRival(*h.players->opponentPool[i])) << h.players->opponentPool[i]->name;
    }
    EXPECT_TRUE(h.successAt.has_value());
  }
}

TEST(RaceModule, OpponentsJoinInTurnAfterSuccessAndTheRaceStartsAfterTheLastJoin) {
  RaceHarness h;
  h.fillChannel(resultsOf(40, "device-"));
  h.enterLobby();
  const double reply = h.untilHistoryAnswered();
  // Outlasts the latest permitted start, 9000 ms after the reply, by 100 ms.
  h.runFor(9100);
  ASSERT_TRUE(h.successAt && h.startAt);
  EXPECT_NEAR(*h.successAt, reply, 1);
  ASSERT_EQ(h.joins.size(), 3u);
  for (const auto& join : h.joins) {
    const auto& chosen = h.players->nowGame;
    // Compares shared pointers, not contents, and counts from 1. A copied record would not be
    // found and would give 4, which the next assertion rejects.
    const size_t position =
        static_cast<size_t>(std::find(chosen.begin(), chosen.end(), join.opponent) - chosen.begin()) + 1;
    ASSERT_LE(position, 3u) << "the joining record is the chosen one, not a copy";
    // The join window widens with the place: the second opponent may come 600 to 2000 ms after the
    // reply. The 17 ms on either side allows for time being seen frame by frame.
    EXPECT_GE(join.at - reply, 300.0 * position - 17);
    EXPECT_LE(join.at - reply, 1000.0 * position + 17);
  }
  // The third join is due by 3000 ms, so even the earliest start, at 6500 ms, leaves the opponents
  // in place first.
  EXPECT_GE(*h.startAt - reply, 6500 - 17);
  EXPECT_LE(*h.startAt - reply, 9000 + 17);
}

TEST(RaceModule, AChannelOfOnlyOwnResultsGivesUpAfterFiftyRejectionsAndRacesRivalsLater) {
  RaceHarness h;
  std::vector<Value> own;
  // Forty results pass the threshold of 30, so no rivals are added at first, and as every id is
  // this device's own, every draw is rejected.
  for (int k = 0; k < 40; ++k) own.push_back(resultFrom(h.deviceId(), 50));
  h.fillChannel(own);
  h.enterLobby();
  const double reply = h.untilHistoryAnswered();
  EXPECT_TRUE(h.players->nowGame.empty());
  EXPECT_TRUE(h.logged("[Multiplayer] pick ended after 50 rejections"));
  EXPECT_TRUE(h.successAt.has_value()) << "the history was read, so the stake is taken";
  h.runFor(17100);
  ASSERT_TRUE(h.startAt.has_value());
  // The whole start window lies later than after an ordinary pick: 12500 to 17000 ms instead of
  // 6500 to 9000.
  EXPECT_GE(*h.startAt - reply, 12500 - 17);
  EXPECT_LE(*h.startAt - reply, 17000 + 17);
  // Rejected results stay in the pool: 40 own ones plus the late batch of 30 rivals make 70.
  EXPECT_EQ(h.players->opponentPool.size(), 70u);
  ASSERT_EQ(h.players->nowGame.size(), 3u);
  for (const auto& o : h.players->nowGame) EXPECT_TRUE(isRival(*o)) << o->id;
  EXPECT_EQ(h.joins.size(), 3u);
}

TEST(RaceModule, NoTwoChosenOpponentsShareAnId) {
  // Two players' results only, and rivals whose names may repeat: whatever the draws, the ids
  // of a race's opponents differ.
  for (uint64_t seed = 1; seed <= 25; ++seed) {
    SCOPED_TRACE(seed);
    RaceHarness h;
    // Seeding must come before the lobby is entered, since the draws follow from it; 25 seeds then
    // try 25 different sequences.
    h.engine->random().seed(seed);
    std::vector<Value> two;
    // Fifteen results per id reach the threshold without rivals, yet two ids cannot fill three
    // places, so the third opponent has to come from a rival.
    for (int k = 0; k < 30; ++k) two.push_back(resultFrom(k % 2 ? "alpha" : "beta", 60));
    h.fillChannel(two);
    h.enterLobby();
    h.untilHistoryAnswered();
    h.runFor(9100);
    std::set<std::string> ids;
    for (const auto& o : h.players->nowGame) ids.insert(o->id);
    // A set drops repeats, so equal sizes mean distinct ids. An empty selection would pass this
    // too, which is why the count of 3 is checked as well.
    EXPECT_EQ(ids.size(), h.players->nowGame.size());
    EXPECT_EQ(h.players->nowGame.size(), 3u);
  }
}

TEST(RaceModule, AFailedHistoryReadTakesNoStakeAndStillRacesThreeRivals) {
  RaceHarness h;
  h.fillChannel(resultsOf(40, "device-"));
  // Refusal is set before entering so that it meets the lobby's read. The 40 usable results on the
  // channel must then play no part.
  h.service().setRefuseHistory(true);
  h.enterLobby();
  // The failure line also begins with "[Multiplayer] history", so the same wait serves and returns
  // the time of the failure.
  const double failure = h.untilHistoryAnswered();
  EXPECT_TRUE(h.logged("[Multiplayer] history could not be read"));
  h.runFor(17100);
  // The success callback stands for taking the stake, so a race can start without it having run.
  EXPECT_FALSE(h.successAt.has_value());
  ASSERT_TRUE(h.startAt.has_value());
  EXPECT_GE(*h.startAt - failure, 12500 - 17);
  ASSERT_EQ(h.players->nowGame.size(), 3u);
  for (const auto& o : h.players->nowGame) EXPECT_TRUE(isRival(*o));
}

TEST(RaceModule, MessagesThatAreNotUsableResultsAreSkipped) {
  RaceHarness h;
  Value chat = Value::table();
  chat.set("action", "chat");
  // A valid player under the wrong action shows that the action alone can disqualify a message;
  // the next one has the right action but text where the player table belongs.
  chat.set("player", resultFrom("x", 1)["player"]);
  Value noPlayer = Value::table();
  noPlayer.set("action", "gameover");
  noPlayer.set("player", "someone");
  std::vector<Value> messages = resultsOf(30, "device-");
  // The four bad messages go in after device-3. If skipping keeps the order and leaves no gaps,
  // index 3 of the pool is device-4.
  messages.insert(messages.begin() + 3, {chat, noPlayer, Value("text"), Value(12)});
  h.fillChannel(messages);
  h.enterLobby();
  h.untilHistoryAnswered();
  EXPECT_EQ(h.players->opponentPool.size(), 30u) << "the 30 results, in the history's order, and no rivals";
  EXPECT_EQ(h.players->opponentPool[3]->id, "device-4");
  EXPECT_TRUE(h.logged("[Multiplayer] history read: 30 results, 4 skipped")) << "one line per read";
}

TEST(RaceModule, TheWinnerIsWhoeverSurvivedLongestWithTiesToThePlayer) {
  struct Case {
    std::vector<std::optional<double>> opponents;
    double seconds;
    bool win;
  };
  // An opponent without a time does not beat even 0 seconds, and a race without opponents counts
  // as won.
  const Case cases[] = {
      {{100, 80, 60}, 100, true},
      {{101, 80, 60}, 100, false},
      {{std::nullopt, 0, 0}, 0, true},
      {{}, 0, true},
  };
  RaceHarness h;
  for (const Case& c : cases) {
    // One harness serves all cases, so the previous opponents must go first; otherwise the 101 of
    // the second case would decide the later ones.
    h.players->nowGame.clear();
    for (const auto& seconds : c.opponents) {
      auto o = std::make_shared<game::race::Opponent>();
      o->onceTimer = seconds;
      h.players->nowGame.push_back(o);
    }
    EXPECT_EQ(h.players->getWin(c.seconds), c.win) << c.seconds;
  }
}

TEST(RaceModule, TheResultIsPublishedInItsSevenFieldsAndTheChannelIsLeft) {
  RaceHarness h;
  h.enterLobby();
  h.untilHistoryAnswered();
  ASSERT_EQ(h.service().subscribers(Multiplayer::publishChannel), 1u);
  struct Case {
    std::optional<std::string> name;
    std::optional<double> seconds;
    std::string published;
  };
  // The second pass publishes after the first has already left the channel, so publishing does not
  // depend on being subscribed. It also covers the fallback name and a missing time.
  for (const Case& c : {Case{"Zoe", 61, "Zoe"}, Case{std::nullopt, std::nullopt, "unknow"}}) {
    std::optional<Value> reply;
    game::race::GameoverResult result;
    result.name = c.name;
    result.runMeters = 612;
    result.playerNum = 4;
    result.winTimes = 2;
    result.allTimes = 3;
    result.onceTimer = c.seconds;
    // Captures `reply` by reference, so the answer has to arrive before this pass of the loop
    // ends; the 300 ms run below sees to that.
    result.callback = [&](const Value& answer) { reply = answer; };
    h.players->gameover(result);
    EXPECT_EQ(h.service().subscribers(Multiplayer::publishChannel), 0u) << "left without waiting for the reply";
    EXPECT_FALSE(reply.has_value());
    h.runFor(300);
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ((*reply)["ok"], Value(true));

    const Value& message = h.service().kept(Multiplayer::publishChannel).back();
    EXPECT_EQ(message.size(), 2u);
    EXPECT_EQ(message["action"], Value("gameover"));
    const Value& player = message["player"];
    EXPECT_EQ(player["name"], Value(c.published));
    EXPECT_EQ(player["id"], Value(h.deviceId()));
    EXPECT_EQ(player["runMeters"], Value(612));
    EXPECT_EQ(player["playerNum"], Value(4));
    EXPECT_EQ(player["winTimes"], Value(2));
    EXPECT_EQ(player["allTimes"], Value(3));
    EXPECT_EQ(player["onceTimer"], c.seconds ? Value(*c.seconds) : Value());
    // The size tells a field left out from one stored empty: without a time, onceTimer is missing
    // and six fields remain.
    EXPECT_EQ(player.size(), c.seconds ? 7u : 6u);
  }
}

TEST(RaceModule, EveryLostConnectionReachesTheErrorCallbackUntilTheChannelIsLeft) {
  RaceHarness h;
  h.enterLobby();
  h.untilHistoryAnswered();
  // Three losses are requested, but only two arrive within 1500 ms. The third is still to come
  // when the channel is left, which gives the second check something to catch.
  h.service().loseConnection(3, 1000);
  h.runFor(1500);
  EXPECT_EQ(h.errors.size(), 2u);
  h.players->leaveChanel();
  h.runFor(2000);
  EXPECT_EQ(h.errors.size(), 2u) << "a client that left hears nothing more";
}

TEST(RaceModule, SuspendAndExitReplaceThePendingAbandonmentOnceALobbyWasEntered) {
  RaceHarness h;
  h.engine->systemEvent(engine::SystemEvent::Suspend);
  h.engine->systemEvent(engine::SystemEvent::Resume);
  EXPECT_TRUE(h.errors.empty()) << "no lobby yet: nothing happens";

  h.enterLobby();
  bool oldFired = false;
  // Plants a timer in the place of a pending abandonment. The harness's error callback only notes
  // the time and arms nothing, so oldFired depends on the cancelling alone.
  h.r->errorTimer = h.engine->plain().delay(2000, [&] { oldFired = true; });
  for (auto event : {engine::SystemEvent::Suspend, engine::SystemEvent::Exit}) {
    h.engine->systemEvent(event);
    if (event == engine::SystemEvent::Suspend) h.engine->systemEvent(engine::SystemEvent::Resume);
  }
  EXPECT_EQ(h.errors.size(), 2u);
  // No frame has run since the timer was set, so 2100 ms goes past its 2000 ms.
  h.runFor(2100);
  EXPECT_FALSE(oldFired) << "the pending abandonment was cancelled";
}

TEST(RaceModule, ALaterLobbyStartsAfreshAndIgnoresTheEarlierOnesAnswers) {
  RaceHarness h;
  h.fillChannel(resultsOf(40, "device-"));
  h.enterLobby();
  h.runFor(150);  // subscribed and connected, the history not yet answered
  h.enterLobby();
  h.runFor(9500);
  EXPECT_EQ(h.players->nowGame.size(), 3u);
  // If the first lobby's answer were taken too, its 40 results would be added and the pool would
  // hold 80.
  EXPECT_EQ(h.players->opponentPool.size(), 40u) << "one history read, not two";
  EXPECT_EQ(h.joins.size(), 3u);
}

TEST(RaceModule, MissingCallbacksOnlyLog) {
  RaceHarness h;
  // Only the keys are set. The four callbacks stay empty, and calling an empty std::function would
  // throw, so each must be tested before use.
  game::race::LobbyParams p;
  p.contect = h.keys();
  h.players->goin_in_lobby(std::move(p));
  h.untilHistoryAnswered();
  h.runFor(17100);
  // The error callback is needed only on a loss, so one is provoked to bring out the last of the
  // four lines.
  h.service().loseConnection(1);
  h.runFor(300);
  for (const char* line : {"Please set callback! ", "successfunction is nil", "start?", "Please set errorback! "}) {
    EXPECT_TRUE(h.logged(line)) << line;
  }
}

}  // namespace
