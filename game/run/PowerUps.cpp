/*
 * Counts down each active power-up and the hit window with managed timers, and switches off the
 * aircraft's flag and effect when the time is up. start() reads flag and duration from the run
 * state, so both must be set before it is called. It then arms a warning, which leads to the
 * player's blink, and an end. The magnet takes a longer way: its end dispatches an event, and
 * removeMagnet() clears the flag and resizes the coin sensors.
 */
#include "game/run/PowerUps.hpp"

#include <algorithm>

#include "game/run/AddPlayBody.hpp"
#include "game/run/PickupRules.hpp"
#include "game/run/Player.hpp"
#include "game/run/RunWorld.hpp"
#include "game/run/SceneGame.hpp"
#include "game/shell/Registry.hpp"

namespace game::run {

namespace {

// Matches the ten 200 ms ticks of Player::blink(); if one changes alone, the blinking no longer
// ends together with the power-up.
constexpr double kWarningMs = 2000;

}  // namespace

// A duration of 5000 gives 3000, and 1500 gives 0 instead of a negative delay.
double warningDelay(double durationMs) { return std::max(0.0, durationMs - kWarningMs); }

PowerUps::Pair& PowerUps::pair(PowerUp which) {
  switch (which) {
    case PowerUp::Shield: return shield_;
    case PowerUp::Double: return double_;
    case PowerUp::Magnet: return magnet_;
    case PowerUp::SpeedUp: return speedUp_;
    case PowerUp::Hit: break;
  }
  return hit_;
}

void PowerUps::start(PowerUp which) {
  Registry& r = world_.registry();
  AircraftFields& a = world_.scene().state().player;
  bool on = false;
  double duration = 0;
  switch (which) {
    case PowerUp::Shield: on = a.shield, duration = a.shieldTimer; break;
    case PowerUp::Double: on = a.double_, duration = a.doubleTime; break;
    case PowerUp::Magnet: on = a.magnet, duration = a.magnetTimer; break;
    case PowerUp::SpeedUp: on = a.showTime, duration = a.showTimeTimer; break;
    case PowerUp::Hit: on = a.hit, duration = a.hitTimer; break;
  }
  if (!on) return;
  engine::TimerManager& managed = r.engine.managed();
  const engine::Owner owner = world_.scene().owner();
  Pair& p = pair(which);
  // Both old timers must go before new ones are armed, or the earlier end would cut the renewed
  // power-up short.
  managed.cancel(p.warning);
  managed.cancel(p.end);
  p = {};
  if (which != PowerUp::Hit) {
    const double delay = warningDelay(duration);
    // A power-up shorter than its warning warns at once.
    if (delay <= 0) {
      warn(which);
    } else {
      p.warning = managed.delay(
          delay, [this, which] { warn(which); }, owner);
    }
  }
  p.end = managed.delay(
      std::max(0.0, duration), [this, which] { end(which); }, owner);
  // The swap is deferred, and refreshCoinSensors() reads the magnet flag when it runs, not now.
  if (which == PowerUp::Magnet) world_.plainLater(1, [this] { refreshCoinSensors(); });
}

void PowerUps::warn(PowerUp which) {
  Registry& r = world_.registry();
  pair(which).warning = {};
  if (!r.grpPlayer) return;
  switch (which) {
    case PowerUp::Shield: r.grpPlayer->special("shield"); break;
    case PowerUp::Double: r.grpPlayer->special("double"); break;
    case PowerUp::Magnet: r.grpPlayer->special("magnet"); break;
    case PowerUp::SpeedUp: r.grpPlayer->special("showTime"); break;
    case PowerUp::Hit: break;
  }
}

void PowerUps::end(PowerUp which) {
  Registry& r = world_.registry();
  AircraftFields& a = world_.scene().state().player;
  pair(which).end = {};
  switch (which) {
    case PowerUp::Shield:
      a.shield = false;
      if (r.grpPlayer) r.grpPlayer->stop("shield");
      break;
    case PowerUp::Double:
      a.double_ = false;
      if (r.grpPlayer) r.grpPlayer->stop("X2");
      break;
    case PowerUp::Magnet:
      // The magnet flag is not cleared here, unlike the other flags; that is left to
      // removeMagnet(), which also shrinks the sensors.
      r.engine.events().dispatch("removeMagnet");
      if (r.grpPlayer) r.grpPlayer->stop("magnet");
      break;
    case PowerUp::SpeedUp: a.showTime = false; break;
    case PowerUp::Hit: a.hit = false; break;
  }
}

void PowerUps::removeMagnet() {
  // Cleared first, because the refresh chooses the sensor size by this flag.
  world_.scene().state().player.magnet = false;
  refreshCoinSensors();
}

void PowerUps::refreshCoinSensors() {
  Registry& r = world_.registry();
  RunState& s = world_.scene().state();
  if (!r.addPlayBody) return;
  const bool magnet = s.player.magnet;
  for (const engine::Handle<engine::Node>& entry : s.secendSpeed) {
    WorldObject* record = s.objects.find(entry);
    if (!record || record->id != "coin" || !record->add) continue;
    // The record's "small" or "big" remembers which sensor the coin has, so one that already fits
    // is not rebuilt and repeated calls change nothing.
    if (magnet && record->coin == "small") {
      r.addPlayBody->sensorBody(*entry, kMagnetSensorRadius);
      record->coin = "big";
    } else if (!magnet && record->coin == "big") {
      r.addPlayBody->sensorBody(*entry, coinSensorRadius(false, entry->localBox().width(), false));
      record->coin = "small";
    }
  }
}

// Stops the countdown only: the shield flag and its bubble stay on until something else ends them.
void PowerUps::cancelShield() {
  engine::TimerManager& managed = world_.registry().engine.managed();
  managed.cancel(shield_.warning);
  managed.cancel(shield_.end);
  shield_ = {};
}

// Cancels the timers without running their ends, so flags and effects stay as they are.
void PowerUps::cleanUp() {
  engine::TimerManager& managed = world_.registry().engine.managed();
  for (Pair* p : {&shield_, &double_, &magnet_, &speedUp_, &hit_}) {
    managed.cancel(p->warning);
    managed.cancel(p->end);
    *p = {};
  }
}

}  // namespace game::run
