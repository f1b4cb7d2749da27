/*
 * Applies damage and healing to `power` in the shared game record and ends the run when it is used
 * up. Every change goes through changeLife, which restarts or drops the regeneration timer and
 * passes to lifeRunOut at zero or below. The timer calls changeLife again as a heal, and cleanUp
 * must cancel it when the run is left.
 */
#include "game/run/Life.hpp"

#include "game/run/Player.hpp"
#include "game/run/RunWorld.hpp"
#include "game/run/SceneGame.hpp"
#include "game/shell/Registry.hpp"
#include "game/shell/Scenes.hpp"
#include "game/shell/Stashling.hpp"

namespace game::run {

namespace {

// A hit that leaves life above zero is healed this long after the latest hit.
constexpr double kRegenerationMs = 30000;
constexpr int kRegenerationPoints = 2;
// The pause between the last life point and the challenge or race result.
constexpr double kHandOffMs = 1000;

}  // namespace

int Life::baseLife() const {
  // Without the `Fingure` table the base is 0, and a heal then adds nothing.
  Registry& r = world_.registry();
  return r.Fingure ? int((*r.Fingure)["firstplayer"]["life"].asInt(0)) : 0;
}

bool Life::regenerating() const { return world_.registry().engine.managed().alive(regenTimer_); }

void Life::changeLife(int points, bool heal) {
  Registry& r = world_.registry();
  engine::TimerManager& managed = r.engine.managed();
  // Cancelled for heals and hits alike, so at most one regeneration is ever pending.
  managed.cancel(regenTimer_);
  regenTimer_ = {};
  GameInformation& info = r.gameInformation;
  if (heal) {
    const int base = baseLife();
    for (int i = 0; i < points; ++i) {
      // With a base of 6, healing 2 points from 5 stops at 6; a power already above the base is
      // left as it is, not cut down.
      if (info.power < base) ++info.power;
    }
    handedOver_ = false;
    if (r.grpPlayer) r.grpPlayer->stop("hurt");
    return;
  }
  if (handedOver_) return;
  info.power -= points;
  if (info.power <= 0) {
    lifeRunOut();
    return;
  }
  hitFlash();
  if (r.grpPlayer) r.grpPlayer->play("hurt");
  // The heal does not schedule another one, so a single hit regenerates two points at most.
  regenTimer_ = managed.delay(
      kRegenerationMs, [this] { changeLife(kRegenerationPoints, true); }, world_.scene().owner());
}

void Life::lifeRunOut() {
  Registry& r = world_.registry();
  SceneGame& scene = world_.scene();
  RunState& s = scene.state();
  handedOver_ = true;
  world_.showInterstitial("after_death");
  switch (s.mode) {
    case RunMode::Challenge: {
      scene.pauseRun();
      const engine::Value odds = s.odds;
      scene.handOffLater(kHandOffMs, [&r, odds] {
        if (r.s) r.s->gotoChallengeOver(odds);
      });
      break;
    }
    case RunMode::Race:
      r.stopPhysics();
      // The field is read as a start time and overwritten with the elapsed time, so this must run
      // once per race.
      r.gameInformation.MultiplayerTime = r.engine.clock().now() - r.gameInformation.MultiplayerTime;
      scene.handOffLater(kHandOffMs, [&r] {
        if (r.s) r.s->gotoSceneMultiplayerGameover();
      });
      break;
    case RunMode::Normal:
      if (r.s) r.s->Revive();
      break;
  }
}

void Life::hitFlash() {
  SceneGame& scene = world_.scene();
  const engine::Handle<engine::Node> flash = scene.state().hitFlash;
  if (!flash) return;
  engine::TimerManager& managed = world_.registry().engine.managed();
  engine::TweenSpec in;
  in.target = flash;
  in.to.alpha = 1;
  in.time = 200;
  in.onComplete = [flash, &managed] { managed.tween(flash, engine::TweenTo{.alpha = 0}, 1000); };
  managed.tween(std::move(in));
}

void Life::cleanUp() {
  world_.registry().engine.managed().cancel(regenTimer_);
  regenTimer_ = {};
  handedOver_ = false;
}

}  // namespace game::run
