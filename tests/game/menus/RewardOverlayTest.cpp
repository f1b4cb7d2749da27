// The daily-reward overlay's ladder on the whole game: which tiles are stamped, which one is
// offered, and what the claim button says and does, for the saved state of earlier claims.
#include <gtest/gtest.h>

#include "engine/device/DeviceClock.hpp"
#include "game/menus/dialyreward/NetworkScale.hpp"
#include "game/shell/GrpTop.hpp"
#include "game/shell/Scenes.hpp"
#include "game/shell/Stashling.hpp"
#include "tests/game/menus/MenuGame.hpp"

namespace {

using menutest::MenuGame;

// Gives the start of a day in network-scale seconds, the unit `dayTime` is saved in. That scale
// gives every month 31 days, so 30 April and 1 May lie 172800 apart, not 86400; plain epoch
// seconds would not be comparable with the saved value.
int64_t midnightOf(int y, int mo, int d) {
  return game::networkScaleOfEpoch(engine::utcEpochSeconds({y, mo, d, 0, 0, 0}));
}

// The last claim: the ladder day reached and its time on the network scale. {0, 0} stands for a
// player who has not claimed yet.
struct Saved {
  int dayNum;
  int64_t dayTime;
};

/// The game on 1 May 2026 at 10:00 (device and network agree), with the last claim as given.
std::unique_ptr<MenuGame> launchWith(Saved saved) {
  auto g = std::make_unique<MenuGame>(std::map<std::string, std::string>{{"clock", "2026-05-01T10:00:00"}},
                                      "Fri, 01 May 2026 10:00:00 GMT");
  engine::Value& data = (*g->game->game)["data"];
  data.set("dayNum", saved.dayNum);
  // Stored as a double, which holds these values (about 6.5e10) exactly, so the equality checks on
  // `dayTime` below are sound.
  data.set("dayTime", static_cast<double>(saved.dayTime));
  g->settle();  // the time source's answer, before the overlay looks for it
  g->wait(2500);
  return g;
}

TEST(RewardOverlay, TheLadderAfterEarlierClaims) {
  struct Case {
    const char* what;
    Saved saved;
    // Tiles already claimed; each must show both "hui" and "yiingqu", so the two counts have to
    // agree.
    int stamped;
    int offered;  // green tiles
    const char* label;
  };
  // Today is 1 May, so "yesterday" also crosses a month end. After day 3, a claim on 30 April
  // leaves 3 stamps and offers day 4, while one on 29 April restarts the ladder with none stamped.
  const Case cases[] = {
      {"yesterday was day 3", {3, midnightOf(2026, 4, 30)}, 3, 1, "Claim"},
      {"today was day 3", {3, midnightOf(2026, 5, 1)}, 3, 0, "Claimed"},
      {"a day was missed", {3, midnightOf(2026, 4, 29)}, 0, 1, "Claim"},
      {"day 8 yesterday: day 8 again", {8, midnightOf(2026, 4, 30)}, 7, 1, "Claim"},
  };
  for (const Case& c : cases) {
    auto g = launchWith(c.saved);
    EXPECT_EQ(g->shown("hui"), c.stamped) << c.what;
    EXPECT_EQ(g->shown("yiingqu"), c.stamped) << c.what;
    EXPECT_EQ(g->shown("green"), c.offered) << c.what;
    EXPECT_EQ(g->shown(c.label), 1) << c.what;
    EXPECT_EQ(g->shown("loading"), 0) << c.what;
  }
}

TEST(RewardOverlay, AClaimedDayOnlyClosesAndDayEightRepeats) {
  {
    auto g = launchWith({3, midnightOf(2026, 5, 1)});
    const engine::Value& data = (*g->game->game)["data"];
    const double coins = data.get("coin").asNumber();
    ASSERT_TRUE(g->tap("lingqu"));
    EXPECT_EQ(g->overlay(), "");
    EXPECT_TRUE(g->game->dailyRewarded);
    EXPECT_EQ(data.get("coin").asNumber(), coins);
    EXPECT_EQ(data.get("dayNum").asNumber(), 3);
  }
  {
    auto g = launchWith({8, midnightOf(2026, 4, 30)});
    const engine::Value& data = (*g->game->game)["data"];
    // Opening the overlay has already stepped day 8 back to 7, so the claim below counts up to 8
    // again and pays the day-8 coins.
    EXPECT_EQ(data.get("dayNum").asNumber(), 7) << "in memory until a save";
    const double coins = data.get("coin").asNumber();
    ASSERT_TRUE(g->tap("lingqu"));
    EXPECT_EQ(data.get("coin").asNumber(), coins + 2000);
    EXPECT_EQ(data.get("dayNum").asNumber(), 8);
    // A claim saves the midnight of its day, not the 10:00 at which it was made.
    EXPECT_EQ(data.get("dayTime").asInt(), midnightOf(2026, 5, 1));
  }
}

TEST(RewardOverlay, TheCloseButtonClosesWithoutClaiming) {
  auto g = launchWith({0, 0});
  const engine::Value& data = (*g->game->game)["data"];
  EXPECT_EQ(g->shown("green"), 1);
  ASSERT_TRUE(g->tap("close"));
  EXPECT_EQ(g->overlay(), "");
  EXPECT_TRUE(g->game->dailyRewarded);
  EXPECT_EQ(data.get("dayNum").asNumber(), 0);
  // With no earlier time saved, merely opening the overlay records the current moment, 10:00 or
  // 36000 seconds past midnight, and closing leaves it there.
  EXPECT_EQ(data.get("dayTime").asInt(), midnightOf(2026, 5, 1) + 10 * 3600) << "the first sighting is kept";
}

}  // namespace

TEST(RewardOverlay, TheClaimedCoinsShowOnTheTopBarOfTheNextScreen) {
  auto g = launchWith({3, midnightOf(2026, 4, 30)});
  const engine::Value& data = (*g->game->game)["data"];
  ASSERT_TRUE(g->tap("lingqu"));
  // Read after the claim, so the reward is included; both screens must show this same sum.
  const double balance = data.get("coin").asNumber();
  for (const char* screen : {"Characters", "Challenge"}) {
    ASSERT_TRUE(g->tap(screen)) << screen;
    g->wait(1500);
    EXPECT_EQ(g->game->grpTop->shownCoins(), balance) << screen;
    // Both buttons are tapped from the menu, so each round returns there first.
    g->game->s->gotoSceneWelcome();
    g->wait(2500);
  }
}
