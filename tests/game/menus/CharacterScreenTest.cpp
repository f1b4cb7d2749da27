// The character screen on the whole game: the entry's advance to the current character, what a
// locked card allows, buying skill levels, the rows' heights by bonus, the play image, the back
// button, and a selection that changes while the skill panel is moving out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/menus/SceneEnough.hpp"
#include "game/menus/figure/Skills.hpp"
#include "game/shell/GrpTop.hpp"
#include "tests/game/menus/FigureGame.hpp"

namespace {

using engine::Value;
using game::Scenes;
using menutest::FigureGame;
namespace figure = game::figure;

// The entry moves from card 1 to the current character's card. With character 1 there is no
// distance to cover, so card 1 must be set large with its play image directly, without the help of
// a selection event.
TEST(CharacterScreen, WithCharacterOneCurrentCardOneIsSelectedWithoutAnAdvance) {
  FigureGame g;
  g.own({1}, 1);
  g.open();
  game::SceneFigure& screen = g.screen();
  EXPECT_EQ(screen.selected(), 1);
  EXPECT_TRUE(screen.owned());
  EXPECT_TRUE(screen.card(1).large());
  EXPECT_TRUE(screen.card(1).playShown());
  EXPECT_FALSE(screen.card(2).large());
  EXPECT_EQ(g.shown("choosePlay"), 1);
  EXPECT_EQ(g.shown("Play"), 1);
  // This sound goes with every new selection, so a count of 0 shows that the entry did not select
  // card 1 a second time.
  EXPECT_EQ(g.played("sr106.mp3"), 0) << "no card was selected anew";
  EXPECT_EQ(screen.listCharacter(), 1);
  EXPECT_EQ(g.data().get("player"), Value(1));
  EXPECT_EQ(g.played("sr001.mp3"), 1) << "the welcome menu's music plays on (it was never entered here)";
  EXPECT_EQ(g.shown("Back"), 1) << "the top bar with its back button";
}

// The way to card 4 passes every card between, and each one counts as a real selection with its
// sounds. The stored player changes on the way as well, so it must end on 4 again.
TEST(CharacterScreen, EnteringWithCharacterFourSelectsTwoThreeAndFourInTurn) {
  FigureGame g;
  g.own({1, 2, 4}, 4);
  // Goes to the screen directly and samples every frame, because the steps in between would be
  // over by the time the screen has settled.
  g.game->s->gotoSceneFigure();
  std::vector<int> selections, players;
  for (int i = 0; i < 90; ++i) {
    g.frames(1);
    // The screen is reached some frames later; until it exists and is current, there is nothing
    // for g.screen() to return.
    if (!g.engine->scenes().hasScene(Scenes::SceneFigure) || g.current() != Scenes::SceneFigure) continue;
    const int selected = g.screen().selected();
    const int player = static_cast<int>(g.data().get("player").asNumber());
    // Notes a selection once, when its card has become large. Card 1 must not turn up in the list,
    // so it may not be seen selected and large while the screen is being entered.
    if (g.screen().card(selected).large() && (selections.empty() || selections.back() != selected))
      selections.push_back(selected);
    if (players.empty() || players.back() != player) players.push_back(player);
  }
  EXPECT_EQ(selections, (std::vector<int>{2, 3, 4}));
  // Starts from the stored 4, becomes 2 as the owned card 2 is passed, stays 2 on the locked card
  // 3 and returns to 4 at the end.
  EXPECT_EQ(players, (std::vector<int>{4, 2, 4})) << "2 on the way, never the locked 3";
  // One sound of each kind for each of the three selections.
  EXPECT_EQ(g.played("sr106.mp3"), 3);
  EXPECT_EQ(g.played("sr107.mp3"), 3);
  g.wait(500);
  game::SceneFigure& screen = g.screen();
  EXPECT_EQ(screen.listCharacter(), 4);
  EXPECT_TRUE(screen.card(4).large());
  EXPECT_TRUE(screen.card(4).playShown());
  for (int k : {1, 2, 3}) EXPECT_FALSE(screen.card(k).large()) << k;
  EXPECT_FALSE(screen.card(2).playShown());
  EXPECT_EQ(screen.panel()->x, g.game->_W - 300) << "the panel is back home";
}

TEST(CharacterScreen, ALockedCardKeepsThePlayerAndRefusesEveryUpgrade) {
  FigureGame g;
  g.own({1, 2}, 2);
  // More than enough for the upgrades, so the refusals below come from the lock and not from the
  // price.
  g.data().set("coin", 99999);
  g.open();
  ASSERT_EQ(g.screen().selected(), 2);
  // A drag of one card up selects the locked character 3.
  g.dragCards(-150);
  // Gives the skill panel time to move out, take the new character's rows and come back; until
  // then it still lists the old character.
  g.wait(600);
  game::SceneFigure& screen = g.screen();
  ASSERT_EQ(screen.selected(), 3);
  EXPECT_FALSE(screen.owned());
  // The selection and the stored player are separate: looking at a locked card must not make it
  // the character that runs.
  EXPECT_EQ(g.data().get("player"), Value(2));
  EXPECT_EQ(screen.listCharacter(), 3) << "its skill rows are shown";
  EXPECT_EQ(g.shown("choosePlay"), 0);
  for (int skill = 1; skill <= figure::kSkillCount; ++skill) {
    // The press reaches the button even though the upgrade is refused. Since the refusal sound
    // adds up over the loop, its total after each press equals the skill's number.
    EXPECT_TRUE(g.pressBuy(skill)) << skill;
    EXPECT_EQ(g.played("ui_incorrect.wav"), skill);
  }
  EXPECT_EQ(g.played("sr108.mp3"), 0);
  EXPECT_EQ(g.data().get("coin"), Value(99999));
  EXPECT_EQ(g.level(3, 1), 1);

  // The next card down is locked too but not selected: a tap does nothing.
  const int clicks = g.played("ui_correct.wav");
  // Clicks are compared with the count taken just before, so that sounds from earlier steps do not
  // matter.
  g.touchCard(4);
  EXPECT_EQ(g.overlay(), "");
  EXPECT_EQ(g.played("ui_correct.wav"), clicks);
  // The selected one offers its unlock.
  g.touchCard(3);
  EXPECT_EQ(g.overlay(), Scenes::SceneEnough);
  EXPECT_EQ(g.played("ui_correct.wav"), clicks + 1);
  EXPECT_EQ(g.shown("Unlock this character with your coins?"), 1);
}

// At level 0 the next price is 300: 1000 - 300 = 700, and the tag moves on to 600. At level 9 the
// price of 18000 uses up the balance, and the row is full. At level 3 the next price is 1600, so
// 1599 buys nothing and opens the popup.
TEST(CharacterScreen, ALevelCostsTheNextPriceAndTheTenthEndsTheRow) {
  struct Case {
    int level;
    double coins;
    int levelAfter;
    double coinsAfter;
    const char* tag;
    bool popup;
  };
  // Skill 1's prices: 300 for level 1 ... 18000 for level 10.
  const Case cases[] = {
      {0, 1000, 1, 700, "600", false},
      {9, 18000, 10, 0, "full", false},  // exactly the balance
      {3, 1599, 3, 1599, "1600", true},  // one coin short
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    FigureGame g;
    g.own({1}, 1);
    g.setLevel(1, 1, c.level);
    g.data().set("coin", c.coins);
    g.open();
    ASSERT_TRUE(g.pressBuy(1));
    EXPECT_EQ(g.played("sr108.mp3"), 1) << "the level-up sound plays either way";
    EXPECT_EQ(g.level(1, 1), c.levelAfter);
    EXPECT_EQ(g.data().get("coin"), Value(c.coinsAfter));
    const figure::SkillRow& row = *g.screen().row(1);
    EXPECT_EQ(row.litPips(), c.levelAfter);
    EXPECT_EQ(row.tagText(), c.tag);
    // The buy button gives way to the other image at level 10, so a full row cannot be pressed for
    // an eleventh level.
    EXPECT_EQ(row.buyShown(), c.levelAfter < 10);
    EXPECT_EQ(row.noBuyShown(), c.levelAfter == 10);
    EXPECT_EQ(g.overlay(), c.popup ? Scenes::SceneEnough : "");
    if (c.popup) {
      auto* popup = dynamic_cast<game::SceneEnough*>(g.engine->scenes().scene(Scenes::SceneEnough));
      EXPECT_EQ(popup->offer().message, "more_coin") << "too few coins";
      // Nothing was bought, so there is no count on the bar and no saved purchase to check.
      continue;
    }
    g.wait(800);  // the count makes one step a frame
    EXPECT_EQ(g.game->grpTop->shownCoins(), c.coinsAfter);
    // On disk at once, both records.
    EXPECT_EQ(g.savedFile("Fingure.json").get("player").get(1).get("skill").get(1), Value(c.levelAfter));
    // The level and the coins lie in two separate files. Both must be written, or a restart would
    // show a level that was not paid for or a payment without its level.
    EXPECT_EQ(g.savedFile("Game.json").get("data").get("coin"), Value(c.coinsAfter));
  }
}

TEST(CharacterScreen, ARowIsTallerWhenTheCharacterHasABonusForItsSkill) {
  FigureGame g;
  // The shipped character 5: +2 for skills 4 and 5 (+3), -100 for skill 7, none for the others.
  g.own({1, 5}, 5);
  g.open();
  const engine::Value& fingure = g.game->Fingure->fields();
  const engine::ListWidget& list = *g.screen().skillList();
  ASSERT_EQ(g.screen().listCharacter(), 5);
  for (int skill = 1; skill <= figure::kSkillCount; ++skill) {
    // A negative bonus counts too: the row is taller because it carries an extra line, whatever
    // the bonus's sign.
    const bool bonus = skill == 4 || skill == 5 || skill == 7;
    // rowTop counts rows from 0 while skills count from 1, so the difference is the height of this
    // skill's own row. For the last skill, rowTop(kSkillCount) is the end of the list.
    EXPECT_EQ(list.rowTop(skill) - list.rowTop(skill - 1), bonus ? 248 : 190) << skill;
    // The height function and the laid-out list have to agree, or rows would overlap or leave
    // gaps.
    EXPECT_EQ(figure::skillRowHeight(fingure, 5, skill), bonus ? 248 : 190) << skill;
  }
  EXPECT_EQ(figure::bonusText(fingure, 5, 4), "+2s");
  EXPECT_EQ(figure::bonusText(fingure, 5, 7), "-100");
  // Index 3 is the row of skill 4, as the list counts from 0.
  g.screen().skillList()->scrollToIndex(3);
  EXPECT_TRUE(g.screen().row(4)->hasBonusLine());
  EXPECT_EQ(g.shown("+2s"), 1);
  g.screen().skillList()->scrollToIndex(6);
  EXPECT_TRUE(g.screen().row(7)->hasBonusLine());
  EXPECT_EQ(g.shown("-100"), 1);
  EXPECT_FALSE(g.screen().row(8)->hasBonusLine());
}

TEST(CharacterScreen, ThePlayImageStartsANormalRunWithTheCurrentCharacter) {
  FigureGame g;
  g.own({1, 2}, 2);
  // Set on purpose, so that the check below proves that the play image clears the flag; left over
  // from a challenge, it would turn the normal run into one.
  g.game->s->isChallenge = true;
  g.open();
  ASSERT_TRUE(g.tap("choosePlay"));
  g.frames(2);
  EXPECT_EQ(g.current(), Scenes::SceneGame);
  EXPECT_FALSE(g.game->s->isChallenge);
  EXPECT_EQ(g.data().get("player"), Value(2));
}

TEST(CharacterScreen, TheBackButtonLeadsByTheScreenItCameFrom) {
  EXPECT_EQ(figure::backTarget(Scenes::SceneGameOver), figure::Back::Results);
  EXPECT_EQ(figure::backTarget(Scenes::SceneChallengeOver), figure::Back::ChallengeResult);
  // The loading scene leads to the menu too. This matters after an unlock, when the character
  // screen is entered again through loading and must not go back there.
  for (const char* other : {Scenes::SceneWelcome, Scenes::SceneLoading, ""})
    EXPECT_EQ(figure::backTarget(other), figure::Back::Welcome) << other;

  // From the welcome menu, back to it with its missions panel closed.
  FigureGame g;
  g.open();
  ASSERT_TRUE(g.tap("back"));
  g.wait(100);
  EXPECT_EQ(g.current(), Scenes::SceneWelcome);
  // The slider is registered by name in game->slide and not only held by the scene, so it has to
  // be taken out when the screen closes.
  EXPECT_EQ(g.game->slide->find(game::SceneFigure::kSliderName), nullptr) << "the slider left with the screen";

  // From the run results, back to them: the same run, not credited again.
  g.endRun(100, 0);
  g.wait(3500);
  // Taken once the results have credited the run, so that a second credit on coming back would
  // show as a difference.
  const double coins = g.data().get("coin").asNumber();
  g.game->s->gotoSceneFigure();
  g.wait(1200);
  ASSERT_EQ(g.current(), Scenes::SceneFigure);
  ASSERT_TRUE(g.tap("back"));
  g.wait(1100);
  EXPECT_EQ(g.current(), Scenes::SceneGameOver);
  EXPECT_FALSE(g.results().credited());
  EXPECT_EQ(g.data().get("coin").asNumber(), coins);
}

// The selection changes at once, but the rows are changed only after the panel has moved out. A
// second selection in that time must not bring back the rows of the first.
TEST(CharacterScreen, ASelectionWhileThePanelMovesOutEndsOnTheLastOne) {
  FigureGame g;
  g.own({1, 2, 3}, 1);
  g.open();
  game::SceneFigure& screen = g.screen();
  screen.slider()->next(1, 0, 0);
  g.wait(100);
  ASSERT_EQ(screen.selected(), 2);
  EXPECT_GT(screen.panel()->x, g.game->_W - 300) << "moving out";
  // Character 2 is selected while the panel still carries the rows of character 1.
  EXPECT_EQ(screen.listCharacter(), 1);
  screen.slider()->next(1, 0, 0);
  g.wait(700);
  EXPECT_EQ(screen.selected(), 3);
  // The panel takes the selection as it stands when the rows are changed, so it shows 3 and does
  // not stop at 2.
  EXPECT_EQ(screen.listCharacter(), 3);
  EXPECT_EQ(screen.panel()->x, g.game->_W - 300);
  EXPECT_EQ(g.data().get("player"), Value(3));
}

}  // namespace

