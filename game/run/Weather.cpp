/*
 * Drives the run's rain and lightning as a chain of one-shot timers: each change flips the run's
 * rain flag, starts the fade and books the next change itself. The handle of the booked change
 * replaces the previous one, so `start` must run once to set the chain going.
 */
#include "game/run/Weather.hpp"

#include "game/run/RunSounds.hpp"
#include "game/run/RunWorld.hpp"
#include "game/run/SceneGame.hpp"
#include "game/shell/Registry.hpp"

namespace game::run {

void Weather::start() {
  next_ = world_.registry().engine.managed().delay(
      kFirstRainMs, [this] { weatherCycle(); }, world_.scene().owner());
}

void Weather::flash() {
  SceneGame& scene = world_.scene();
  engine::Sprite* lightning = scene.state().lightning.get();
  if (!lightning) return;
  lightning->isVisible = true;
  lightning->setFrame(1);
  lightning->play();
  playSound(world_.registry(), &Audios::lightning);
  // The callback keeps a handle, not the raw pointer, because the sprite can be gone when the 300
  // ms are over.
  const engine::Handle<engine::Sprite> handle = scene.state().lightning;
  world_.plainLater(kLightningShowsMs, [handle] {
    if (engine::Sprite* l = handle.get()) l->isVisible = false;
  });
}

void Weather::weatherCycle() {
  Registry& r = world_.registry();
  SceneGame& scene = world_.scene();
  RunState& s = scene.state();
  engine::TimerManager& managed = r.engine.managed();
  const engine::Owner owner = scene.owner();
  const engine::Handle<engine::Sprite> rain = s.rain;
  s.israin = !s.israin;
  if (s.israin) {
    // The third flash comes at 15 s, well inside the 40 s of rain, so no flash timer has to be
    // cancelled when the sky clears.
    managed.timer(
        kLightningEveryMs, [this](engine::TimerHandle, int) { flash(); }, 3, {}, owner);
    if (s.darkness) {
      engine::TweenSpec dark;
      dark.target = s.darkness;
      dark.to.alpha = 1;
      dark.time = kFadeMs;
      dark.owner = owner;
      // The drops appear only once the sky is fully dark, and at the end they stay until it is
      // fully clear.
      dark.onComplete = [rain] {
        if (engine::Sprite* drops = rain.get()) {
          drops->isVisible = true;
          drops->play();
        }
      };
      managed.tween(std::move(dark));
    }
    next_ = managed.delay(
        kRainMs, [this] { weatherCycle(); }, owner);
  } else {
    if (s.darkness) {
      engine::TweenSpec clear;
      clear.target = s.darkness;
      clear.to.alpha = 0;
      clear.time = kFadeMs;
      clear.owner = owner;
      clear.onComplete = [rain] {
        if (engine::Sprite* drops = rain.get()) drops->isVisible = false;
      };
      managed.tween(std::move(clear));
    }
    const double spell = double(r.engine.random().random((long long)kClearMinMs, (long long)kClearMaxMs));
    // Counted from the start of the fade: a spell of 60000 ms holds 3000 ms of clearing.
    next_ = managed.delay(
        spell, [this] { weatherCycle(); }, owner);
  }
}

}  // namespace game::run
