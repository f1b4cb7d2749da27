/*
 * Sells and flies the head-start dash. offerDash fixes the price, builds the image with its price
 * text and attaches takeDash as the touch listener; outside a race a timer chain then blinks the
 * offer and withdraws it. A paid touch spends the coins, withdraws the offer and tweens the
 * aircraft forward, and the tween's end hands over to an ordinary shield. The player flags, the
 * aircraft and the HUD group live in the scene's RunState, so both steps read them afresh.
 */
#include "game/run/Dash.hpp"

#include <cmath>

#include "game/run/Player.hpp"
#include "game/run/RunSounds.hpp"
#include "game/run/RunWorld.hpp"
#include "game/run/SceneGame.hpp"
#include "game/shell/GrpTop.hpp"
#include "game/shell/Registry.hpp"
#include "game/shell/Stashling.hpp"
#include "game/shell/Wallet.hpp"

namespace game::run {

namespace {

// The offer waits 3000 ms, then blinks five times a second apart and goes.
constexpr double kBlinkStartMs = 3000;
constexpr int kBlinks = 5;
// The dash: 15000 px in 6000 ms at height 360, plus 60000 px of distance at once.
constexpr double kDashDistance = 15000, kDashMs = 6000, kDashHeight = 360, kDashBonus = 60000;

bool canAfford(Registry& r, double price) { return r.game && Wallet::of(*r.game).canAfford(price); }

}  // namespace

// The doubling applies to the 300 alone, and the floor comes last. With `headstartequipment` 50
// and `headstart` 0.9, two dashes bought give (1200 + 50) × 0.9 = 1125.
double dashPrice(int headstartNum, const PlayerType& type) {
  return std::floor((300 * std::pow(2.0, headstartNum) + type.headstartequipment) * type.headstart);
}

// A race's offer has its listener but is hidden, so it counts as closed.
bool Dash::offerOpen() const {
  const engine::Group* group = offer_.get();
  return group && group->isVisible && listener_ != 0;
}

void Dash::offerDash() {
  Registry& r = world_.registry();
  SceneGame& scene = world_.scene();
  RunState& s = scene.state();
  price_ = dashPrice(r.gameInformation.headstartNum, r.playerType);
  // The price is stored first because takeDash charges `price_`, not a newly computed price.
  // Without enough coins or a HUD group nothing is built.
  if (!canAfford(r, price_) || !s.grpHud) return;
  engine::Engine& e = r.engine;
  engine::Display& d = e.display();
  const engine::SheetRef game = r.ui_game ? r.ui_game : d.sheet("Player/ui_game.png");
  offer_ = d.newGroup(*s.grpHud);
  offer_->setName("dashOffer");
  image_ = d.newImage(*offer_, game, "headstart");
  image_->x = e.contentWidth() - 119;
  image_->y = 158;
  engine::TextOptions text;
  text.text = std::to_string(static_cast<long long>(price_));
  text.font = r.ChangeFont;
  text.fontSize = 30 + r.ChangeFontSize;
  text.x = image_->x + 16 + r.ChangeFontOffsetX;
  text.y = image_->y + 47 + r.ChangeFontOffsetY;
  d.newText(*offer_, text);
  listener_ = image_->addTouchListener([this](const engine::TouchEvent& event) { return takeDash(event.phase); });

  // A race stops here: the listener is attached, but the group is hidden and no blink timer
  // starts.
  if (s.mode == RunMode::Race) {
    offer_->isVisible = false;
    return;
  }
  engine::TimerManager& managed = e.managed();
  const engine::Handle<engine::Group> offer = offer_;
  // `blink_` holds the delay first and the repeating timer later, so withdraw can cancel whichever
  // stage is running.
  blink_ = managed.delay(
      kBlinkStartMs,
      [this, offer, &managed] {
        blink_ = managed.timer(
            1000,
            [this, offer, &managed](engine::TimerHandle, int count) {
              engine::TweenSpec out;
              out.target = offer;
              out.to.alpha = 0;
              out.time = 400;
              out.onComplete = [offer, &managed] { managed.tween(offer, engine::TweenTo{.alpha = 1}, 400); };
              // Fading out and back takes 400 + 400 = 800 ms, which ends before the next tick at
              // 1000 ms. The fifth tick withdraws the offer at 3000 + 5 × 1000 = 8000 ms.
              managed.tween(std::move(out));
              if (count == kBlinks) withdraw();
            },
            kBlinks, {}, offer.owner());
      },
      offer.owner());
}

void Dash::withdraw() {
  Registry& r = world_.registry();
  r.engine.managed().cancel(blink_);
  blink_ = {};
  // Zeroing `listener_` afterwards lets cleanUp call this again after a dash or a timeout without
  // detaching twice.
  if (engine::Image* image = image_.get(); image && listener_) image->removeTouchListener(listener_);
  listener_ = 0;
  if (engine::Group* group = offer_.get()) group->isVisible = false;
}

bool Dash::takeDash(engine::TouchPhase phase) {
  Registry& r = world_.registry();
  SceneGame& scene = world_.scene();
  RunState& s = scene.state();
  // False leaves the touch to others while the run is stopped or a dash is under way. Past this
  // point the touch is taken, even when no dash follows.
  if (r.isRunning != true || s.player.isFlying) return false;
  if (phase != engine::TouchPhase::Began) return true;
  // The coins are checked again, since they may have changed since the offer appeared.
  if (!canAfford(r, price_) || !s.aircraft) return true;
  playSound(r, &Audios::player_rush);
  world_.cancelShieldTimers();
  s.player.isFlying = true;
  s.player.shield = true;
  if (r.grpPlayer) r.grpPlayer->play("headstart");
  // On disk at once, so that leaving the app during the dash does not hand the coins back.
  if (Wallet::of(*r.game).spend(price_)) saveInBackground({r.game});
  if (r.grpTop) r.grpTop->setText();
  engine::Group& aircraft = *s.aircraft;
  aircraft.rotation = 0;
  s.headstartFast += kDashBonus;
  ++r.gameInformation.headstartNum;
  withdraw();

  // The height jumps to 360 at once; the tween has the same y as its target, so only x travels.
  aircraft.y = kDashHeight;
  engine::TweenSpec fly;
  fly.target = s.aircraft;
  fly.to.x = aircraft.x + kDashDistance;
  fly.to.y = kDashHeight;
  fly.time = kDashMs;
  fly.owner = scene.owner();
  fly.onComplete = [this, &r] {
    RunState& landed = world_.scene().state();
    landed.player.isFlying = false;
    if (r.grpPlayer) {
      r.grpPlayer->stop("headstart");
      r.grpPlayer->play("shield");
    }
    // The shield flag stays set on landing. Its length goes from seconds to milliseconds and is
    // stored before "shieldTime" is dispatched.
    landed.player.shieldTimer = r.playerType.shield * 1000;
    r.engine.events().dispatch("shieldTime");
    // The dash ignored the shoot button: a release then was not heard.
    world_.scene().followShootButton();
  };
  r.engine.managed().tween(std::move(fly));
  return true;
}

void Dash::cleanUp() {
  withdraw();
  offer_ = {};
  image_ = {};
  price_ = 0;
}

}  // namespace game::run
