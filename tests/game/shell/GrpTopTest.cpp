// The top bar on the real sheets: its layout, the back button's handler and the coin count.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.hpp"
#include "game/shell/GrpTop.hpp"
#include "game/shell/Localization.hpp"
#include "game/shell/Registry.hpp"
#include "game/shell/ui/Ui.hpp"
#include "tests/game/shell/StashlingHarness.hpp"
#include "tests/support/TempFolder.hpp"

namespace {

using game::GrpTop;

// A built and visible top bar with 500 coins and 4 silver. The member order matters: config()
// reads docs while engine is being constructed, and the registry refers to the engine and to a
// record owned by stashling, so it is declared after both and destroyed first.
struct TopFixture {
  TopFixture() : engine(config()), registry(engine) {
    engine.log().setEcho(false);
    std::string error;
    EXPECT_TRUE(engine.startServices(&error)) << error;
    engine::Display& display = engine.display();
    // The sheets, ui, language and game record are all put in the registry before build(), which
    // makes the bar from them.
    registry.ui_Image = display.sheet("Player/ui_image.png");
    registry.other_image = display.sheet("Player/other.png");
    registry.ui.make(engine);
    registry.language.make(engine).set("English");
    registry.game = &stashling->create("Game").record;
    data().set("coin", 500);
    data().set("silver", 4);
    top = &registry.grpTop.make(registry);
    top->build();
    top->view();
  }
  engine::Config config() {
    engine::Config c;
    c.headless = true;
    c.docsDir = docs.path();
    c.resourcesDir = VELMIDASH_RESOURCES;
    return c;
  }
  engine::Value& data() { return registry.game->fields().at("data"); }
  // Children by build order: 0 the bar, 1 the coin background, 2 the back button, 3 its label, 4
  // the coin count, 5 the silver count. A change of that order in build() breaks these tests.
  engine::Node& part(size_t i) { return *top->grp()->child(i); }
  // The cast is unchecked, so it is valid only for the text children 3, 4 and 5.
  const std::string& text(size_t i) { return static_cast<engine::Text&>(part(i)).text(); }
  const std::string& coinText() { return text(4); }
  void frame() { engine.runFrame(1000.0 / 60.0); }
  /// The coin numbers shown frame by frame until the count ends.
  std::vector<std::string> countFrames() {
    std::vector<std::string> shown;
    // A count takes at most 30 steps, one a frame, so the limit of 100 only stops a count that
    // never ends from hanging the test.
    for (int i = 0; i < 100 && top->counting(); ++i) {
      frame();
      shown.push_back(coinText());
    }
    return shown;
  }

