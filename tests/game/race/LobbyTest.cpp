// The race lobby on the whole game: the prize and the win rates it shows, the stake taken once
// the channel answers, three opponents joining with their ready marks, the countdown and the
// run; the abandonment on a lost connection or a suspend, no countdown while it is pending, and
// nothing at all from a lobby left early or a suspend with no race under way.
#include <gtest/gtest.h>

#include "game/race/Multiplayer.hpp"
#include "game/race/SceneContect.hpp"
#include "game/run/SceneGame.hpp"
#include "game/shell/Scenes.hpp"
#include "game/shell/Stashling.hpp"
#include "game/shell/platform/Platform.hpp"
#include "tests/game/menus/MenuGame.hpp"
#include "tests/game/race/RaceHarness.hpp"

namespace {

using engine::Value;
using game::Scenes;
using game::race::SceneContect;

struct LobbyGame : menutest::MenuGame {
  engine::Value& data() { return (*game->game)["data"]; }
  double coins() { return data().get("coin").asNumber(); }
  game::platform::LocalMessaging& service() { return game->platform->messaging; }
  std::string scene() const { return engine->scenes().currentName(); }
  // The cast is unchecked, so the lobby must have been entered first. It can still be asked after
  // the lobby has been left, which the last test does to count its rows.
  SceneContect& lobby() { return *static_cast<SceneContect*>(engine->scenes().scene(Scenes::SceneContect)); }

