// The race room on the whole game: the stakes against the balance, the name field and its rule,
// and the name kept across a relaunch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/menus/SceneEnough.hpp"
#include "game/race/helper.hpp"
#include "game/shell/Registry.hpp"
#include "tests/game/race/RaceRoomGame.hpp"

namespace {

using engine::Value;
using racetest::RaceRoomGame;

// Counts the log lines that begin with the click sound's text; rfind with start position 0 can
// match only at the front, and each match adds 1. The log covers the game's whole life, so a
// caller compares two counts instead of expecting a fixed total.
int clicks(const RaceRoomGame& g) {
  int n = 0;
  for (const std::string& line : g.log) n += line.rfind("audio: play music/ui_correct.wav", 0) == 0;
  return n;
}

TEST(RaceRoom, AStakeTheBalanceCoversLeadsToTheLobbyAndOneItDoesNotOpensTheCoinsPopup) {
  struct Case {
    double coins;
    const char* button;
    int stake;
    bool toLobby;
  };
  // The rows sit on both sides of the boundary: 100 coins cover a stake of 100, while 99 do not.
  // The row with 1999.9 shows that the balance is compared unrounded, since rounding up to 2000
  // would let it through.
  for (const Case& c : std::vector<Case>{{99, "btn_100", 100, false},
                                         {100, "btn_100", 100, true},
                                         {499, "btn_500", 500, false},
                                         {2000, "btn_2000", 2000, true},
                                         {1999.9, "btn_2000", 2000, false}}) {
    SCOPED_TRACE(std::string(c.button) + " with " + std::to_string(c.coins) + " coins");
    RaceRoomGame g;
    g.openRoom();
    EXPECT_EQ(g.game->multiplayerMoney, 0);
    g.data().set("coin", c.coins);
    // Taken after the room is open, so that sounds logged earlier do not count towards the one
    // click expected from the tap.
    const int clicksBefore = clicks(g);
    ASSERT_TRUE(g.tap(c.button));
    EXPECT_EQ(g.game->multiplayerMoney, c.stake);
    EXPECT_EQ(clicks(g), clicksBefore + 1);
    // Holds on both paths: right after the tap the balance is unchanged, whether the stake was
    // accepted or refused.
    EXPECT_EQ(g.data().get("coin"), Value(c.coins)) << "the lobby takes the stake, not the room";
    if (c.toLobby) {
      EXPECT_TRUE(g.game->isMultiplayer);
      // The scene change is given time to finish before the current scene is read, whereas the
      // popup is expected after a single frame.
      g.wait(600);
      EXPECT_EQ(g.engine->scenes().currentName(), game::Scenes::SceneContect);
    } else {
      g.frames(1);
      ASSERT_EQ(g.overlay(), game::Scenes::SceneEnough);
      // The cast itself checks nothing; the assertion on the overlay's name comes first and ends
      // the test if another overlay, or none, is up.
      auto* popup = static_cast<game::SceneEnough*>(g.engine->scenes().scene(game::Scenes::SceneEnough));
      EXPECT_EQ(popup->offer().message, "more_coin");
      EXPECT_FALSE(popup->offer().unlock);
      EXPECT_FALSE(g.game->isMultiplayer);
    }
  }
}

TEST(RaceRoom, TheBackButtonLeavesForTheMenuAndTheRoomSetsNoStake) {
  RaceRoomGame g;
  // A stake left over from earlier is planted before the room opens; without it, a 0 afterwards
  // would not show that opening resets it.
  g.game->multiplayerMoney = 500;
  g.openRoom();
  EXPECT_EQ(g.game->multiplayerMoney, 0) << "the room starts without a stake";
  // Set by hand so that the false expected after leaving must come from the way back and not from
  // the initial state.
  g.game->isMultiplayer = true;
  ASSERT_TRUE(g.tap("back"));
  g.wait(100);
  EXPECT_FALSE(g.game->isMultiplayer);
  EXPECT_EQ(g.engine->scenes().currentName(), game::Scenes::SceneWelcome);
}

TEST(RaceRoom, TheNameRule) {
  struct Case {
    std::string text;
    bool valid;
  };
  // Accepted names have 3 to 10 ASCII letters or digits: "007" and "Abc123XYZ0" are the two ends,
  // "ab" and the 11-letter "Abcdefghijk" fall just outside. The other refused texts, apart from
  // the empty and the huge one, have a permitted length in bytes, so it is their characters that
  // fail. The text with a NUL needs its explicit length of 5; built from the bare literal it would
  // stop at "ab" and be refused for being short.
  const std::vector<Case> cases{
      {"Bob", true},
      {"Abc123XYZ0", true},
      {"007", true},
      {"ab", false},
      {"Abcdefghijk", false},
      {"", false},
      {"Bob Smith", false},
      {"bob!", false},
      {"Zo\xC3\xAB", false},           // a letter outside ASCII
      {"Ace\xF0\x9F\x9A\x80", false},  // an emoji
      {std::string("ab\x01"
                   "cd",
                   5),
       false},                            // a control character
      {std::string("ab\0cd", 5), false},  // a NUL inside the text
      {"\xFF\xFE\xFD", false},            // not UTF-8 at all
      {std::string(100000, 'a'), false},
  };
  for (const Case& c : cases) {
    // The message is cut to 20 characters because one case is 100000 long.
    EXPECT_EQ(game::race::isValidPlayerName(c.text), c.valid) << c.text.substr(0, 20);
  }

  // The same texts through the field: the accepted ones are stored, the others leave the stored
  // name in place and put it back on the field.
  RaceRoomGame g;
  g.openRoom();
  g.data().set("name", "Stored");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 20));
    // Restored on every pass, since an accepted case overwrites it: after "Bob" the record holds
    // "Bob", and a later refused entry would have no known name to fall back to.
    g.data().set("name", "Stored");
    g.enterName(c.text);
    const std::string expected = c.valid ? c.text : "Stored";
    EXPECT_EQ(g.data().get("name"), Value(expected));
    EXPECT_EQ(g.nameLabel(), expected);
    // The record, the label and the native field each hold the name, so all three are compared
    // with the same expected text.
    EXPECT_EQ(g.native().text(g.room().nameField().field), expected);
    EXPECT_FALSE(g.native().isVisible(g.room().nameField().field)) << "closed";
    EXPECT_FALSE(g.native().keyboardFocus());
    EXPECT_EQ(g.shown("inputDimmer"), 0);
    if (c.valid) {
      EXPECT_FALSE(g.native().topAlert());
    } else {
      ASSERT_TRUE(g.native().topAlert());
      EXPECT_EQ(g.native().topAlert()->title, "");
      EXPECT_EQ(g.native().topAlert()->message, game::race::kNameRuleAlert);
      EXPECT_EQ(g.native().topAlert()->buttons, std::vector<std::string>{"OK"});
      EXPECT_EQ(g.native().alertCount(), 1u) << "one alert for one entry";
      // Dismissed before the next pass, which again expects exactly one alert for its own entry.
      ASSERT_TRUE(g.native().pressAlertButton("OK"));
    }
  }
}

