/*
 * Drives progress bars and a progress ring through simulated time and checks their value, their
 * callbacks and how the fill is masked or turned. The value changes when a step starts, while the
 * listener is called when its animation ends, so the tests look at the two separately. The fixture
 * collects the callbacks of all its bars in one list and one counter, which is why a test with two
 * bars compares against earlier counts.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "UiFixture.hpp"
#include "game/shell/ui/ProgressBar.hpp"

using game::Picture;

namespace {

struct Bars : uitest::UiFixture {
  game::ProgressBar progressbar{engine};
  game::ProgressCircle progressCircle{engine};
  std::vector<double> heard;
  int completed = 0;

  game::ProgressRef bar(std::optional<double> total, std::optional<double> start) {
    game::BarParts parts;
    parts.parent = &scene;
    parts.bg = Picture::frame(kit, "bar_bg");
    parts.fg = Picture::frame(kit, "bar");
    parts.mask = "bar_mask.png";
    auto made = progressbar.create(parts, 300, 200, total, start);
    // The callbacks are attached after create(), so nothing that happens during creation is
    // recorded.
    made->listener = [this](game::Progress& p) { heard.push_back(p.tick); };
    made->onComplete = [this](game::Progress&) { ++completed; };
    return made;
  }
  // The fill is the second child, above the background. At rest its mask is shifted left by the
  // empty part of its 200 width.
  engine::Node& fill(const game::ProgressRef& p) { return *p->group()->child(1); }
};

}  // namespace

TEST_F(Bars, AutoCountsDownAndCompletesOnceAtItsFlag) {
  auto revive = bar(5, 5);
  revive->auto_(0, -1, 600);
  EXPECT_EQ(revive->tick, 4) << "the first step is taken at once";
  double completedAt = 0;
  revive->onComplete = [&](game::Progress&) {
    ++completed;
    completedAt = engine.clock().now();
  };
  // The value goes to 4 at 0 ms and to 0 at 2400 ms, but that last step ends at 3000. At 2980 the
  // bar is therefore not complete yet, and 40 ms later it is.
  runFor(2980);
  EXPECT_EQ(completed, 0);
  runFor(40);
  EXPECT_NEAR(completedAt, 3000, kFrameMs) << "five steps of 600 ms";
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(heard, (std::vector<double>{4, 3, 2, 1, 0}));
  EXPECT_NEAR(fill(revive).maskX, -200, 1e-9) << "an empty bar hides the whole fill";
  runFor(3000);
  EXPECT_EQ(completed, 1) << "stepping ends at the flag";
}

TEST_F(Bars, AutoTakesOnlyUsableArguments) {
  auto b = bar(5, 0);
  // All three arguments are unusable: 3 is neither the total nor 0, the step is zero and the time
  // is negative. Each falls back to its default and nothing fails.
  b->auto_(3, 0, -50);
  EXPECT_EQ(b->flag, 100) << "a flag other than total or 0 is ignored";
  EXPECT_EQ(b->delta, 1);
  EXPECT_EQ(b->duration, 1000);
  b->auto_(5, 2, 100, true);
  EXPECT_EQ(b->flag, 5);
  EXPECT_EQ(b->delta, 2);
  EXPECT_EQ(b->duration, 100);
}

TEST_F(Bars, SetClampsAndInterruptingCallsTheListenerOnce) {
  auto b = bar(5, 0);
  b->set(7, 100);
  EXPECT_EQ(b->tick, 5);
  frames(2);
  b->set(2, 200);
  EXPECT_EQ(heard.size(), 1u) << "once for the interrupted animation";
  runFor(220);
  EXPECT_EQ(heard.size(), 2u) << "once when the new one ends";
  // Two of 5 leaves three fifths empty: 200 * 3 / 5 = 120.
  EXPECT_DOUBLE_EQ(fill(b).maskX, -120);
  b->set(9);
  runFor(1000);
  EXPECT_DOUBLE_EQ(fill(b).maskX, 0) << "a full bar shows the whole fill";
}

TEST_F(Bars, PauseLetsTheLastStepCompleteAndDestSilencesEverything) {
  auto b = bar(5, 5);
  b->auto_(0, -1, 600);
  // The value has been 0 since 2400 ms, and the step runs until 3000. Pausing stops new steps but
  // not the one under way.
  runFor(2500);  // in the last step
  b->pause();
  runFor(600);
  EXPECT_EQ(completed, 1);

  auto c = bar(5, 5);
  c->auto_(0, -1, 600);
  runFor(1000);
  c->dest();
  EXPECT_FALSE(c->group().alive());
  const size_t heardBefore = heard.size();
  runFor(3000);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(heard.size(), heardBefore);
  // After dest() the other calls throw, while a second dest() is allowed.
  EXPECT_THROW(c->pause(), std::logic_error);
  try {
    c->set(1);
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Progress is invalid!");
  }
  EXPECT_NO_THROW(c->dest());
}

TEST_F(Bars, PauseResumeAndRestart) {
  auto b = bar(10, 2);
  b->pause();
  b->resume();
  EXPECT_FALSE(b->animating()) << "stepping never started";
  b->auto_(10, 1, 100);
  // From 2 the steps give 3 at once and 4 after 100 ms. The pause at 150 ms lets that step finish,
  // and no further one follows.
  runFor(150);
  b->pause();
  runFor(500);
  const double paused = b->tick;
  EXPECT_EQ(paused, 4);
  b->restart();
  EXPECT_DOUBLE_EQ(fill(b).maskX, -160) << "restart shows the start value at once";
  EXPECT_EQ(b->tick, 3) << "and steps on from it";
  engine.managed().pauseAll();
  runFor(1000);
  EXPECT_EQ(b->tick, 10) << "the bar runs outside the manager";
  EXPECT_EQ(completed, 1);
}

TEST_F(Bars, TotalsStartsAndTheFirstPicture) {
  auto b = bar(4, 2);
  // Two of 4 hides 100, and the first picture adds 8 more, giving -108. That extra shift is gone
  // once an animation has ended.
  EXPECT_DOUBLE_EQ(fill(b).maskX, -108) << "half of 200, 8 further left at first";
  EXPECT_TRUE(b->group()->isVisible);
  for (auto total : {std::optional<double>{}, std::optional<double>{-1}}) {
    auto hidden = bar(total, -3);
    EXPECT_EQ(hidden->total, 100);
    EXPECT_EQ(hidden->tick, 0);
    EXPECT_FALSE(hidden->group()->isVisible);
  }
  EXPECT_EQ(progressbar.create(game::BarParts{}, 0, 0), nullptr);
  EXPECT_TRUE(logHas("no parent"));
}

TEST_F(Bars, ATotalOfZeroIsAlwaysFull) {
  auto b = bar(0, 0);
  EXPECT_TRUE(b->group()->isVisible);
  // A total of 0 has no fraction to compute and counts as full, so only the extra 8 of the first
  // picture remains.
  EXPECT_DOUBLE_EQ(fill(b).maskX, -8);
  b->set(3, 100);
  EXPECT_EQ(b->tick, 0);
  runFor(120);
  EXPECT_DOUBLE_EQ(fill(b).maskX, 0);
  b->auto_(0, -1, 100);
  runFor(120);
  EXPECT_EQ(completed, 1) << "at its flag at once";
}

TEST_F(Bars, TheRingTurnsItsHalves) {
  game::CircleParts parts;
  parts.parent = &scene;
  for (auto* p : {&parts.bg1, &parts.fg1, &parts.bg2, &parts.fg2}) *p = Picture::frame(kit, "card1");
  auto ring = progressCircle.create(parts, 100, 100, 100, 100);
  // Children 1 and 3 are the two foreground halves, each with its background below it.
  auto& fg1 = *ring->group()->child(1);
  auto& fg2 = *ring->group()->child(3);
  EXPECT_TRUE(fg2.isVisible);
  EXPECT_DOUBLE_EQ(fg2.rotation, 0);
  ring->set(75, 100);
  runFor(120);
  // Each percent is 3.6 degrees. At 75 the second half is turned back by 90, and at 25 it is
  // hidden while the first half is turned by 90.
  EXPECT_DOUBLE_EQ(fg2.rotation, -90);
  ring->set(25, 100);
  runFor(120);
  EXPECT_FALSE(fg2.isVisible);
  EXPECT_DOUBLE_EQ(fg1.rotation, -90);
  ring->scale(0.5, 0.5);
  EXPECT_DOUBLE_EQ(fg2.xScale, 0.5);
}