  /// From the welcome menu through the room's stake button into the lobby (the fade done).
  void openLobby(int stake) {
    // The first wait lets the menu's intro finish, the second the room open, the third the fade
    // into the lobby. A failed ASSERT here returns only from this helper; the test that called it
    // goes on.
    wait(2500);
    ASSERT_TRUE(tap("Multiplayer"));
    wait(700);
    ASSERT_TRUE(tap("btn_" + std::to_string(stake)));
    wait(520);
    ASSERT_EQ(scene(), Scenes::SceneContect);
    ASSERT_TRUE(game->isMultiplayer);
  }
  /// Runs frames until the channel's history has been answered; the time then.
  double untilHistoryAnswered() {
    // The limit of 600 frames keeps a missing answer from hanging the test; -1 then tells the
    // caller. Only the start of the line is compared, so a failed read counts as an answer too.
    // The log is searched from its beginning, so a second call in the same game returns after one
    // frame.
    for (int i = 0; i < 600; ++i) {
      frames(1);
      for (const auto& line : log) {
        if (line.rfind("[Multiplayer] history", 0) == 0) return engine->clock().now();
      }
    }
    return -1;
  }
  std::optional<engine::AlertInfo> alert() const { return engine->native().topAlert(); }
};

// Ids, names and times all differ, so each result is a separate player. The tests use 35, above
// the 30 below which the pool is filled up.
std::vector<Value> channelResults(int count) {
  std::vector<Value> messages;
  for (int k = 1; k <= count; ++k)
    messages.push_back(racetest::resultFrom("device-" + std::to_string(k), 30 + k, "Flyer" + std::to_string(k)));
  return messages;
}

TEST(RaceLobby, WinRatesAreCutForThePlayerAndRoundedForOpponents) {
  struct Case {
    double wins, all;
    int player, opponent;
  };
  // 2 of 3 is 66.67, cut to 66 and rounded to 67; 1 of 8 is 12.5, giving 12 and 13. No races at
  // all gives 0, without a division by zero.
  for (const Case c : {Case{2, 3, 66, 67}, Case{0, 0, 0, 0}, Case{1, 8, 12, 13}, Case{5, 5, 100, 100}}) {
    EXPECT_EQ(SceneContect::playerWinRate(c.wins, c.all), c.player) << c.wins << "/" << c.all;
    EXPECT_EQ(SceneContect::opponentWinRate(c.wins, c.all), c.opponent) << c.wins << "/" << c.all;
  }
}

TEST(RaceLobby, ShowsThePrizeAndThePlayersRecord) {
  struct Case {
    int stake;
    const char* prize;
    int wins, all;
    const char* rate;
  };
  // The prize is four times the stake. 2 wins of 3 read 66%, the cut rate and not the rounded one.
  for (const Case c : {Case{500, "2000", 2, 3, "Win rate: 66%"}, Case{100, "400", 0, 0, "Win rate: 0%"}}) {
    SCOPED_TRACE(c.stake);
    LobbyGame g;
    g.data().set("coin", 5000);
    g.data().set("winTimes", c.wins);
    g.data().set("allTimes", c.all);
    g.openLobby(c.stake);
    EXPECT_EQ(g.shown(c.prize), 1);
    EXPECT_EQ(g.shown(c.rate), 1);
    EXPECT_EQ(g.shown("player"), 1) << "no stored name";
  }
}

TEST(RaceLobby, TakesTheStakeAtTheReplyThenOpponentsJoinAndTheRunStartsAfterTheCountdown) {
  LobbyGame g;
  g.data().set("coin", 700);
  racetest::writeChannel(*g.engine, channelResults(35));
  // Longer than the 520 ms openLobby waits after the stake button, so the lobby is seen before the
  // channel has answered and the coins are still 700. The answer then takes 500 and leaves 200.
  g.service().setLatency(600);
  g.openLobby(500);
  EXPECT_EQ(g.coins(), 700);
  g.untilHistoryAnswered();
  EXPECT_EQ(g.coins(), 200);
  EXPECT_EQ(g.lobby().rows(), 0) << "joins come after the stake";
  g.wait(3000);
  EXPECT_EQ(g.lobby().rows(), 3);
  g.wait(2600);
  for (size_t k = 0; k < 3; ++k) EXPECT_TRUE(g.lobby().isReady(k)) << k;
  for (const auto& o : g.game->players->nowGame) EXPECT_EQ(g.shown(o->name), 1) << o->name;

  // Stops at the countdown or after 600 frames, so a lobby that never starts fails at the next
  // assertion instead of looping for ever.
  for (int i = 0; i < 600 && g.overlay() != Scenes::Scene321; ++i) g.frames(1);
  ASSERT_EQ(g.overlay(), Scenes::Scene321);
  // The change to the run falls between 2900 and 3600 ms after the countdown appears.
  g.wait(2900);
  EXPECT_EQ(g.scene(), Scenes::SceneContect) << "the lobby stays beneath the countdown";
  g.wait(700);
  ASSERT_EQ(g.scene(), Scenes::SceneGame);
  auto& run = *static_cast<game::run::SceneGame*>(g.engine->scenes().scene(Scenes::SceneGame));
  ASSERT_EQ(run.opponents().size(), 3u);
  for (size_t k = 0; k < 3; ++k) {
    // The run must take over the lobby's opponents in the same order, with the same times.
    EXPECT_EQ(run.opponents()[k].name, g.game->players->nowGame[k]->name);
    EXPECT_EQ(run.opponents()[k].onceTimer, g.game->players->nowGame[k]->seconds());
  }
}

TEST(RaceLobby, AFailedHistoryReadKeepsTheCoinsAndStillRacesThreeRivals) {
  LobbyGame g;
  g.data().set("coin", 300);
  g.service().setRefuseHistory(true);
  g.openLobby(100);
  g.untilHistoryAnswered();
  // Without a history there are still three rivals, and this wait covers their joining, the
  // countdown and the change to the run.
  g.wait(20100);
  EXPECT_EQ(g.coins(), 300);
  EXPECT_EQ(g.game->players->nowGame.size(), 3u);
  EXPECT_EQ(g.scene(), Scenes::SceneGame);
}

TEST(RaceLobby, ALostConnectionAbandonsTheRaceOnceTwoSecondsAfterTheFirstReport) {
  LobbyGame g;
  g.data().set("coin", 300);
  g.openLobby(100);
  g.untilHistoryAnswered();
  EXPECT_EQ(g.coins(), 200);
  g.wait(1000 - g.service().latency());
  // Four reports 500 ms apart, the first one latency from now and the last 1500 ms after it. If
  // each restarted the two seconds, the race would end 3500 ms after the first report, and the
  // check at 2550 ms would still find the lobby.
  g.service().loseConnection(4, 500);
  const double firstReport = g.engine->clock().now() + g.service().latency();
  // Ends 1950 ms after the first report, just before the abandonment is due.
  g.wait(firstReport - g.engine->clock().now() + 1950);
  EXPECT_EQ(g.scene(), Scenes::SceneContect);
  EXPECT_FALSE(g.alert().has_value());
  g.wait(600);
  EXPECT_EQ(g.scene(), Scenes::SceneWelcome);
  ASSERT_TRUE(g.alert().has_value());
  EXPECT_EQ(g.alert()->title, "");
  EXPECT_EQ(g.alert()->message, "Lost Network Connection");
  EXPECT_EQ(g.alert()->buttons, std::vector<std::string>{"ok"});
  EXPECT_EQ(g.engine->native().alertCount(), 1u) << "repeated reports make one abandonment";
  EXPECT_FALSE(g.game->isMultiplayer);
  EXPECT_EQ(g.coins(), 200) << "the stake is not given back";
  // Long enough for an undisturbed lobby to have reached its countdown, so a start left pending
  // would show.
  g.wait(20000);
  EXPECT_EQ(g.scene(), Scenes::SceneWelcome) << "the abandoned lobby never starts";
  EXPECT_EQ(g.engine->native().alertCount(), 1u);
}

// A connection lost before the channel's first answer arms the abandonment; the client then
// connects after all and the history arrives, but for a race that ends a moment later: no stake.
TEST(RaceLobby, AnswersAfterALossBeforeTheFirstAnswerTakeNoStake) {
  LobbyGame g;
  g.data().set("coin", 300);
  racetest::writeChannel(*g.engine, channelResults(35));
  g.service().setLatency(600);
  // The steps of openLobby without its last wait: 520 ms after the stake button plus 100 ms for
  // the report would come later than the answer due at 600 ms.
  g.wait(2500);
  ASSERT_TRUE(g.tap("Multiplayer"));
  g.wait(700);
  ASSERT_TRUE(g.tap("btn_100"));
  ASSERT_EQ(g.scene(), Scenes::SceneContect) << "the lobby has subscribed";
  // Lowered only after the lobby has subscribed. The test counts on the answer under way keeping
  // its 600 ms, so that the loss report, 100 ms from now, overtakes it.
  g.service().setLatency(100);
  g.service().loseConnection(1);
  const double historyAt = g.untilHistoryAnswered();
  // -1 would mean that no history came, and then unchanged coins would prove nothing.
  ASSERT_GT(historyAt, 0);
  EXPECT_EQ(g.coins(), 300) << "no stake for a race being abandoned";
  EXPECT_EQ(g.scene(), Scenes::SceneContect);
  g.wait(2000);
  EXPECT_EQ(g.scene(), Scenes::SceneWelcome);
  ASSERT_TRUE(g.alert().has_value());
  EXPECT_EQ(g.alert()->message, "Lost Network Connection");
  EXPECT_EQ(g.coins(), 300);
}

// A connection lost a second before the race would start: the start then finds the abandonment
// pending and shows no countdown for a race that ends a second later.
TEST(RaceLobby, NoCountdownStartsWhileTheRaceIsBeingAbandoned) {
  // Both games go through the same steps, so that the start time measured in the first holds for
  // the second. This needs the lobby's timing to be the same in each new game.
  const auto lobbyAnswered = [](LobbyGame& g) {
    g.data().set("coin", 300);
    racetest::writeChannel(*g.engine, channelResults(35));
    g.openLobby(100);
    g.untilHistoryAnswered();
  };
  double startsAt = 0;
  {
    LobbyGame undisturbed;
    lobbyAnswered(undisturbed);
    for (int i = 0; i < 1200 && undisturbed.overlay() != Scenes::Scene321; ++i) undisturbed.frames(1);
    ASSERT_EQ(undisturbed.overlay(), Scenes::Scene321);
    startsAt = undisturbed.engine->clock().now();
  }
  LobbyGame g;
  lobbyAnswered(g);
  EXPECT_EQ(g.coins(), 200);
  // Aims the loss report at startsAt - 1000, since it takes one latency to arrive. The two seconds
  // then end at startsAt + 1000, after the moment the race would have started.
  g.wait(startsAt - 1000 - g.service().latency() - g.engine->clock().now());
  g.service().loseConnection(1);
  // Looks at each frame until 500 ms past the start, because a countdown that appeared and went
  // again would be missed by one check at the end.
  while (g.engine->clock().now() < startsAt + 500) {
    g.frames(1);
    ASSERT_NE(g.overlay(), Scenes::Scene321) << "at " << g.engine->clock().now() << " ms";
  }
  EXPECT_EQ(g.scene(), Scenes::SceneContect);
  // Brings the clock to about startsAt + 1500, past the abandonment.
  g.wait(1000);
  EXPECT_EQ(g.scene(), Scenes::SceneWelcome);
  ASSERT_TRUE(g.alert().has_value());
  EXPECT_EQ(g.alert()->message, "Lost Network Connection");
  g.wait(5000);
  EXPECT_EQ(g.scene(), Scenes::SceneWelcome) << "and no run";
}

TEST(RaceLobby, SuspendingInTheLobbyAbandonsTheRaceAfterTheResume) {
  LobbyGame g;
  g.data().set("coin", 300);
  g.openLobby(100);
  g.wait(1000);
  g.engine->systemEvent(engine::SystemEvent::Suspend);
  // Resumed with no frame in between; the two seconds pass in the frames after it, so the lobby is
  // still there at 1900 ms and gone by 2600 ms.
  g.engine->systemEvent(engine::SystemEvent::Resume);
  g.wait(1900);
  EXPECT_EQ(g.scene(), Scenes::SceneContect);
  g.wait(700);
  EXPECT_EQ(g.scene(), Scenes::SceneWelcome);
  ASSERT_TRUE(g.alert().has_value());
  EXPECT_EQ(g.alert()->message, "Lost Network Connection");
  // The first alert has to be dismissed, or the last check couldn't tell it from a new one.
  ASSERT_TRUE(g.engine->native().pressAlertButton("ok"));

  // No race under way now: a further suspend changes nothing.
  g.engine->systemEvent(engine::SystemEvent::Suspend);
  g.engine->systemEvent(engine::SystemEvent::Resume);
  g.wait(3000);
  EXPECT_EQ(g.scene(), Scenes::SceneWelcome);
  EXPECT_FALSE(g.alert().has_value());
}

TEST(RaceLobby, ALobbyLeftEarlyNeverJoinsOrStarts) {
  LobbyGame g;
  g.data().set("coin", 300);
  racetest::writeChannel(*g.engine, channelResults(35));
  g.openLobby(100);
  g.untilHistoryAnswered();
  // The three opponents are chosen as soon as the history is read, but their rows appear later, so
  // joins are still pending when the lobby is left.
  ASSERT_EQ(g.game->players->nowGame.size(), 3u);
  g.game->s->gotoSceneWelcome();
  g.wait(600);
  // Counted after the change of scene rather than taken as 0, because a row may have joined before
  // the lobby was gone. What matters is that none is added afterwards.
  const int rows = g.lobby().rows();
  g.wait(20000);
  EXPECT_EQ(g.lobby().rows(), rows);
  EXPECT_EQ(g.scene(), Scenes::SceneWelcome);
  EXPECT_NE(g.overlay(), Scenes::Scene321);
}

}  // namespace