  testsupport::TempFolder docs;
  testsupport::StashlingHarness records;
  std::unique_ptr<game::Stashling> stashling = records.make();
  engine::Engine engine;
  game::Registry registry;
  GrpTop* top = nullptr;
};

TEST(GrpTop, LayoutFollowsTheBarAndTheCoinBackground) {
  TopFixture f;
  engine::Box bar = f.part(0).contentBounds();
  EXPECT_DOUBLE_EQ(bar.top, 0);
  EXPECT_DOUBLE_EQ((bar.left + bar.right) / 2, 480);
  const double h = bar.bottom - bar.top;
  EXPECT_EQ(f.part(1).x, 960 - 166);
  EXPECT_EQ(f.part(1).y, 40);
  EXPECT_EQ(f.part(2).x, 80);  // the back button
  EXPECT_EQ(f.part(2).y, h * 0.5 - 15);
  EXPECT_EQ(f.text(3), "Back");
  EXPECT_EQ(f.part(3).x, 80);
  EXPECT_EQ(f.coinText(), "500");
  // The right edge stays at 849 whatever the number of digits.
  EXPECT_DOUBLE_EQ(f.part(4).contentBounds().right, 960 - 166 + 55) << "the count grows to the left";
  EXPECT_EQ(f.part(4).y, h * 0.5 - 20);
  EXPECT_EQ(f.text(5), "4");
  EXPECT_EQ(f.part(5).x, 960 - 166 + 120);
  EXPECT_EQ(f.engine.display().layerOf(*f.top->grp()), engine::Layer::Topbar);
}

TEST(GrpTop, CountStepsAddUpToTheDifference) {
  struct Case {
    double d;
    int steps;
    double step, remainder;
  };
  // In each row steps * step + remainder gives d. Below 30 the count goes by ones; from 30 on it
  // takes 30 steps, with the division cut toward zero: 95 is 30 * 3 + 5, and -95 mirrors it. A
  // difference of 0 has no steps, though its step is still 1.
  const Case cases[] = {{7, 7, 1, 0},     {95, 30, 3, 5},    {-95, 30, -3, -5}, {30, 30, 1, 0},
                        {1, 1, 1, 0},     {29, 29, 1, 0},    {31, 30, 1, 1},    {-1, 1, -1, 0},
                        {-29, 29, -1, 0}, {-31, 30, -1, -1}, {0, 0, 1, 0},      {2999, 30, 99, 29}};
  for (const Case& c : cases) {
    game::CountSteps s = game::countSteps(c.d);
    EXPECT_EQ(s.steps, c.steps) << c.d;
    EXPECT_EQ(s.step, c.step) << c.d;
    EXPECT_EQ(s.remainder, c.remainder) << c.d;
  }
}

TEST(GrpTop, SetTextCountsUpAndDownAndShowsSilverAtOnce) {
  TopFixture f;
  f.data().set("coin", 507);
  f.data().set("silver", 9);
  f.top->setText();
  EXPECT_EQ(f.text(5), "9");
  EXPECT_EQ(f.countFrames(), (std::vector<std::string>{"501", "502", "503", "504", "505", "506", "507"}));

  f.data().set("coin", 412);  // 95 down: 30 steps of 3, then the last 5
  f.top->setText();
  std::vector<std::string> down = f.countFrames();
  ASSERT_EQ(down.size(), 30u);
  EXPECT_EQ(down.front(), "504");
  // Index 28 is the 29th frame: 507 - 29 * 3 = 420. The 30th takes off 3 and the remaining 5
  // together, giving 412.
  EXPECT_EQ(down[28], "420");
  EXPECT_EQ(down.back(), "412") << "the last step adds the remainder";

  f.data().set("silver", 2);
  f.top->setText();  // the same coins: no count
  EXPECT_FALSE(f.top->counting());
  EXPECT_EQ(f.text(5), "2");
}

TEST(GrpTop, ASecondCountStartsFromTheNumberShown) {
  TopFixture f;
  f.data().set("coin", 800);
  f.top->setText();
  for (int i = 0; i < 5; ++i) f.frame();
  // 300 coins in 30 steps make 10 a frame, so five frames bring 500 to 550.
  EXPECT_EQ(f.coinText(), "550");
  f.data().set("coin", 560);
  f.top->setText();
  // From the 550 on screen to 560 is ten steps of 1. Starting from the old target of 800 would
  // count down instead, and a first count still running would add its tens.
  EXPECT_EQ(f.countFrames(),
            (std::vector<std::string>{"551", "552", "553", "554", "555", "556", "557", "558", "559", "560"}));
}

TEST(GrpTop, TheCountBelongsToTheManagedTimers) {
  TopFixture f;
  f.data().set("coin", 520);
  f.top->setText();
  f.frame();
  f.frame();
  f.engine.managed().pauseAll();
  for (int i = 0; i < 10; ++i) f.frame();
  // 20 coins go up by ones, so the two frames before the pause reached 502.
  EXPECT_EQ(f.coinText(), "502") << "paused with the manager";
  f.engine.managed().resumeAll();
  f.frame();
  EXPECT_EQ(f.coinText(), "503");
  f.engine.managed().cancelAll();
  for (int i = 0; i < 10; ++i) f.frame();
  EXPECT_EQ(f.coinText(), "503") << "stopped where it was";
  // The record still says 520, so setText() picks up from the 503 shown and counts the 17 left.
  f.top->setText();
  std::vector<std::string> rest = f.countFrames();
  EXPECT_EQ(rest.size(), 17u);
  EXPECT_EQ(rest.back(), "520");
}

TEST(GrpTop, BackRunsItsHandlerWhenTheFingerGoesDown) {
  TopFixture f;
  int pressed = 0;
  f.top->back([&] { ++pressed; });
  const engine::Box button = f.part(2).contentBounds();
  const double x = (button.left + button.right) / 2, y = (button.top + button.bottom) / 2;
  f.engine.touchEvent(engine::TouchPhase::Began, x, y);
  // Checked between the two touches: the handler runs on Began, and Ended must not run it again.
  EXPECT_EQ(pressed, 1);
  f.engine.touchEvent(engine::TouchPhase::Ended, x, y);
  EXPECT_EQ(pressed, 1);

  f.top->backView();
  EXPECT_FALSE(f.part(2).visibleOnStage());
  EXPECT_FALSE(f.part(3).visibleOnStage());
  EXPECT_TRUE(f.part(4).visibleOnStage()) << "the counts stay";
  f.top->hide();
  EXPECT_FALSE(f.part(0).visibleOnStage());
  // view() also brings back the button and label that backView() hid, so a screen without them has
  // to call backView() after view().
  f.top->view();
  EXPECT_TRUE(f.part(2).visibleOnStage());
  EXPECT_TRUE(f.part(3).visibleOnStage());
}

TEST(GrpTop, BuildingAfreshReplacesTheBar) {
  TopFixture f;
  // The handle turns false once its group is destroyed, so it can be tested after the rebuild,
  // where a plain pointer would dangle.
  engine::Handle<engine::Group> first = f.top->grp();
  f.data().set("coin", 42);
  f.registry.language->set("Chinese");
  f.top->build();
  EXPECT_FALSE(first) << "the old bar went";
  // No frame has run since the change from 500, so build() shows the record's coins at once,
  // without counting.
  EXPECT_EQ(f.coinText(), "42");
  EXPECT_EQ(f.text(3), f.registry.language->text("back"));
  // A rebuild that only added a new bar would leave two children here.
  EXPECT_EQ(f.engine.display().layer(engine::Layer::Topbar).numChildren(), 1u);
}

}  // namespace
