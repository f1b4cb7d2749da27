/*
 * Carries out contacts on the run's shared state, which is looked up through the registry on every
 * call. A power-up starts the item's flight, writes its flag and duration, plays its effect and
 * sends its event last, so listeners find the new values in place. Coins and hits follow the same
 * pattern with their own sounds, and the animations run on the engine's managed timers. The random
 * makers tag what they create, and a coin's tagged value is what is credited when it is taken.
 */
#include "game/run/CollisionEvent.hpp"

#include <cmath>

#include "game/run/AddPlayBody.hpp"
#include "game/run/PickupRules.hpp"
#include "game/run/Player.hpp"
#include "game/run/RunSounds.hpp"
#include "game/run/SceneGame.hpp"
#include "game/shell/Registry.hpp"
#include "game/shell/Stashling.hpp"

namespace game {

using engine::Handle;
using engine::Node;

namespace {

// Null while there is no addPlayBody, so callers test the result before touching the state.
run::SceneGame* runOf(Registry& r) { return r.addPlayBody ? r.addPlayBody->scene() : nullptr; }

// Hides a node at the end of its flight.
std::function<void()> hideWhenDone(Handle<Node> node) {
  // Captures the handle and resolves it when the flight ends, as the node may be gone by then.
  return [node] {
    if (Node* n = node.get()) n->isVisible = false;
  };
}

}  // namespace

void CollisionEvent::effect(const std::string& name) {
  if (r_.grpPlayer) r_.grpPlayer->play(name);
}

// Fades the item out over 300 ms while it moves to 200 above the aircraft's y at the time of the
// call: with the aircraft at y 500, the target is 300. The item is hidden at the end, not removed
// here.
void CollisionEvent::itemFlight(const Handle<Node>& item) {
  run::SceneGame* scene = runOf(r_);
  if (!scene || !item) return;
  run::RunState& s = scene->state();
  if (run::WorldObject* record = s.objects.find(item)) {
    if (Node* glow = record->bg.get()) {
      glow->isVisible = false;
      // The glow has a timer of its own, which would go on running behind the hidden node.
      if (run::WorldObject* glowRecord = s.objects.find(record->bg)) r_.engine.managed().cancel(glowRecord->timer);
    }
  }
  engine::TweenSpec fly;
  fly.target = item;
  fly.to.alpha = 0;
  fly.to.y = s.aircraft ? s.aircraft->y - 200 : item->y - 200;
  fly.time = 300;
  fly.onComplete = hideWhenDone(item);
  fly.owner = item.owner();
  r_.engine.managed().tween(std::move(fly));
}

void CollisionEvent::shield(const Handle<Node>& item) {
  itemFlight(item);
  run::SceneGame* scene = runOf(r_);
  if (!scene) return;
  scene->state().player.shield = true;
  // The character's value is in seconds and the timer in milliseconds: 8 becomes 8000. It is
  // assigned, not added, so a second shield restarts the full time instead of extending it.
  scene->state().player.shieldTimer = r_.playerType.shield * 1000;
  effect("shield");
  r_.engine.events().dispatch("shieldTime");
}

void CollisionEvent::magnet(const Handle<Node>& item) {
  itemFlight(item);
  run::SceneGame* scene = runOf(r_);
  if (!scene) return;
  scene->state().player.magnet = true;
  scene->state().player.magnetTimer = r_.playerType.magnet * 1000;
  effect("magnet");
  r_.engine.events().dispatch("magnetTime");
}

void CollisionEvent::double_(const Handle<Node>& item) {
  itemFlight(item);
  run::SceneGame* scene = runOf(r_);
  if (!scene) return;
  scene->state().player.double_ = true;
  scene->state().player.doubleTime = r_.playerType.double_ * 1000;
  effect("X2");
  r_.engine.events().dispatch("doubleTime");
}

void CollisionEvent::showTime(const Handle<Node>& item) {
  itemFlight(item);
  run::SceneGame* scene = runOf(r_);
  if (!scene) return;
  scene->state().player.showTime = true;
  scene->state().player.showTimeTimer = r_.playerType.showTime * 1000;
  effect("showTime");
  r_.engine.events().dispatch("showTimeTime");
}

void CollisionEvent::addPower(const Handle<Node>& item) { itemFlight(item); }

void CollisionEvent::coin(const Handle<Node>& coin) {
  run::SceneGame* scene = runOf(r_);
  Node* c = coin.get();
  if (!scene || !c) return;
  run::RunState& s = scene->state();
  const run::WorldObject* record = s.objects.find(coin);
  // A coin without a record is worth 0 but still flies off and sends its event.
  const int64_t value = record ? record->numTenths : 0;
  const double multiple = r_.game ? (*r_.game)["data"]["multiple"].asNumber(1) : 1;
  // Credited at contact, before the flight, so the amount does not depend on the tween finishing.
  r_.gameInformation.addTenths(run::coinCreditTenths(value, s.player.double_, multiple));

  void (Audios::*sound)() = value == run::coinValueTenths(true) ? &Audios::player_coin : &Audios::player_silver;
  engine::TweenSpec fly;
  fly.target = coin;
  fly.to.alpha = 0.5;
  fly.owner = coin.owner();
  const double ax = s.aircraft ? s.aircraft->x : c->x, ay = s.aircraft ? s.aircraft->y : c->y;
  // The target is the aircraft's place at contact plus 80, and is not updated if the aircraft
  // moves on. The time comes from the straight distance: offsets of 300 and 400 give 500.
  if (s.player.magnet) {
    // Drawn in: the sound comes when the coin arrives.
    fly.time = run::magnetFlightMs(std::hypot(c->x - ax, c->y - ay));
    fly.to.x = ax + 80;
    fly.to.y = ay;
    fly.onComplete = [this, coin, sound] {
      if (Node* n = coin.get()) n->isVisible = false;
      run::playSound(r_, sound);
    };
  } else {
    run::playSound(r_, sound);
    fly.time = 300;
    fly.to.x = ax + 135;
    fly.to.y = ay - 150;
    fly.onComplete = hideWhenDone(coin);
  }
  r_.engine.managed().tween(std::move(fly));
  r_.engine.events().dispatch("coinselect");
}

// Opens the hit window and shows the hit. Damage is not applied here; the obstacle's id just
// selects the sound and effect.
void CollisionEvent::clickshield(const std::string& obstacleId) {
  run::SceneGame* scene = runOf(r_);
  if (!scene) return;
  run::RunState& s = scene->state();
  s.player.hit = true;
  if (obstacleId == "propeller1" || obstacleId == "propeller2" || obstacleId == "propeller3") {
    run::playSound(r_, &Audios::player_hurt);
    effect("electric");
  } else {
    run::playSound(r_, &Audios::player_boom);
    effect("hit");
  }
  s.player.hitTimer = 2000;
  // The blink: ten dips to alpha 0.1 and back, one every 200 ms.
  const Handle<Node> aircraft = s.aircraft;
  engine::TimerManager& managed = r_.engine.managed();
  // Each dip takes 80 ms down and 80 ms back, 160 in all, so it ends before the next one starts at
  // 200 ms. Ten of them fill the 2000 ms window.
  managed.timer(
      200,
      [this, aircraft](engine::TimerHandle, int) {
        // The blink outlasts this call by two seconds, so the aircraft is checked again at each
        // tick.
        if (!aircraft) return;
        engine::TweenSpec down;
        down.target = aircraft;
        down.to.alpha = 0.1;
        down.time = 80;
        down.onComplete = [this, aircraft] { r_.engine.managed().tween(aircraft, engine::TweenTo{.alpha = 1}, 80); };
        r_.engine.managed().tween(std::move(down));
      },
      10, {}, aircraft.owner());
  r_.engine.events().dispatch("hitTime");
}

Handle<engine::Sprite> CollisionEvent::randomCoin() {
  if (!r_.addPlayBody) return {};
  const long long r = r_.engine.random().random(100);
  const bool gold = run::coinIsGold(int(r), r_.playerType.gold);
  Handle<engine::Sprite> made = r_.addPlayBody->coin(gold ? 2 : 1);
  run::SceneGame* scene = runOf(r_);
  if (made && scene) {
    run::WorldObject& record = scene->state().objects.tag(made, "coin");
    // Read back by coin() for the credit and the choice of sound.
    record.numTenths = run::coinValueTenths(gold);
  }
  return made;
}

Handle<Node> CollisionEvent::randomProp() {
  run::SceneGame* scene = runOf(r_);
  if (!scene || !scene->state().grpCollsion || !r_.addPlayBody) return {};
  // Drawn before the kind is known, so a result of no item still uses up one random number.
  const long long r = r_.engine.random().random(100);
  const run::ItemKind kind = run::itemFor(int(r), scene->state().isboss);
  if (kind == run::ItemKind::None) return {};
  // Uses the sheet already held by the registry, and asks the display for it when there is none.
  const engine::SheetRef sheet = r_.ui_game ? r_.ui_game : r_.engine.display().sheet("Player/ui_game.png");
  Handle<Node> item = r_.engine.display().newImage(*scene->state().grpCollsion, sheet, run::itemFrame(kind));
  r_.addPlayBody->sensorBody(*item);
  scene->state().objects.tag(item, run::itemId(kind));
  return item;
}

}  // namespace game
