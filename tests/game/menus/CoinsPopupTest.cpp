// The coins popup: what each kind of parameter shows, closing it, and the unlock that takes the
// coins and gives the character in one step.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

#include "game/menus/CharacterUnlock.hpp"
#include "game/menus/SceneEnough.hpp"
#include "game/shell/SceneLoading.hpp"
#include "game/shell/Scenes.hpp"
#include "game/shell/Stashling.hpp"
#include "tests/game/menus/MenuGame.hpp"

namespace {

using game::SceneEnough;
using game::Scenes;
using menutest::MenuGame;

// A small character record for the tests that run without a game. Character 1 is owned and costs
// 0, 2 costs 2000 and 3 costs 3000; the keys start at 1 as in the real record.
engine::Value characters() {
  engine::Value fingure = engine::Value::table();
  engine::Value player = engine::Value::table();
  for (int k = 1; k <= 3; ++k) {
    engine::Value c = engine::Value::table();
    c.set("payMoney", k == 1 ? 0 : 1000 * k);
    c.set("isPay", k == 1);
    player.set(k, c);
  }
  fingure.set("player", player);
  return fingure;
}

// The last argument turns off parse exceptions: a missing or broken file gives a discarded value.
// Arrays read this way count from 0, unlike engine::Value, so character 2 is entry 1 of "player".
nlohmann::json savedRecord(MenuGame& g, const char* id) {
  std::ifstream in(g.dir / ("docs/" + std::string(id) + ".json"));
  return nlohmann::json::parse(in, nullptr, false);
}

}  // namespace

// The parameter's type chooses the case. A number is a character to unlock if the coins reach its
// price, a text asks for more coins whatever the balance, and nil is the offer from the revive. An
// unknown number falls back to the coins message.
TEST(CoinsPopup, WhatEachParameterShows) {
  const engine::Value fingure = characters();
  struct Case {
    engine::Value num;
    double coins;
    bool china;
    const char* message;
    bool unlock;
  };
  const Case cases[] = {
      {2, 2000, false, "unlock", true},      // exactly the price
      {2, 1999, false, "more_coin", false},  // one coin short
      {2, 1999, true, "less_coin", false},   // the Chinese builds' wording
      {"SceneFigure", 99999, false, "more_coin", false},
      {"anything", 0, true, "less_coin", false},
      {engine::Value(), 99999, false, "more_feature", false},
      {7, 99999, false, "more_coin", false},  // no such character
  };
  for (const Case& c : cases) {
    const SceneEnough::Offer offer = SceneEnough::decide(c.num, c.coins, fingure, c.china);
    EXPECT_EQ(offer.message, c.message) << c.coins;
    // The offer names a character only when the unlock can be paid; in every other case there must
    // be nothing to confirm.
    EXPECT_EQ(offer.unlock.has_value(), c.unlock) << c.message;
    EXPECT_EQ(offer.fromRevive, c.num.isNil());
  }
}

// Works on the two records alone. The refusals come first and are checked for side effects,
// because a partial change would take coins without giving the character, or the reverse.
TEST(CoinsPopup, AnUnlockTakesTheCoinsAndGivesTheCharacterInOneStep) {
  engine::Value game = engine::Value::table();
  engine::Value data = engine::Value::table();
  data.set("coin", 2500);
  data.set("player", 1);
  game.set("data", data);
  engine::Value fingure = characters();
  // Refusals change nothing at all.
  EXPECT_EQ(game::unlockCharacter(game, fingure, 3), game::UnlockRefusal::TooFewCoins);
  EXPECT_EQ(game::unlockCharacter(game, fingure, 1), game::UnlockRefusal::AlreadyOwned);
  EXPECT_EQ(game::unlockCharacter(game, fingure, 11), game::UnlockRefusal::NoSuchCharacter);
  EXPECT_EQ(game.get("data").get("coin").asNumber(), 2500);
  EXPECT_FALSE(fingure.get("player").get(3).get("isPay").truthy());
  EXPECT_EQ(game.get("data").get("player").asNumber(), 1);
  // The unlock: all three at once; a second one of the same character takes nothing more.
  EXPECT_EQ(game::unlockCharacter(game, fingure, 2), game::UnlockRefusal::None);
  // 2500 - 2000 = 500.
  EXPECT_EQ(game.get("data").get("coin").asNumber(), 500);
  EXPECT_TRUE(fingure.get("player").get(2).get("isPay").truthy());
  EXPECT_EQ(game.get("data").get("player").asNumber(), 2);
  // Being owned is tested before the price: the remaining 500 would not pay 2000 either, yet the
  // answer is AlreadyOwned.
  EXPECT_EQ(game::unlockCharacter(game, fingure, 2), game::UnlockRefusal::AlreadyOwned);
  EXPECT_EQ(game.get("data").get("coin").asNumber(), 500);

  // Characters 2 to 10 have an achievement, named by their number plus 21 in three digits: 2 gives
  // 023 and 10 gives 031. The first character, owned from the start, and numbers past the last
  // give an empty name.
  EXPECT_EQ(game::characterAchievementName(1), "");
  EXPECT_EQ(game::characterAchievementName(2), "023");
  EXPECT_EQ(game::characterAchievementName(10), "031");
  EXPECT_EQ(game::characterAchievementName(11), "");
}