TEST(CharacterScreen, AfterAnUnlockTheScreenComesBackWithTheNewCharacterAndBackLeadsToTheMenu) {
  FigureGame g;
  g.own({1}, 1);
  g.data().set("coin", 3000);  // the shipped price of character 2
  g.open();
  g.screen().slider()->next(1, 0, 0);
  // Card 2 has to be the selected one before it is touched, because a locked card offers its
  // unlock only then.
  g.wait(600);
  g.touchCard(2);
  ASSERT_EQ(g.overlay(), Scenes::SceneEnough);
  ASSERT_TRUE(g.tap("btn_engok"));
  // Long enough for the loading scene, the new character screen and its advance from card 1 to
  // card 2.
  g.wait(1200);
  ASSERT_EQ(g.current(), Scenes::SceneFigure);
  // The previous scene is the loading scene, which backTarget maps to the menu; this is what the
  // back button relies on below.
  EXPECT_EQ(g.engine->scenes().previousName(), Scenes::SceneLoading);
  game::SceneFigure& screen = g.screen();
  EXPECT_EQ(screen.selected(), 2);
  EXPECT_TRUE(screen.owned());
  EXPECT_TRUE(screen.card(2).playShown());
  // The balance was exactly the price, 3000 - 3000 = 0, so the unlock also works without a coin to
  // spare.
  EXPECT_EQ(g.data().get("coin"), Value(0));
  ASSERT_TRUE(g.tap("back"));
  g.wait(100);
  EXPECT_EQ(g.current(), Scenes::SceneWelcome);
}
