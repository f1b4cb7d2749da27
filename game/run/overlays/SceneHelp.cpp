#include "game/run/overlays/SceneHelp.hpp"

#include "engine/Engine.hpp"
#include "game/shell/Registry.hpp"
#include "game/shell/Scenes.hpp"
#include "game/shell/Stashling.hpp"
#include "game/shell/ui/Special.hpp"

namespace game::run {

namespace {

// Tilt steering rocks its picture from 20° to −20° and back every 5000 ms; touch steering floats
// its picture 191 units down and back every 3000 ms.
constexpr double kRockMs = 5000, kRockDegrees = 20;
constexpr double kFloatMs = 3000, kFloatDy = 191;

}  // namespace

void SceneHelp::onCreate(engine::Group& view, const engine::Value&) {
  engine::Engine& e = r_.engine;
  engine::Display& d = e.display();
  const double W = e.contentWidth(), H = e.contentHeight();
  // A transparent rectangle centred on the top-left corner: it takes the touches that land in the
  // screen's top-left quarter.
  closer_ = d.newRect(view, 0, 0, W, H);
  closer_->alpha = 0;
  closer_->isHitTestable = true;
  closer_->setName("helpClose");

  const bool tilt = r_.game && (*r_.game)["data"]["isAcceleOn"].asNumber(1) == 0;
  const engine::SheetRef game = r_.ui_game ? r_.ui_game : d.sheet("Player/ui_game.png");
  picture_ = d.newImage(view, game, tilt ? "help2" : "help1");
  if (tilt) {
    picture_->x = W / 2;
    picture_->y = H / 2;
  } else {
    picture_->x = 133;
    picture_->y = H / 2 - 70;
  }
  const engine::Handle<engine::Node> moving = picture_;
  start_ = e.managed().delay(
      kStartMs,
      [this, moving, tilt] {
        if (!r_.spec || !moving) return;
        if (tilt) {
          r_.spec->rotateShake(moving, kRockMs, kRockDegrees, -kRockDegrees);
        } else {
          r_.spec->float_(moving, 0, kFloatDy, kFloatMs);
        }
      },
      owner());
}

void SceneHelp::onEnter() {
  if (!closer_) return;
  touch_ = closer_->addTouchListener([this](const engine::TouchEvent& event) {
    if (event.phase == engine::TouchPhase::Ended) r_.s->continue_();
    return true;
  });
}

void SceneHelp::onExit() {
  if (closer_ && touch_ != 0) closer_->removeTouchListener(touch_);
  touch_ = 0;
  engine::TimerManager& managed = r_.engine.managed();
  managed.cancel(start_);
  if (r_.spec && picture_) managed.cancel(r_.spec->timerOf(picture_));
}

}  // namespace game::run