TEST(CoinsPopup, ConfirmUnlocksOnceSavesAndRebuildsTheCharacterScreen) {
  MenuGame g;
  g.wait(2100);
  // A reference into the game's own record, so the checks after the tap read what the unlock
  // wrote.
  engine::Value& data = (*g.game->game)["data"];
  const double price = (*g.game->Fingure)["player"][2]["payMoney"].asNumber();
  // Exactly the price, so that a second charge would take the balance below 0 and be noticed.
  data.set("coin", price);
  g.game->s->gotoSceneEnough(2);
  g.frames(1);
  ASSERT_EQ(g.overlay(), Scenes::SceneEnough);
  EXPECT_EQ(g.shown("Unlock this character with your coins?"), 1);
  auto* popup = dynamic_cast<SceneEnough*>(g.engine->scenes().scene(Scenes::SceneEnough));
  ASSERT_TRUE(g.tap("btn_engok"));
  // The popup was fetched before the tap so that the unlock can be called again after it. This
  // second call must neither charge again nor start another change of scene.
  popup->unlockFigure();  // a second finger on the button
  EXPECT_EQ(data.get("coin").asNumber(), 0);
  EXPECT_TRUE((*g.game->Fingure)["player"][2]["isPay"].truthy());
  EXPECT_EQ(data.get("player").asNumber(), 2);
  // Both records are on disk with the unlock.
  EXPECT_EQ(savedRecord(g, "Game")["data"]["coin"], 0);
  // Entry 1 is character 2, as the JSON array counts from 0.
  EXPECT_EQ(savedRecord(g, "Fingure")["player"][1]["isPay"], true);
  // The character screen is entered anew through the loading scene.
  EXPECT_EQ(g.engine->scenes().currentName(), Scenes::SceneLoading);
  EXPECT_EQ(g.overlay(), "");
  auto* loading = dynamic_cast<game::SceneLoading*>(g.engine->scenes().scene(Scenes::SceneLoading));
  // The loading scene is still current, so the screen to come is read from its target.
  EXPECT_EQ(loading->target(), Scenes::SceneFigure);
}

TEST(CoinsPopup, ClosingReturnsToTheScreenBelowUnchanged) {
  MenuGame g;
  g.wait(2100);
  engine::Value& data = (*g.game->game)["data"];
  const double price = (*g.game->Fingure)["player"][3]["payMoney"].asNumber();
  data.set("coin", price - 1);
  g.game->s->gotoSceneEnough(3);
  g.frames(1);
  ASSERT_EQ(g.overlay(), Scenes::SceneEnough);
  // With one coin missing there is no unlock to confirm, so the popup has no confirm button and
  // can only be closed.
  EXPECT_EQ(g.shown("btn_engok"), 0);
  EXPECT_EQ(g.shown("Not enough coins!\nFly more runs and complete missions to earn them."), 1);
  ASSERT_TRUE(g.tap("enoughno"));
  EXPECT_EQ(g.overlay(), "");
  EXPECT_EQ(g.engine->scenes().currentName(), Scenes::SceneWelcome);
  EXPECT_EQ(data.get("coin").asNumber(), price - 1);
  EXPECT_FALSE((*g.game->Fingure)["player"][3]["isPay"].truthy());
}