TEST(RaceRoom, WithoutAStoredNameTheFieldShowsPlayerAndARefusedEntryPutsBackPlayerWithoutStoringIt) {
  RaceRoomGame g;
  // The rest of the test depends on this starting state, so a record that already has a name stops
  // it here.
  ASSERT_TRUE(g.data().get("name").isNil()) << "the shipped record has no name";
  g.openRoom();
  EXPECT_EQ(g.nameLabel(), "player");
  EXPECT_EQ(g.shown("player"), 1);

  ASSERT_TRUE(g.tap("input_name"));
  EXPECT_EQ(g.native().text(g.room().nameField().field), "") << "the field is not filled from the label";
  EXPECT_TRUE(g.native().isVisible(g.room().nameField().field));
  EXPECT_EQ(g.shown("inputDimmer"), 1);
  // One character is below the minimum of three, so submitting it takes the refusal path.
  ASSERT_TRUE(g.native().typeText("x"));
  ASSERT_TRUE(g.native().submitText());
  // The text put back is "Player" with a capital, unlike the "player" shown while no name has been
  // entered.
  EXPECT_EQ(g.nameLabel(), "Player");
  EXPECT_TRUE(g.data().get("name").isNil()) << "the text put back is not a name the player chose";
  ASSERT_TRUE(g.native().pressAlertButton("OK"));

  // The field keeps its last text: opened again and closed untouched, that text is the entry.
  ASSERT_TRUE(g.tap("input_name"));
  EXPECT_EQ(g.native().text(g.room().nameField().field), "Player");
  ASSERT_TRUE(g.native().submitText());
  // "Player" has six letters and passes the rule, so submitting it unchanged stores it, although
  // the earlier refusal did not.
  EXPECT_EQ(g.data().get("name"), Value("Player"));
  EXPECT_FALSE(g.native().topAlert());
}

