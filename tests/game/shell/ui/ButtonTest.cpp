/*
 * Drives the buttons with made-up touches sent through the engine and compares what their handlers
 * heard with the expected phase names. The fixture keeps two records, the phases heard by the
 * handlers and the number of touches that got past the buttons to the application-wide listener.
 * Both pile up through a test, so a test that runs several cases has to reset what it checks.
 * Buttons also stay in the scene until their group is removed, and one left behind would compete
 * for the next touch at the same place.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.hpp"

using engine::TouchPhase;
using game::ButtonOptions;
using game::Picture;

namespace {

struct Buttons : uitest::UiFixture {
  std::vector<std::string> calls;
  int appTouches = 0;

  Buttons() {
    // Returning false means it consumes nothing, so it merely counts the touches that no button
    // kept for itself.
    engine.touch().addAppListener([this](const engine::TouchEvent&) {
      ++appTouches;
      return false;
    });
  }

  // A 120 x 48 button centred at (100, 100); its pressed picture is the same frame, 10 % larger.
  ButtonOptions framed() {
    ButtonOptions o;
    o.defaultSrc = Picture::frame(kit, "btn_play");
    o.overSrc = Picture::frame(kit, "btn_play");
    o.isScale = true;
    o.x = 100;
    o.y = 100;
    return o;
  }
  // The three handlers write to the one list, so it shows their order across handlers as well.
  // Several buttons may record into it, but an entry does not say which one it came from.
  ButtonOptions recording(ButtonOptions o) {
    o.onPress = [this](const game::ButtonEvent& e) { calls.push_back(game::phaseName(e.phase)); };
    o.onRelease = [this](const game::ButtonEvent& e) { calls.push_back(game::phaseName(e.phase)); };
    o.onMove = [this](const game::ButtonEvent& e) { calls.push_back(game::phaseName(e.phase)); };
    return o;
  }
};

struct Step {
  TouchPhase phase;
  double x, y;
};
// The framed button spans x 40 to 160 and y 76 to 124, so (110, 105) lies inside it and (300, 300)
// well outside.
const Step kIn{TouchPhase::Moved, 110, 105}, kOut{TouchPhase::Moved, 300, 300};

// `pressedShown` has one entry more than `steps`, since the look is also taken right after the
// press.
struct PhaseCase {
  const char* name;
  bool inClick, outClick, trap;
  std::vector<Step> steps;  // after the press at (100, 100)
  std::vector<std::string> calls;
  std::vector<bool> pressedShown;  // after the press and after each step
};

// By default a button shows its idle picture while the finger is outside, and releases only if the
// touch ends inside. With `inClick`, leaving the button releases at once and the rest of the touch
// does nothing, even when the finger returns. With `outClick`, the pressed look stays and the
// release comes wherever the finger lifts. With both set, `outClick` wins: leaving gives a plain
// move. A cancelled touch adds no call here, because none of the three recording handlers hears
// it.
const std::vector<PhaseCase> kPhaseCases = {
    {"inside to inside", false, false, false, {{TouchPhase::Ended, 100, 100}}, {"press", "release"}, {true, false}},
    {"ends outside",
     false,
     false,
     false,
     {kOut, {TouchPhase::Ended, 300, 300}},
     {"press", "move"},
     {true, false, false}},
    {"out and back",
     false,
     false,
     false,
     {kOut, kIn, {TouchPhase::Ended, 110, 105}},
     {"press", "move", "move", "release"},
     {true, false, true, false}},
    {"cancelled inside", false, false, false, {{TouchPhase::Cancelled, 100, 100}}, {"press"}, {true, false}},
    {"trap lets it pass", false, false, true, {{TouchPhase::Ended, 100, 100}}, {"press", "release"}, {true, false}},
    {"inClick releases on leaving",
     true,
     false,
     false,
     {kOut, kIn, {TouchPhase::Ended, 110, 105}},
     {"press", "release"},
     {true, false, false, false}},
    {"outClick releases anywhere",
     false,
     true,
     false,
     {kOut, {TouchPhase::Ended, 300, 300}},
     {"press", "move", "release"},
     {true, true, false}},
    {"inClick never fires with outClick",
     true,
     true,
     false,
     {kOut, {TouchPhase::Ended, 300, 300}},
     {"press", "move", "release"},
     {true, true, false}},
};

}  // namespace

TEST_F(Buttons, PhasesFollowTheTouchFromPressToRelease) {
  for (const auto& c : kPhaseCases) {
    SCOPED_TRACE(c.name);
    // The records belong to the test, not to the case, so they start afresh for each row of the
    // table.
    calls.clear();
    appTouches = 0;
    auto o = recording(framed());
    o.inClick = c.inClick;
    o.outClick = c.outClick;
    o.trap = c.trap;
    auto button = ui.newButton(o);
    std::vector<bool> shown;
    touch(TouchPhase::Began, 100, 100);
    shown.push_back(button->overPicture->isVisible);
    EXPECT_TRUE(button->isFocus);
    for (auto& s : c.steps) {
      touch(s.phase, s.x, s.y);
      shown.push_back(button->overPicture->isVisible);
      // Exactly one of the two pictures is visible after every step.
      EXPECT_NE(button->defaultPicture->isVisible, button->overPicture->isVisible);
    }
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(shown, c.pressedShown);
    // However the touch went, the press must be over; a button still in focus would ignore the
    // next finger.
    EXPECT_FALSE(button->isFocus);
    // A button made with `trap` lets every event of its touch on to the application-wide listener.
    EXPECT_EQ(appTouches, c.trap ? static_cast<int>(c.steps.size()) + 1 : 0);
    // Makes room for the next case, whose button stands at the same place.
    button->group->removeSelf();
  }
}

TEST_F(Buttons, OnEventTakesPressAndReleaseAndOnMoveEveryMove) {
  std::vector<std::string> events, moves, presses;
  auto o = framed();
  o.onEvent = [&](const game::ButtonEvent& e) { events.push_back(game::phaseName(e.phase)); };
  o.onPress = [&](const game::ButtonEvent& e) { presses.push_back(game::phaseName(e.phase)); };
  o.onMove = [&](const game::ButtonEvent& e) { moves.push_back(game::phaseName(e.phase)); };
  auto button = ui.newButton(o);
  touch(TouchPhase::Began, 100, 100);
  touch(TouchPhase::Moved, 105, 100);
  touch(TouchPhase::Moved, 110, 100);
  touch(TouchPhase::Ended, 110, 100);
  EXPECT_EQ(events, (std::vector<std::string>{"press", "release"}));
  EXPECT_EQ(moves, (std::vector<std::string>{"move", "move"}));
  // With both handlers set, the press goes to onEvent alone. Moves take the other way: they reach
  // onMove and not onEvent.
  EXPECT_TRUE(presses.empty());
}

// What a press started (the gun) must stop when the touch is taken away, yet nothing is released:
// onEvent hears "cancel", the button looks idle and follows nothing, no tap comes.
TEST_F(Buttons, ACancelledTouchEndsThePressWithoutARelease) {
  std::vector<std::string> events;
  int taps = 0;
  auto o = framed();
  o.onEvent = [&](const game::ButtonEvent& e) { events.push_back(game::phaseName(e.phase)); };
  o.onTap = [&](const engine::TapEvent&) { ++taps; };
  auto button = ui.newButton(o);

  touch(TouchPhase::Began, 100, 100);
  touch(TouchPhase::Cancelled, 100, 100);
  EXPECT_EQ(events, (std::vector<std::string>{"press", "cancel"}));
  EXPECT_EQ(taps, 0);
  EXPECT_FALSE(button->isFocus);
  EXPECT_TRUE(button->defaultPicture->isVisible);
  EXPECT_FALSE(button->overPicture->isVisible);

  // A followed touch that went without its end reaching the button: the next touch on it first
  // ends the old press the same way.
  events.clear();
  touch(TouchPhase::Began, 100, 100, 1);
  // Takes the focus from touch 1 without sending an event, so the button still has its press open
  // when touch 2 lands.
  engine.touch().clearFocus(1);
  touch(TouchPhase::Began, 100, 100, 2);
  touch(TouchPhase::Ended, 100, 100, 2);
  EXPECT_EQ(events, (std::vector<std::string>{"press", "cancel", "press", "release"}));
}

// The shoot button is held by one finger while the other steers over it: only the holding
// finger's lift ends the press.
TEST_F(Buttons, APressedButtonFollowsOnlyItsOwnTouch) {
  // Run in both modes, because with `outClick` a release needs no position check, and a lift by
  // the wrong finger could otherwise pass as one.
  for (bool outClick : {false, true}) {
    SCOPED_TRACE(outClick ? "outClick" : "plain");
    calls.clear();
    auto o = recording(framed());
    o.outClick = outClick;
    o.trap = true;  // as the shoot button, whose touches reach the steering beneath
    auto button = ui.newButton(o);
    touch(TouchPhase::Began, 100, 100, 1);
    touch(TouchPhase::Began, 400, 400, 2);  // a second finger elsewhere, sliding over the button
    touch(TouchPhase::Moved, 105, 100, 2);
    touch(TouchPhase::Ended, 105, 100, 2);
    // The third finger begins and ends inside the button, yet neither starts a second press nor
    // ends the first.
    touch(TouchPhase::Began, 95, 100, 3);  // a third landing on the held button
    touch(TouchPhase::Ended, 95, 100, 3);
    EXPECT_EQ(calls, (std::vector<std::string>{"press"}));
    EXPECT_TRUE(button->isFocus);
    EXPECT_TRUE(button->overPicture->isVisible);
    touch(TouchPhase::Ended, 100, 100, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"press", "release"}));
    EXPECT_FALSE(button->isFocus);
    // Free again: the next touch presses it.
    touch(TouchPhase::Began, 100, 100, 2);
    touch(TouchPhase::Ended, 100, 100, 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"press", "release", "press", "release"}));
    button->group->removeSelf();
  }
}

TEST_F(Buttons, WithoutHandlersItIsInertButConsumesTouchesAndTaps) {
  int below = 0, belowTaps = 0;
  auto under = display.newRect(scene, 100, 100, 300, 300);
  // `++below > 0` counts the touch and is true each time, so the rectangle also consumes what
  // reaches it.
  under->addTouchListener([&](const engine::TouchEvent&) { return ++below > 0; });
  under->addTapListener([&](const engine::TapEvent&) { return ++belowTaps > 0; });
  auto inert = ui.newButton(framed());
  EXPECT_FALSE(inert->isActive);
  touch(TouchPhase::Began, 100, 100);
  EXPECT_FALSE(inert->overPicture->isVisible) << "an inert button keeps its look";
  touch(TouchPhase::Ended, 100, 100);
  EXPECT_EQ(below, 0);
  EXPECT_EQ(belowTaps, 0);
  EXPECT_EQ(appTouches, 0);

  auto o = framed();
  o.trap = true;
  // The inert button goes first, or it would go on consuming the touches meant for this one.
  inert->group->removeSelf();
  auto passing = ui.newButton(o);
  touch(TouchPhase::Began, 100, 100);
  touch(TouchPhase::Ended, 100, 100);
  // With `trap` the begin and the end both reach the rectangle, hence 2, and the tap they make
  // reaches it as well.
  EXPECT_EQ(below, 2);
  EXPECT_EQ(belowTaps, 1);
}

TEST_F(Buttons, OnlyOnTapStillShowsThePressAndGetsTheTap) {
  int taps = 0;
  auto o = framed();
  // A tap handler alone is enough to make the button active, so it shows the press although no
  // phase handler is set.
  o.onTap = [&](const engine::TapEvent&) { ++taps; };
  auto button = ui.newButton(o);
  EXPECT_TRUE(button->isActive);
  touch(TouchPhase::Began, 100, 100);
  EXPECT_TRUE(button->overPicture->isVisible);
  EXPECT_FALSE(button->defaultPicture->isVisible);
  touch(TouchPhase::Ended, 100, 100);
  EXPECT_EQ(taps, 1);
  EXPECT_TRUE(button->defaultPicture->isVisible);
}

TEST_F(Buttons, LockAndUnlock) {
  auto button = ui.newButton(recording(framed()));
  touch(TouchPhase::Began, 100, 100);
  // Locking in the middle of a press drops the touch's focus and restores the idle look, but calls
  // no release handler.
  ui.removeButtonEventListener(*button);
  EXPECT_TRUE(button->defaultPicture->isVisible) << "a locked button shows its default picture";
  EXPECT_FALSE(button->overPicture->isVisible);
  EXPECT_FALSE(button->isFocus);
  EXPECT_FALSE(engine.touch().focus(1).alive());
  touch(TouchPhase::Ended, 100, 100);
  touch(TouchPhase::Began, 100, 100);
  touch(TouchPhase::Ended, 100, 100);
  EXPECT_EQ(calls, (std::vector<std::string>{"press"})) << "locked: nothing after the lock";
  // The first begin was consumed before the lock. Its end and the begin and end of the next touch
  // pass through, which makes 3.
  EXPECT_EQ(appTouches, 3) << "a locked button no longer consumes";

  ui.addButtonEventListener(*button);
  ui.addButtonEventListener(*button);  // a second unlock attaches nothing more
  touch(TouchPhase::Began, 100, 100);
  touch(TouchPhase::Ended, 100, 100);
  // The first press dates from before the lock. A listener attached twice would have doubled the
  // last two entries.
  EXPECT_EQ(calls, (std::vector<std::string>{"press", "press", "release"}));

  auto o = framed();
  o.noclick = true;
  auto plate = ui.newImage(o);
  ui.addButtonEventListener(*plate);
  EXPECT_FALSE(plate->listening()) << "a picture made with noclick never listens";
}

TEST_F(Buttons, PicturesLabelsAndOptions) {
  auto o = framed();
  o.overAlpha = 0.5;
  o.overScale = 2;
  o.text = "Play";
  o.size = 24;
  o.emboss = true;
  o.rotation = 15;
  o.offset = {3, 4};
  o.textColor = {1, 0, 0, 1};
  o.id = "play";
  auto button = ui.newButton(o);
  auto& g = *button->group;
  EXPECT_EQ(g.child(0), button->defaultPicture.get());
  EXPECT_EQ(g.child(1), button->overPicture.get());
  // The 10 % growth of `isScale` multiplies with `overScale`: 1.1 times 2 is 2.2.
  EXPECT_DOUBLE_EQ(button->overPicture->xScale, 2.2);
  EXPECT_DOUBLE_EQ(button->overPicture->alpha, 0.5);
  EXPECT_EQ(button->id.asText(), "play");

  // The button already has a label from its options. Each setText replaces the label with its
  // highlight and shadow, so the group stays at five children.
  button->setText("Go");
  button->setText("Again");
  ASSERT_EQ(g.numChildren(), 5u) << "two pictures, one highlight, one shadow, one label";
  EXPECT_EQ(g.child(2), button->highlight.get());
  EXPECT_EQ(g.child(3), button->shadow.get());
  // The children follow this order, with the label last, so that it is drawn over its highlight
  // and shadow.
  EXPECT_EQ(g.child(4), button->text.get());
  EXPECT_EQ(button->text->text(), "Again");
  EXPECT_DOUBLE_EQ(button->text->fontSize(), 24);
  EXPECT_DOUBLE_EQ(button->text->rotation, 15);
  EXPECT_DOUBLE_EQ(button->highlight->rotation, 0);
  // The offset is {3, 4}: the highlight's x lies 1.5 beyond the 3, and the shadow's y is 1 short
  // of the 4. Of these texts the label alone takes the rotation.
  EXPECT_DOUBLE_EQ(button->highlight->x, 4.5);
  EXPECT_DOUBLE_EQ(button->shadow->y, 3);
  EXPECT_NEAR(button->shadow->color.a, 20.0 / 255, 1e-12);
  EXPECT_NEAR(button->highlight->color.a, 140.0 / 255, 1e-12);

  game::Ui dense(engine, game::UiSettings{true});
  auto sharp = dense.newButton(o);
  // On a dense screen the text is made at twice the size and scaled by half, so 48 times 0.5 still
  // shows as 24.
  EXPECT_DOUBLE_EQ(sharp->text->fontSize(), 48);
  EXPECT_DOUBLE_EQ(sharp->text->xScale, 0.5);

  ButtonOptions plain;
  plain.text = "x";
  // Without a size in the options the label gets 20.
  EXPECT_DOUBLE_EQ(ui.newButton(plain)->text->fontSize(), 20);

  ButtonOptions sized;
  sized.defaultSrc = Picture::file("panel.png");
  sized.defaultW = 50;
  sized.defaultH = 10;
  auto fromFile = ui.newButton(sized);
  EXPECT_DOUBLE_EQ(handleCast<engine::Image>(fromFile->defaultPicture)->width, 50);
  // No pressed picture was given, so the handle is dead, and code that swaps pictures has to allow
  // for that.
  EXPECT_FALSE(fromFile->overPicture.alive());
}

TEST_F(Buttons, AHandlerMayRemoveItsOwnButton) {
  game::ButtonRef button;
  auto o = framed();
  // The group goes away while the button is still delivering this press. The outer `button` handle
  // keeps the button object readable afterwards, which the last two checks rely on.
  o.onPress = [&](const game::ButtonEvent& e) { e.button->group->removeSelf(); };
  button = ui.newButton(o);
  touch(TouchPhase::Began, 100, 100);
  touch(TouchPhase::Ended, 100, 100);
  frames(1);
  EXPECT_FALSE(button->group.alive());
  EXPECT_FALSE(button->isFocus);
}

TEST_F(Buttons, TwoFingersHoldTwoButtons) {
  auto left = ui.newButton(recording(framed()));
  auto o = recording(framed());
  o.x = 400;
  auto right = ui.newButton(o);
  touch(TouchPhase::Began, 100, 100, 1);
  touch(TouchPhase::Began, 400, 100, 2);
  EXPECT_TRUE(left->isFocus);
  EXPECT_TRUE(right->isFocus);
  // The fingers lift in the opposite order to the presses. Each end must reach the button that its
  // own touch holds, or one of the releases would be missing.
  touch(TouchPhase::Ended, 400, 100, 2);
  touch(TouchPhase::Ended, 100, 100, 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"press", "press", "release", "release"}));
}
