/*
 * Drives the scene manager of a real Engine one frame at a time and checks which hooks run, in
 * what order, and what stays alive afterwards. A test requests a change, runs frames so that it
 * takes effect, then compares. Probe scenes append their hooks to the journal owned by the
 * fixture, and take() empties it, so a comparison covers only what happened since the previous
 * take(). Log lines are collected the same way, to show which requests were refused. The later
 * tests bring their own scene types for destruction, picture loading and timer cancelling.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.hpp"

using namespace engine;

namespace {

// Records every hook as "Name.hook" (with the parameter or overlay name where one comes).
class Probe : public Scene {
 public:
  // Holds the journal by reference, so probes of different scenes write into one list and their
  // relative order can be compared.
  explicit Probe(std::vector<std::string>& journal) : journal_(journal) {}
  void onCreate(Group& view, const Value& params) override {
    // A text "goto" parameter becomes part of the entry: "x" gives "B.create:x", while absent
    // parameters give plain "B.create". That shows whether parameters reached the creation.
    note("create" + (params.get("goto").isText() ? ":" + params.get("goto").asText() : ""));
    engine().display().newRect(view, 10, 10, 20, 20);
    // Repeats every 10 ms, since a count of 0 sets no limit. Passing owner() ties the timer to
    // this scene's view, which the purge test relies on to see ticks stop.
    engine().managed().timer(
        10, [this](TimerHandle, int) { ++ticks; }, 0, {}, owner());
  }
  void onEnter() override { note("enter"); }
  void onExit() override { note("exit"); }
  void onDestroy() override { note("destroy"); }
  void onOverlayShown(const std::string& o) override { note("overlayShown:" + o); }
  void onOverlayHidden(const std::string& o) override { note("overlayHidden:" + o); }
  int ticks = 0;

 private:
  void note(const std::string& what) { journal_.push_back(name() + "." + what); }
  std::vector<std::string>& journal_;
};

struct Scenes : ::testing::Test {
  // Must stay declared before the scenes reference, which is initialised from it.
  Engine engine{Config{}};
  SceneManager& scenes = engine.scenes();
  std::vector<std::string> journal;
  std::vector<std::string> logged;
  Scenes() {
    engine.log().setEcho(false);
    engine.log().addSink([this](std::string_view line) { logged.emplace_back(line); });
    // The factories run only when a scene is built, so a registered name costs nothing until a
    // test asks for it.
    for (const char* name : {"A", "B", "Pause", "Option"})
      scenes.registerScene(name, [this] { return std::make_unique<Probe>(journal); });
  }
  // One frame is 1000/60, about 16.7 ms, so 30 frames make 500 ms of engine time.
  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine.runFrame(1000.0 / 60);
  }
  std::vector<std::string> take() {
    auto out = journal;
    journal.clear();
    return out;
  }
};

}  // namespace

// The old overlay is exited, destroyed and reported hidden before the new one is created, so the
// scene below never has two at once.
TEST_F(Scenes, OverlayReplacingAnotherRunsEachHookOnceInOrder) {
  scenes.gotoScene("A");
  frames();
  take();
  scenes.showOverlay("Pause", {true, {}});
  frames();
  scenes.showOverlay("Option", {true, {}});
  // The extra frames would reveal a hook that runs again on a later frame.
  frames(3);
  EXPECT_EQ(take(), (std::vector<std::string>{"Pause.create", "Pause.enter", "A.overlayShown:Pause", "Pause.exit",
                                              "Pause.destroy", "A.overlayHidden:Pause", "Option.create", "Option.enter",
                                              "A.overlayShown:Option"}));
  EXPECT_EQ(scenes.overlayName(), "Option");
  EXPECT_EQ(engine.display().layer(Layer::Overlay).numChildren(), 1u) << "only one overlay on screen";
  scenes.hideOverlay();
  scenes.hideOverlay();  // nothing left to hide
  frames();
  EXPECT_EQ(take(), (std::vector<std::string>{"Option.exit", "Option.destroy", "A.overlayHidden:Option"}));
  EXPECT_EQ(scenes.overlayName(), "");
}

TEST_F(Scenes, FadeRunsHooksOnceBlocksTouchesAndKeepsThePrevious) {
  scenes.gotoScene("A", {Transition::None, 0, Value()});
  frames();
  take();
  int touches = 0;
  engine.touch().addAppListener([&](const TouchEvent&) {
    ++touches;
    return false;
  });
  GotoOptions fade{Transition::Fade, 500, Value::table()};
  fade.params.set("goto", "x");
  scenes.gotoScene("B", fade);
  // Asked for while B's change is still pending, so it is queued behind the fade instead of
  // replacing it.
  scenes.gotoScene("A");  // waits for the fade, then goes back
  frames();
  EXPECT_TRUE(scenes.transitioning());
  engine.touchEvent(TouchPhase::Began, 5, 5);
  engine.touchEvent(TouchPhase::Ended, 5, 5);
  EXPECT_EQ(touches, 0) << "fades block input";
  // With the frame above this makes 31 frames, about 517 ms: enough to finish the 500 ms fade and
  // then carry out the queued return to A.
  frames(30);
  // B is created before A exits, and A comes back with "enter" but no "create", because leaving a
  // scene keeps it built.
  EXPECT_EQ(take(), (std::vector<std::string>{"B.create:x", "A.exit", "B.enter", "B.exit", "A.enter"}));
  EXPECT_EQ(scenes.currentName(), "A");
  EXPECT_EQ(scenes.previousName(), "B");
  engine.touchEvent(TouchPhase::Began, 5, 5);
  EXPECT_EQ(touches, 1);
}

// A purge destroys the view and what it owns but keeps the scene object, so the pointer taken here
// can still be asked for its ticks and state.
TEST_F(Scenes, PurgeFreesTheViewAndItsTimers) {
  scenes.gotoScene("A");
  frames();
  scenes.gotoScene("B");
  frames(3);
  auto* a = static_cast<Probe*>(scenes.scene("A"));
  Handle<Group> view = a->view();
  ASSERT_TRUE(view);
  scenes.purgeScene("A");
  scenes.purgeScene("B");  // the current scene is never purged
  frames();
  // Read after the frame that follows the purge, so that only ticks from a timer still running
  // could change it.
  const int ticksBefore = a->ticks;
  frames(5);
  EXPECT_FALSE(view.alive());
  EXPECT_EQ(a->ticks, ticksBefore) << "owned timers cancelled with the view";
  EXPECT_EQ(a->state(), SceneState::Destroyed);
  take();
  scenes.gotoScene("A");  // built afresh
  frames();
  // B exits without having been created again, which shows that its own purge was refused; A needs
  // a new "create" because its view was gone.
  EXPECT_EQ(take(), (std::vector<std::string>{"A.create", "B.exit", "A.enter"}));
}

TEST_F(Scenes, PreloadCreatesWithoutParamsOnceAndUnknownNamesChangeNothing) {
  scenes.gotoScene("A");
  frames();
  take();
  scenes.loadScene("B");
  frames();
  GotoOptions withParams;
  withParams.params = Value::table();
  withParams.params.set("goto", "ignored");
  // B already exists from the preload, so these parameters come too late for onCreate: the journal
  // shows "B.create", not "B.create:ignored".
  scenes.gotoScene("B", withParams);
  scenes.gotoScene("Nowhere");
  scenes.showOverlay("Nowhere");
  frames();
  EXPECT_EQ(take(), (std::vector<std::string>{"B.create", "A.exit", "B.enter"}));
  EXPECT_EQ(scenes.currentName(), "B");
  // Once for the scene request and once for the overlay request; neither disturbs the current
  // scene B.
  EXPECT_EQ(std::count(logged.begin(), logged.end(), "scene not built: Nowhere"), 2);
}

TEST_F(Scenes, ModalOverlayBlocksTheSceneAndNonModalLetsTouchesThrough) {
  scenes.gotoScene("A");
  frames();
  int sceneTouches = 0, appTouches = 0;
  auto target = engine.display().newRect(*scenes.scene("A")->view(), 100, 100, 50, 50);
  target->addTouchListener([&](const TouchEvent&) {
    ++sceneTouches;
    return true;
  });
  engine.touch().addAppListener([&](const TouchEvent&) {
    ++appTouches;
    return false;
  });
  // Each round sends two events onto the target and two beside it. Under the modal overlay none
  // arrive. Under the non-modal one the target consumes its two, and the two at 500,500 fall
  // through to the app listener, giving 2 and 2.
  for (bool modal : {true, false}) {
    scenes.showOverlay("Pause", {modal, {}});
    frames();
    engine.touchEvent(TouchPhase::Began, 100, 100);
    engine.touchEvent(TouchPhase::Ended, 100, 100);
    engine.touchEvent(TouchPhase::Began, 500, 500);
    engine.touchEvent(TouchPhase::Ended, 500, 500);
  }
  EXPECT_EQ(sceneTouches, 2) << "only through the non-modal overlay";
  EXPECT_EQ(appTouches, 2) << "the app-wide listener sees what nobody consumed, and nothing under a modal";
}

TEST_F(Scenes, ClearFreesEveryScenePendingOrShownWithoutHooks) {
  bool destroyed = false;
  // Its destructor sets a flag outside the object, the one sign of being freed that can still be
  // read afterwards.
  struct Watch : Scene {
    explicit Watch(bool* flag) : flag_(flag) {}
    ~Watch() override { *flag_ = true; }
    bool* flag_;
  };
  scenes.registerScene("W", [&destroyed] { return std::make_unique<Watch>(&destroyed); });
  scenes.gotoScene("W");
  frames();
  scenes.showOverlay("Pause");
  frames();
  scenes.gotoScene("A");  // still queued when the game shuts down
  // Discards the entries made so far, so the empty journal below speaks for clear() alone.
  take();
  scenes.clear();
  EXPECT_TRUE(destroyed);
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(scenes.currentName(), "");
  EXPECT_EQ(scenes.overlayName(), "");
  frames(3);  // the queued change is gone, and so is every factory
  EXPECT_EQ(scenes.currentName(), "");
  EXPECT_FALSE(scenes.hasScene("A"));
}

// Pictures are found through the whole view tree, nested groups included, and each path is warmed
// once however many images use it.
TEST_F(Scenes, APreloadedSceneHasItsPicturesLoadedBeforeItsFirstDraw) {
  struct Pictures : Scene {
    void onCreate(Group& view, const Value&) override {
      Display& d = view.display();
      d.newImage(view, "a.png", 10, 10);
      d.newImage(view, "a.png", 20, 20);  // one load a texture
      auto inner = d.newGroup(view);
      d.newImage(*inner, "b.png", 10, 10);
    }
  };
  // Gives images a size without any picture file on disk.
  engine.display().setImageSizeReader([](const std::string&) { return ImageSize{8, 8}; });
  std::vector<std::string> warmed;
  engine.display().setTextureWarmer([&warmed](const std::string& path) { warmed.push_back(path); });
  scenes.registerScene("P", [] { return std::make_unique<Pictures>(); });
  scenes.loadScene("P");
  frames();
  EXPECT_EQ(warmed, (std::vector<std::string>{"a.png", "b.png"}));
}

namespace {
// Arms an unowned managed timer and tween in its creation and cancels every timer and tween when
// it exits, as most of the game's screens do.
class CancelsAllOnExit : public Scene {
 public:
  void onCreate(Group& view, const Value&) override {
    dot = engine().display().newRect(view, 10, 10, 20, 20);
    engine().managed().timer(
        100, [this](TimerHandle, int) { ++ticks; }, 0);
    engine().managed().tween(dot, TweenTo{.alpha = 0}, 200);
  }
  // Cancels without regard to owner, so timers armed by a scene that is just coming in are at risk
  // as well.
  void onExit() override { engine().managed().cancelAll(); }
  Handle<Node> dot;
  int ticks = 0;
};
}  // namespace

// The newcomer is created before the old scene exits, so its timer and tween already exist when
// cancelAll() runs. They must survive in all three ways of arriving.
TEST_F(Scenes, WhatTheNewcomerArmsInItsCreationOutlivesTheCancelAllOfTheSceneItReplaces) {
  for (const char* name : {"C", "D", "E"})
    scenes.registerScene(name, [] { return std::make_unique<CancelsAllOnExit>(); });
  struct Case {
    const char* label;
    GotoOptions options;
    bool preload;
  };
  const Case cases[] = {
      {"no transition", {}, false}, {"fade", GotoOptions{Transition::Fade, 500, {}}, false}, {"pre-loaded", {}, true}};
  for (const Case& c : cases) {
    scenes.gotoScene("C");
    frames();
    auto* leaving = static_cast<CancelsAllOnExit*>(scenes.scene("C"));
    // Here D's timers are armed two frames before the change is even requested, not during it.
    if (c.preload) {
      scenes.loadScene("D");
      frames(2);
    }
    scenes.gotoScene("D", c.options);
    // 40 frames are about 667 ms, enough for the 500 ms fade, so the old scene has exited before
    // its ticks are noted.
    frames(40);
    auto* newcomer = static_cast<CancelsAllOnExit*>(scenes.scene("D"));
    const int leftTicks = leaving->ticks;
    frames(30);
    EXPECT_EQ(leaving->ticks, leftTicks) << c.label << ": the leaving scene's own timer is cancelled";
    // The 30 frames just run last 500 ms, which with the time before them leaves ample room for
    // five ticks of a 100 ms timer.
    EXPECT_GE(newcomer->ticks, 5) << c.label;
    ASSERT_TRUE(newcomer->dot.alive()) << c.label;
    EXPECT_EQ(newcomer->dot->alpha, 0) << c.label << ": its tween ran to the end";
    // The spare lasts only for that exit: the newcomer's own exit cancels what it armed.
    scenes.gotoScene("E");
    frames();
    const int doneTicks = newcomer->ticks;
    frames(30);
    EXPECT_EQ(newcomer->ticks, doneTicks) << c.label;
    // Purged so that the next case creates C and D afresh and arms their timers again. E is
    // current and cannot be purged until A has taken over.
    scenes.purgeScene("C");
    scenes.purgeScene("D");
    scenes.gotoScene("A");
    frames(2);
    scenes.purgeScene("E");
    frames();
  }
}

TEST_F(Scenes, OfTheInputEventsOfOneFrameOnlyTheFirstThatAsksChangesTheScene) {
  scenes.gotoScene("A");
  frames();
  // Two fingers lifted on two buttons: each event asks for its own screen.
  int event = 0;
  // Position is the centre: 480 - 480 = 0 and 320 - 320 = 0, so the rectangle spans 0 to 960 by 0
  // to 640 and both fingers land on it.
  auto rect = engine.display().newRect(*scenes.scene("A")->view(), 480, 320, 960, 640);
  rect->addTouchListener([&](const TouchEvent& e) {
    // Only the lift counts, so the two presses do not use up the event counter.
    if (e.phase != TouchPhase::Ended) return false;
    if (++event == 1) {
      scenes.gotoScene("B");
      scenes.showOverlay("Pause");  // one event may ask for several changes
    } else {
      scenes.showOverlay("Option");
    }
    return true;
  });
  engine.touchEvent(TouchPhase::Began, 100, 100, 1);
  engine.touchEvent(TouchPhase::Began, 300, 100, 2);
  frames();
  // Both lifts arrive before the next frame, which makes them compete. The ids 1 and 2 keep the
  // fingers apart.
  engine.touchEvent(TouchPhase::Ended, 100, 100, 1);
  engine.touchEvent(TouchPhase::Ended, 300, 100, 2);
  frames();
  EXPECT_EQ(scenes.currentName(), "B");
  EXPECT_EQ(scenes.overlayName(), "Pause");
  EXPECT_EQ(std::count(logged.begin(), logged.end(), "scene request dropped: Option (another came first this frame)"),
            1);
  // The next frame's input is heard again, and requests from timers never compete.
  engine.managed().delay(0, [&] { scenes.hideOverlay(); });
  frames(2);
  scenes.gotoScene("A");  // outside any input event
  frames();
  EXPECT_EQ(scenes.currentName(), "A");
  EXPECT_EQ(scenes.overlayName(), "");
}
