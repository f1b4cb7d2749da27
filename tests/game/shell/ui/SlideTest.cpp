/*
 * Drives sliders through an engine stepped frame by frame and checks where they come to rest,
 * which callbacks fire and which touches they answer. One fixture builds sliders over ready-made
 * rectangles, the other over lazy button descriptions. Both record callbacks in their own members,
 * so sliders made in the same test share those counters. A slider must be activated before it
 * takes touches, and after a touch or a step frames have to run before its position can be read.
 * Item numbers on the sliders count from 1.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "UiFixture.hpp"
#include "game/shell/ui/Slide.hpp"

using engine::TouchPhase;

namespace {

// Eleven 100 x 80 cards on a vertical slider, two to a view, as the character screen has them.
struct Sliders : uitest::UiFixture {
  game::Slide slide{engine};
  std::vector<int> completedAt;
  int endLeft = 0, endRight = 0;

  game::SlideOptions cards(int count = 11) {
    game::SlideOptions o;
    std::vector<engine::Handle<engine::Node>> items;
    for (int i = 0; i < count; ++i) items.push_back(display.newRect(scene, 0, 0, 100, 80));
    o.objects = items;
    // Spacing is the band height over the items shown: 500 / 2 = 250 units. Item 1 rests at 0.4 *
    // 480 = 192 across and 0.7 * 500 = 350 down, which is also where a drag starts by default.
    o.show = 2;
    o.vertical = true;
    o._x = 0.4;
    o._y = 0.7;
    o._w = 480;
    o._h = 500;
    o.onComplete = [this](game::Slider& s) { completedAt.push_back(s.objIdx); };
    o.onEndLeft = [this] { ++endLeft; };
    o.onEndRight = [this] { ++endRight; };
    return o;
  }
  game::SliderRef make(const std::string& name = "buttons", int count = 11) {
    auto s = slide.initialize(name, cards(count));
    s->activate(true);
    return s;
  }
  /// A drag along y from the current item's centre by dy, in a few moves, then a release.
  void drag(double dy, double x = 192, double y = 350) {
    // With dy -17 the moves go to 345.75, 341.5, 337.25 and 333, and the release is at 333. A
    // negative dy pulls later items into view. The 300 ms afterwards let the snap finish, so
    // callers can read resting positions at once.
    touch(TouchPhase::Began, x, y);
    for (int k = 1; k <= 4; ++k) touch(TouchPhase::Moved, x, y + dy * k / 4);
    touch(TouchPhase::Ended, x, y + dy);
    runFor(300);
  }
  // Takes the 1-based item number the slider reports and turns it into a 0-based vector index.
  double itemY(const game::SliderRef& s, int i) { return s->objects[static_cast<size_t>(i - 1)].object->y; }
};

}  // namespace

TEST_F(Sliders, ItemsRestAPageApart) {
  auto s = make();
  EXPECT_DOUBLE_EQ(s->objects[0].object->x, 192);
  EXPECT_DOUBLE_EQ(itemY(s, 1), 350);
  EXPECT_DOUBLE_EQ(itemY(s, 2), 600);
  EXPECT_DOUBLE_EQ(s->objects[10].markY, 350 + 10 * 250);
  // Options without any items give back an empty reference instead of a slider.
  EXPECT_FALSE(game::Slide(engine).initialize("none", game::SlideOptions{}));
}

TEST_F(Sliders, ReleaseSnapsAtAFifthOfAnItem) {
  // The card is 80 high: a drag of more than 16 units turns the page.
  struct Case {
    double dy;
    int objNum;
    int endLeft;
  };
  // Both -16 and 17 probe the limit of 80 / 5 = 16: exactly 16 is not enough. A drag of 17 the
  // other way has no earlier item to reach, so it stays on item 1 and reports the left end. The
  // long drags are 2.3 and 0.8 spacings and come to rest two items and one item on.
  for (const Case& c : {Case{-15, 1, 0}, Case{-16, 1, 0}, Case{-17, 2, 0}, Case{0, 1, 0}, Case{17, 1, 1},
                        Case{-575, 3, 0}, Case{-200, 2, 0}}) {
    SCOPED_TRACE(testing::Message() << "drag " << c.dy);
    // The records belong to the fixture, not to the slider, so each case has to start them afresh.
    completedAt.clear();
    endLeft = 0;
    auto s = make();
    drag(c.dy);
    EXPECT_EQ(s->objNum, c.objNum);
    EXPECT_EQ(s->objIdx, c.objNum);
    EXPECT_EQ(endLeft, c.endLeft);
    EXPECT_EQ(completedAt, std::vector<int>{c.objNum}) << "every release ends in one completed snap";
    EXPECT_DOUBLE_EQ(itemY(s, c.objNum), 350) << "the current item rests in its place";
    // Gives the name "buttons" free and forgets the position. Without it the next make() would
    // throw for a name still in use.
    s->dest();
  }
}

TEST_F(Sliders, NextAndPrevStepThroughThePages) {
  auto s = make();
  // The two zeros take the sliding time out, so a few frames are enough for three steps.
  s->next(3, 0, 0);
  frames(5);
  EXPECT_EQ(s->objNum, 4);
  EXPECT_DOUBLE_EQ(itemY(s, 4), 350) << "no visible sliding";
  EXPECT_EQ(completedAt, (std::vector<int>{2, 3, 4})) << "every step without snap time ends in its own completion";
  // Asks for far more steps than there are. Eleven items with two in view make 11 - 2 + 1 = 10 the
  // last start, and the end is reported once, not for each step left over.
  s->next(20);
  runFor(2000);
  EXPECT_EQ(s->objNum, 10) << "the last full page starts at item 10";
  EXPECT_EQ(endRight, 1);
  drag(-100, 192, 350);
  EXPECT_EQ(s->objNum, 10);
  EXPECT_EQ(endRight, 2) << "a swipe past the last page snaps back";
  s->prev(2, 0);
  runFor(500);
  EXPECT_EQ(s->objNum, 8);

  auto first = make("first");
  first->prev();
  runFor(300);
  EXPECT_EQ(first->objNum, 1);
  // The counter is shared with the first slider, so this also shows that nothing before reported a
  // left end.
  EXPECT_EQ(endLeft, 1);
  EXPECT_DOUBLE_EQ(itemY(first, 1), 350);
  first->next(0);
  first->next(-2);
  runFor(300);
  EXPECT_EQ(first->objNum, 1) << "no steps asked, none taken";
}

TEST_F(Sliders, RegistryNamesAndRememberedPositions) {
  auto s = make();
  // A name can be held by one living slider at a time.
  EXPECT_THROW(make(), std::invalid_argument);
  try {
    make();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Already existing [slide_buttons] !");
  }
  s->next(4, 0, 0);
  frames(6);
  EXPECT_EQ(s->objIdx, 5);
  // Removing the group frees the name but keeps the remembered index, whereas dest() below drops
  // both.
  s->group->removeSelf();  // the screen went without dest
  auto again = make();
  runFor(1000);
  EXPECT_EQ(again->objIdx, 5) << "starts where the lost one stood";
  again->dest();
  EXPECT_FALSE(slide.find("buttons"));
  auto fresh = make();
  runFor(1000);
  EXPECT_EQ(fresh->objIdx, 1);
  fresh->next(2, 0, 0);
  frames(4);
  // Resets sliders that are still alive too, not just the remembered positions.
  slide.resetAllObjIdx();
  EXPECT_EQ(fresh->objIdx, 1);
}

TEST_F(Sliders, TheModuleSwitchDecidesWhichTouchesDriveASlider) {
  auto s = make();
  slide.isFullscreen(false);
  drag(-100, 700, 350);  // outside the band
  EXPECT_EQ(s->objNum, 1);
  slide.isFullscreen(true);
  drag(-100, 700, 350);
  // The same drag at x 700 did nothing while the switch was off. An inactive slider ignores even a
  // drag inside its band, as the last step shows.
  EXPECT_EQ(s->objNum, 2) << "with the switch on, every touch drives every active slider";
  s->activate(false);
  drag(-100);
  EXPECT_EQ(s->objNum, 2);
}

// The item's own listener returns true for every touch, yet the slider must still see the drag
// that starts on it.
TEST_F(Sliders, ADragThatBeginsOnAConsumingItemStillSlides) {
  auto o = cards();
  auto button = display.newRect(scene, 0, 0, 100, 80);
  button->addTouchListener([](const engine::TouchEvent&) { return true; });  // takes every touch
  (*o.objects)[0] = button;
  auto s = slide.initialize("buttons", o);
  s->activate(true);
  drag(-100);
  EXPECT_EQ(s->objNum, 2);
}

// One item to a view of 100 units puts the spacing at 100, while the first item is 300 high. The
// drag of 250 would cover two and a half spacings, but only one item is turned.
TEST_F(Sliders, AnItemLargerThanTwoPagesLeavesNoStepAndMovesOneItem) {
  auto o = cards(4);
  o.show = 1;
  o._h = 100;
  o._y = 0.5;
  (*o.objects)[0] = display.newRect(scene, 0, 0, 100, 300);
  auto s = slide.initialize("tall", o);
  s->activate(true);
  drag(-250, 192, 50);
  EXPECT_EQ(s->objNum, 2);
}

namespace {

// Ten button descriptions on a horizontal lazy slider, one to a view: only three are built.
struct LazySliders : uitest::UiFixture {
  game::Slide slide{engine, &ui};
  std::vector<int> tapped;

  game::SliderRef make(bool unlock = false) {
    std::vector<game::Slider::LazyEntry> entries;
    for (int i = 1; i <= 10; ++i) {
      game::Slider::LazyEntry e;
      e.button.defaultSrc = game::Picture::frame(kit, "card1");
      // The index is captured by value, so each button reports its own number after the loop has
      // ended.
      e.button.onTap = [this, i](const engine::TapEvent&) { tapped.push_back(i); };
      entries.push_back(e);
    }
    game::SlideOptions o;
    o.lazy = entries;
    o.unlock = unlock;
    o._w = 400;
    o._h = 200;
    auto s = slide.initialize("lazy", o);
    s->activate(true);
    return s;
  }
  // Lists the indices of the items that exist now, in slider order, to show which part of the ten
  // entries is built.
  std::vector<int> window(const game::SliderRef& s) {
    std::vector<int> out;
    for (auto& item : s->objects) out.push_back(item.idx);
    return out;
  }
};

}  // namespace

TEST_F(LazySliders, OnlyAWindowIsBuiltAndTheCurrentItemStaysInItsMiddle) {
  auto s = make();
  EXPECT_TRUE(s->realtime);
  EXPECT_EQ(s->incrementNum, 1);
  EXPECT_EQ(window(s), (std::vector<int>{1, 2, 3}));
  // Five steps from item 1 lead to 6, with one neighbour built on each side. The child count shows
  // that items leaving the window are removed from the group as well.
  s->next(5, 0, 0);
  frames(8);
  EXPECT_EQ(s->objIdx, 6);
  EXPECT_EQ(window(s), (std::vector<int>{5, 6, 7}));
  EXPECT_EQ(s->objNum, s->middleIdx);
  EXPECT_EQ(s->group->numChildren(), 3u);
  EXPECT_DOUBLE_EQ(s->objects[1].object->x, 200) << "the current item rests in its place";
  s->next(10, 0, 0);
  frames(8);
  EXPECT_EQ(s->objIdx, 10);
  // At either end the window stops at the list's edge, so the current item is then its last or
  // first and not its middle.
  EXPECT_EQ(window(s), (std::vector<int>{8, 9, 10}));
  s->prev(9, 0, 0);
  frames(12);
  EXPECT_EQ(s->objIdx, 1);
  EXPECT_EQ(window(s), (std::vector<int>{1, 2, 3}));
}

TEST_F(LazySliders, ButtonsAnswerTapsButNotDrags) {
  auto s = make();
  EXPECT_FALSE(s->objects[0].isAlive) << "locked until a touch begins on the band";
  touch(TouchPhase::Began, 200, 100);
  touch(TouchPhase::Ended, 200, 100);
  EXPECT_EQ(tapped, std::vector<int>{1});
  // The touch unlocks the button, then the first move of 10 units locks it, so the release gives
  // no tap and the slider turns the page.
  touch(TouchPhase::Began, 200, 100);
  touch(TouchPhase::Moved, 190, 100);
  touch(TouchPhase::Moved, 100, 100);
  touch(TouchPhase::Ended, 100, 100);
  runFor(300);
  EXPECT_EQ(tapped, std::vector<int>{1}) << "a drag of more than 3 units locks the button again";
  EXPECT_EQ(s->objIdx, 2);

  s->dest();
  auto open = make(true);
  for (auto& item : open->objects) EXPECT_TRUE(item.isAlive) << "unlock keeps every button listening";
  touch(TouchPhase::Began, 200, 100);
  touch(TouchPhase::Moved, 150, 100);
  EXPECT_TRUE(open->objects[0].isAlive);
  touch(TouchPhase::Ended, 150, 100);
}
