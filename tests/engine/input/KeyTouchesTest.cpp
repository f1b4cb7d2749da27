// Keys bound to a touch held on an object.
#include <gtest/gtest.h>

#include "engine/Engine.hpp"

namespace {

struct Fixture {
  Fixture() : engine(config()) {
    engine.log().setEcho(false);
    auto& stage = engine.display().layer(engine::Layer::Scene);
    under = engine.display().newRect(stage, 100, 100, 200, 200);
    button = engine.display().newRect(stage, 100, 100, 50, 50);
    under->addTouchListener([this](const engine::TouchEvent& e) {
      underPhases.push_back(e.phase);
      return false;
    });
    button->addTouchListener([this](const engine::TouchEvent& e) {
      phases.push_back(e.phase);
      ids.push_back(e.id);
      return false;  // lets the touch pass on, as a trap button does
    });
  }
  static engine::Config config() {
    engine::Config c;
    c.headless = true;
    return c;
  }
  engine::Engine engine;
  engine::Handle<engine::Rect> under, button;
  std::vector<engine::TouchPhase> phases, underPhases;
  std::vector<int> ids;
};

}  // namespace

TEST(KeyTouches, ABoundKeyHoldsATouchOnItsObjectAlone) {
  Fixture f;
  bool heard = false;
  f.engine.device().addKeyListener([&](const engine::KeyEvent&) { return heard = true; });
  f.engine.keyTouches().bind("space", f.button);
  // The mouse is down elsewhere meanwhile: the key's touch has its own id.
  f.engine.touchEvent(engine::TouchPhase::Began, 150, 150, 1);
  EXPECT_TRUE(f.engine.keyEvent({"space", engine::KeyPhase::Down}));
  EXPECT_TRUE(f.engine.keyEvent({"space", engine::KeyPhase::Down}));  // held: no second press
  EXPECT_TRUE(f.engine.keyTouches().held("space"));
  EXPECT_TRUE(f.engine.keyEvent({"space", engine::KeyPhase::Up}));
  EXPECT_EQ(f.phases, (std::vector{engine::TouchPhase::Began, engine::TouchPhase::Ended}));
  EXPECT_GE(f.ids.front(), engine::KeyTouches::kFirstTouchId);
  // What lies beneath saw only the mouse's touch.
  EXPECT_EQ(f.underPhases, std::vector{engine::TouchPhase::Began});
  EXPECT_FALSE(heard);
  // Other keys still reach the key listeners.
  f.engine.keyEvent({"back", engine::KeyPhase::Down});
  EXPECT_TRUE(heard);
}

TEST(KeyTouches, HiddenGoneOrUnboundObjectsAreNotTouched) {
  Fixture f;
  f.engine.keyTouches().bind("space", f.button);
  f.button->isVisible = false;
  f.engine.keyEvent({"space", engine::KeyPhase::Down});
  f.engine.keyEvent({"space", engine::KeyPhase::Up});
  EXPECT_TRUE(f.phases.empty());
  f.button->isVisible = true;
  f.engine.keyEvent({"space", engine::KeyPhase::Down});
  f.engine.keyTouches().unbind("space");  // releasing a held key ends its touch
  EXPECT_EQ(f.phases.size(), 2u);
  EXPECT_FALSE(f.engine.keyEvent({"space", engine::KeyPhase::Down}));
  f.engine.keyTouches().bind("space", f.button);
  f.button->removeSelf();
  f.engine.keyEvent({"space", engine::KeyPhase::Down});
  EXPECT_EQ(f.phases.size(), 2u);
}
