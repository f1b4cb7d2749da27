// An engine demo standing in for the game's start-up: a scene with a spinning square, a pulsing
// tap target, a timer-driven counter, an overlay and an alert.
#include <memory>

#include "app/GameStart.hpp"
#include "engine/core/Engine.hpp"
#include "engine/native/Native.hpp"

namespace {

using namespace engine;

// Two demo scenes and the start-up that registers them and opens the first. Each scene builds its
// display objects in onCreate, and the tap listeners added there lead to an overlay, an alert or
// the overlay's closing. What DemoScene animates starts in onEnter and is tagged with owner(), so
// onExit can cancel it with one call. The objects that later callbacks touch are kept in handles.
class DemoOverlay : public Scene {
 public:
  void onCreate(Group& view, const Value&) override {
    Display& d = engine().display();
    const double w = engine().contentWidth(), h = engine().contentHeight();
    auto shade = d.newRect(view, w / 2, h / 2, w, h);
    shade->setFillColor(0, 0, 0, 0.5);
    auto panel = d.newRect(view, w / 2, h / 2, 420, 260);
    panel->setFillColor(0.2, 0.45, 0.7);
    d.newText(view, TextOptions{"An overlay", w / 2, h / 2 - 60, "Arista", 32});
    auto close = d.newRect(view, w / 2, h / 2 + 60, 200, 64);
    close->setFillColor(0.95, 0.75, 0.2);
    close->setName("demoClose");
    d.newText(view, TextOptions{"Close", w / 2, h / 2 + 60, "Arista", 26, 0, TextAlign::Center, {0.1, 0.1, 0.1, 1}});
    // Hides the overlay through the scene manager; this scene does not remove its own objects.
    close->addTapListener([this](const TapEvent&) {
      engine().scenes().hideOverlay();
      return true;
    });
  }
};

class DemoScene : public Scene {
 public:
  void onCreate(Group& view, const Value&) override {
    Display& d = engine().display();
    const double w = engine().contentWidth(), h = engine().contentHeight();
    auto sky = d.newRect(view, w / 2, h / 2, w, h);
    sky->setFillColor(0.55, 0.8, 0.95);
    spinner_ = d.newRect(view, w * 0.25, h * 0.5, 120, 120);
    spinner_->setFillColor(0.9, 0.3, 0.3);
    spinner_->setName("demoSpinner");
    counter_ = d.newText(view, TextOptions{"0", w * 0.5, h * 0.15, "Arista", 40});
    counter_->setName("demoCounter");

    auto overlayButton = d.newRect(view, w * 0.7, h * 0.4, 260, 70);
    overlayButton->setFillColor(0.2, 0.6, 0.3);
    overlayButton->setName("demoOverlay");
    d.newText(view, TextOptions{"Overlay", w * 0.7, h * 0.4, "Arista", 28});
    overlayButton->addTapListener([this](const TapEvent&) {
      engine().scenes().showOverlay("DemoOverlay", OverlayOptions{true, {}});
      return true;
    });

    auto alertButton = d.newRect(view, w * 0.7, h * 0.6, 260, 70);
    alertButton->setFillColor(0.6, 0.3, 0.6);
    alertButton->setName("demoAlert");
    d.newText(view, TextOptions{"Alert", w * 0.7, h * 0.6, "Arista", 28});
    alertButton->addTapListener([this](const TapEvent&) {
      // The alert's callback runs after this tap listener has returned, so the chosen index can
      // only be logged there.
      engine().native().showAlert("Demo", "Pick one", {"OK", "Cancel"}, [this](int index) {
        engine().log().line("demo alert: " + std::to_string(index));
      });
      return true;
    });

    // A dot that follows the finger anywhere nobody else took the touch.
    dot_ = d.newCircle(view, w / 2, h * 0.85, 18);
    dot_->setFillColor(1, 1, 1, 0.8);
    engine().touch().addAppListener(
        [this](const TouchEvent& e) {
          // The handle is asked for the circle on each touch and the move is skipped if it gives
          // null.
          if (Circle* dot = dot_.get()) {
            dot->x = e.x;
            dot->y = e.y;
          }
          // Returning false leaves the touch unclaimed, so following the finger does not swallow
          // it.
          return false;
        },
        owner());
  }

  void onEnter() override {
    // The count restarts on each entry, but the text keeps its old number until the first tick a
    // second later.
    count_ = 0;
    engine().managed().timer(
        1000,
        [this](TimerHandle, int) {
          if (Text* text = counter_.get()) text->setText(std::to_string(++count_));
        },
        0, {}, owner());
    spin();
  }

  // Stops the counter's timer and the running tween together. Both must carry owner(), or they
  // would go on calling into this scene after it was left.
  void onExit() override { engine().managed().cancelOwnedBy(owner()); }

 private:
  // Turns the square once in two seconds, then calls itself from onComplete to go on. The goal is
  // relative to the present angle: from 0 it is 360, on the next round 720, so the square keeps
  // turning the same way.
  void spin() {
    TweenSpec spec;
    spec.target = spinner_;
    spec.to.rotation = spinner_->rotation + 360;
    spec.time = 2000;
    spec.easing = Easing::InOutQuad;
    spec.owner = owner();
    spec.onComplete = [this] { spin(); };
    engine().managed().tween(std::move(spec));
  }

  Handle<Rect> spinner_;
  Handle<Text> counter_;
  Handle<Circle> dot_;
  int count_ = 0;
};

}  // namespace

void startGame(engine::Engine& engine) {
  engine.scenes().registerScene("DemoScene", [] { return std::make_unique<DemoScene>(); });
  engine.scenes().registerScene("DemoOverlay", [] { return std::make_unique<DemoOverlay>(); });
  engine.device().addSystemListener([&engine](engine::SystemEvent event) {
    engine.log().line(std::string("demo system event: ") + engine::systemEventName(event));
  });
  // Returns true for each key event, though only the release of "back" is logged.
  engine.device().addKeyListener([&engine](const engine::KeyEvent& key) {
    if (key.keyName == "back" && key.phase == engine::KeyPhase::Up) engine.log().line("demo back key");
    return true;
  });
  // Comes after both registrations, because the scene is found by its registered name.
  engine.scenes().gotoScene("DemoScene");
}