TEST(RaceRoom, TouchingTheDimmingLayerEndsEditingAndRunsTheRule) {
  RaceRoomGame g;
  g.openRoom();
  ASSERT_TRUE(g.tap("input_name"));
  ASSERT_TRUE(g.native().typeText("Racer9"));
  // Remembered to show, together with the stake staying at 0, that the tap over the stake button
  // never reached it.
  const double coins = g.data().get("coin").asNumber();
  // Over a stake button: the layer takes the touch, and its end does not press what lies below.
  ASSERT_TRUE(g.tap("btn_100"));
  EXPECT_EQ(g.data().get("name"), Value("Racer9"));
  EXPECT_EQ(g.nameLabel(), "Racer9");
  EXPECT_EQ(g.shown("inputDimmer"), 0);
  EXPECT_FALSE(g.native().keyboardFocus());
  EXPECT_EQ(g.game->multiplayerMoney, 0);
  EXPECT_EQ(g.overlay(), "");
  EXPECT_EQ(g.data().get("coin").asNumber(), coins);

  // A touch inside the open field keeps editing; one that begins on the layer above the box and
  // ends on the box closes the field and leaves it closed.
  ASSERT_TRUE(g.tap("input_name"));
  // The handle is copied so that the same field can be checked after each of the two touches
  // below.
  const engine::TextFieldHandle field = g.room().nameField().field;
  const engine::Box b = g.room().nameField().box->contentBounds();
  const double x = (b.left + b.right) / 2, y = (b.top + b.bottom) / 2;
  // Began and Ended are sent with a frame between them, so the game runs once while the finger is
  // down. Both are at the middle of the box, the case that must leave the field open.
  g.engine->touchEvent(engine::TouchPhase::Began, x, y, 1);
  g.frames(1);
  g.engine->touchEvent(engine::TouchPhase::Ended, x, y, 1);
  g.frames(1);
  EXPECT_TRUE(g.native().isVisible(field));
  EXPECT_EQ(g.native().keyboardFocus(), field);
  // Begins 40 above the middle of the box and ends on it. The field must not reopen just because
  // the touch is released over it, so where the touch began decides.
  g.engine->touchEvent(engine::TouchPhase::Began, x, y - 40, 1);
  g.frames(1);
  g.engine->touchEvent(engine::TouchPhase::Ended, x, y, 1);
  g.frames(1);
  EXPECT_FALSE(g.native().isVisible(field));
  EXPECT_EQ(g.shown("inputDimmer"), 0);
  // Closing also submits the field's text, which is still "Racer9", so the stored name stays the
  // same.
  EXPECT_EQ(g.data().get("name"), Value("Racer9"));
}

TEST(RaceRoom, TheNameIsKeptAfterARelaunch) {
  // Declared outside the inner block so that the folder outlives the first game and both games
  // work on the same documents.
  testsupport::TempFolder docs;
  {
    RaceRoomGame g(&docs);
    g.openRoom();
    g.enterName("Kestrel7");
    // The app is suspended and given one frame before the block ends and destroys the first game;
    // the second is created only after that.
    g.engine->systemEvent(engine::SystemEvent::Suspend);
    g.frames(1);
  }
  RaceRoomGame again(&docs);
  // Read before the room is opened, so the name must come from the record loaded at launch and not
  // from anything the room does.
  EXPECT_EQ(again.data().get("name"), Value("Kestrel7"));
  again.openRoom();
  EXPECT_EQ(again.nameLabel(), "Kestrel7");
  EXPECT_EQ(again.shown("Kestrel7"), 1);
}

TEST(RaceRoom, LeavingTheRoomTakesItsNativeFieldAlong) {
  RaceRoomGame g;
  g.openRoom();
  // Copied while the room still exists, because the field has to be looked up after the scene has
  // changed.
  const engine::TextFieldHandle field = g.room().nameField().field;
  // Without this check, the false expected at the end would also pass for a field that was never
  // created.
  ASSERT_TRUE(g.native().exists(field));
  // Exactly the stake, the smallest balance that leads on to the lobby and so leaves the room.
  g.data().set("coin", 100);
  ASSERT_TRUE(g.tap("btn_100"));
  g.wait(600);
  EXPECT_FALSE(g.native().exists(field));
  // The input helper's own table must be empty as well, so that no entry outlives the removed
  // field.
  EXPECT_TRUE(g.game->inputUI->helper().tableMap().entries().empty());
}

}  // namespace
