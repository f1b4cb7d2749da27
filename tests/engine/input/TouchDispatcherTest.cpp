#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.hpp"

using namespace engine;

namespace {

struct Touches : ::testing::Test {
  Engine engine{Config{}};
  Display& display = engine.display();
  Group& scene = display.layer(Layer::Scene);
  std::vector<std::string> seen;

  Handle<Rect> box(Group& parent, const std::string& name, double x, double y, bool consume) {
    auto r = display.newRect(parent, x, y, 100, 100);
    r->setName(name);
    r->addTouchListener([this, name, consume](const TouchEvent& e) {
      seen.push_back(name + ":" + phaseName(e.phase));
      return consume;
    });
    return r;
  }
};

}  // namespace

TEST_F(Touches, TopmostFirstUntilConsumedThenTheAppListener) {
  struct Case {
    bool topConsumes;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {true, {"top:began"}},
      {false, {"top:began", "group:began", "bottom:began", "app:began"}},
  };
  for (const Case& c : cases) {
    scene.removeChildren();
    seen.clear();
    box(scene, "bottom", 50, 50, false);
    auto group = display.newGroup(scene);
    group->addTouchListener([this](const TouchEvent&) {
      seen.push_back("group:began");
      return false;
    });
    box(*group, "top", 60, 60, c.topConsumes);
    box(scene, "elsewhere", 500, 500, true);
    ListenerId app = engine.touch().addAppListener([this](const TouchEvent& e) {
      seen.push_back(std::string("app:") + phaseName(e.phase));
      return false;
    });
    engine.touchEvent(TouchPhase::Began, 55, 55);
    engine.touch().removeAppListener(app);
    EXPECT_EQ(seen, c.expected);
  }
}

TEST_F(Touches, InvisibleAndTransparentObjectsAreNotTouched) {
  auto hidden = box(scene, "hidden", 50, 50, true);
  auto clear = box(scene, "clear", 50, 50, true);
  hidden->isVisible = false;
  clear->alpha = 0;
  engine.touchEvent(TouchPhase::Began, 50, 50);
  EXPECT_TRUE(seen.empty());
  clear->isHitTestable = true;
  engine.touchEvent(TouchPhase::Began, 50, 50);
  EXPECT_EQ(seen, (std::vector<std::string>{"clear:began"}));
}

TEST_F(Touches, FocusKeepsATouchOnItsNodeUntilItEnds) {
  auto button = display.newRect(scene, 50, 50, 100, 100);
  std::vector<std::string> events;
  button->addTouchListener([&](const TouchEvent& e) {
    events.push_back(std::string(phaseName(e.phase)) + "@" + std::to_string(int(e.x)) + " from " +
                     std::to_string(int(e.xStart)));
    if (e.phase == TouchPhase::Began) engine.touch().setFocus(e.target, e.id);
    return true;
  });
  box(scene, "other", 600, 50, true);
  engine.touchEvent(TouchPhase::Began, 50, 50, 7);
  engine.touchEvent(TouchPhase::Moved, 600, 50, 7);  // over "other", still the button's
  engine.touchEvent(TouchPhase::Began, 600, 50, 8);  // a second finger is not focused
  engine.touchEvent(TouchPhase::Ended, 600, 50, 7);
  engine.touchEvent(TouchPhase::Moved, 600, 50, 7);  // focus ended with the touch
  EXPECT_EQ(events, (std::vector<std::string>{"began@50 from 50", "moved@600 from 50", "ended@600 from 50"}));
  EXPECT_EQ(seen, (std::vector<std::string>{"other:began", "other:moved"}));
}

TEST_F(Touches, NodeRemovedInsideItsOwnHandler) {
  auto below = box(scene, "below", 50, 50, true);
  auto doomed = display.newRect(scene, 50, 50, 100, 100);
  int calls = 0, secondListener = 0;
  doomed->addTouchListener([&](const TouchEvent& e) {
    ++calls;
    Node* self = e.target.get();
    self->removeSelf();
    EXPECT_FALSE(e.target.alive());
    self->x = 5;  // still safe to touch until the end of the frame
    return false;
  });
  doomed->addTouchListener([&](const TouchEvent&) {
    ++secondListener;
    return false;
  });
  auto focusHolder = doomed;
  engine.touch().setFocus(focusHolder, 3);
  engine.touchEvent(TouchPhase::Began, 50, 50, 1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(secondListener, 0) << "a gone node's other listeners are not called";
  EXPECT_EQ(seen, (std::vector<std::string>{"below:began"}));
  EXPECT_EQ(display.pendingFrees(), 1u);
  engine.touchEvent(TouchPhase::Moved, 50, 50, 3);  // focus on a gone node falls back to hit testing
  engine.runFrame(16);
  EXPECT_EQ(display.pendingFrees(), 0u);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(seen, (std::vector<std::string>{"below:began", "below:moved"}));
}

TEST_F(Touches, TapNeedsBeganAndEndedOnTheSameNode) {
  auto a = display.newRect(scene, 50, 50, 100, 100);
  auto b = display.newRect(scene, 300, 50, 100, 100);
  int tapsA = 0, tapsB = 0;
  a->addTapListener([&](const TapEvent&) {
    ++tapsA;
    return true;
  });
  b->addTapListener([&](const TapEvent&) {
    ++tapsB;
    return true;
  });
  engine.touchEvent(TouchPhase::Began, 50, 50);
  engine.touchEvent(TouchPhase::Ended, 300, 50);
  engine.touchEvent(TouchPhase::Began, 40, 60);
  engine.touchEvent(TouchPhase::Moved, 70, 60);
  engine.touchEvent(TouchPhase::Ended, 60, 60);
  EXPECT_EQ(tapsA, 1);
  EXPECT_EQ(tapsB, 0);
}

TEST_F(Touches, AlertBlocksEverythingBelowIt) {
  box(scene, "scene", 480, 320, true);
  int pressed = 0;
  engine.native().showAlert("Title", "Message", {"OK", "Later"}, [&](int index) { pressed = index; });
  engine.touchEvent(TouchPhase::Began, 480, 100);
  engine.touchEvent(TouchPhase::Ended, 480, 100);
  EXPECT_TRUE(seen.empty());
  EXPECT_FALSE(engine.native().pressAlertButton(3));
  EXPECT_TRUE(engine.native().pressAlertButton("Later"));
  EXPECT_EQ(pressed, 2);
  EXPECT_FALSE(engine.native().topAlert());
  engine.touchEvent(TouchPhase::Began, 480, 320);
  EXPECT_EQ(seen, (std::vector<std::string>{"scene:began"}));
}
