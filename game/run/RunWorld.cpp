/*
 * Routes the run scene's calls to the helpers that do the world's work: streaming, life, power-up
 * timers, dash and weather, with collisions going to the body factory in the registry. The helpers
 * last as long as this object, so each run is bracketed by spawnFirstSegments, which binds the
 * factory to the scene, and cleanUp, which cancels the plain delayed calls and releases that
 * binding.
 */
#include "game/run/RunWorld.hpp"

#include <algorithm>

#include "game/run/AddPlayBody.hpp"
#include "game/run/CollisionEvent.hpp"
#include "game/run/Dash.hpp"
#include "game/run/Life.hpp"
#include "game/run/PowerUps.hpp"
#include "game/run/SceneGame.hpp"
#include "game/run/Weather.hpp"
#include "game/run/WorldStream.hpp"
#include "game/shell/IADS/AdsApi.hpp"
#include "game/shell/Registry.hpp"

namespace game::run {

// Helpers are built in member order from a RunWorld that is still incomplete: while Life is
// constructed, powerUps_, dash_ and weather_ are null. A helper's constructor must not reach for
// later siblings.
RunWorld::RunWorld(SceneGame& scene)
    : scene_(scene),
      stream_(std::make_unique<WorldStream>(scene)),
      life_(std::make_unique<Life>(*this)),
      powerUps_(std::make_unique<PowerUps>(*this)),
      dash_(std::make_unique<Dash>(*this)),
      weather_(std::make_unique<Weather>(*this)) {
  Registry& r = registry();
  if (!r.addPlayBody) r.addPlayBody.make(r);
  if (!r.CollisionEvent) r.CollisionEvent.make(r);
  // The hook is looked up when the prompt is due, so it may be assigned after construction or left
  // empty.
  stream_->tutorial.showTopPrompt = [this] {
    if (showTopPrompt) showTopPrompt();
  };
  stream_->tutorial.showBottomPrompt = [this] {
    if (showBottomPrompt) showBottomPrompt();
  };
  stream_->tutorial.endTutorial = [this] { endTutorial(); };
}

// The registry may already be gone when the scenes are freed at the very end, so nothing here
// reaches it: the factory is unbound when the run is left (cleanUp).
RunWorld::~RunWorld() = default;

Registry& RunWorld::registry() { return scene_.registry(); }

void RunWorld::spawnFirstSegments() {
  // The factory makes this run's objects from here until the run is left.
  registry().addPlayBody->bind(&scene_);
  stream_->spawnFirstSegments();
}

void RunWorld::startWeather() { weather_->start(); }

void RunWorld::recycleWorld() { stream_->recycleWorld(); }

void RunWorld::changeLife(int points, bool heal) { life_->changeLife(points, heal); }

// SceneGame::revive sets player.shield and shieldTimer before it dispatches the event that lands
// here.
void RunWorld::shieldTime() { powerUps_->start(PowerUp::Shield); }
void RunWorld::doubleTime() { powerUps_->start(PowerUp::Double); }
void RunWorld::magnetTime() { powerUps_->start(PowerUp::Magnet); }
void RunWorld::showTimeTime() { powerUps_->start(PowerUp::SpeedUp); }
void RunWorld::hitTime() { powerUps_->start(PowerUp::Hit); }
void RunWorld::removeMagnet() { powerUps_->removeMagnet(); }

void RunWorld::collision(const engine::physics::NodeCollision& event) { registry().addPlayBody->collision(event); }
void RunWorld::bullet(const engine::physics::NodeCollision& event) { registry().addPlayBody->bullet(event); }

void RunWorld::endTutorial() {
  RunState& s = scene_.state();
  // isHelp lasts until resetForRun, so a repeated end offers no second dash in the same run.
  if (s.player.isHelp) return;
  if (endTutorialPrompts) endTutorialPrompts();
  if (s.mode != RunMode::Challenge) dash_->offerDash();
  s.player.isHelp = true;
}

engine::TimerHandle RunWorld::plainLater(double ms, std::function<void()> call) {
  engine::TimerManager& plain = registry().engine.plain();
  // Finished calls are dropped first, so the list holds little more than what is still pending:
  // with three handles, two of them finished, it ends at two.
  std::erase_if(plainCalls_, [&plain](engine::TimerHandle h) { return !plain.alive(h); });
  const engine::TimerHandle handle = plain.delay(ms, std::move(call), scene_.owner());
  plainCalls_.push_back(handle);
  return handle;
}

void RunWorld::cancelShieldTimers() { powerUps_->cancelShield(); }

void RunWorld::showInterstitial(const std::string& placement) {
  Registry& r = registry();
  if (r.iAds) r.iAds->InterstitialAds().show(placement);
}

void RunWorld::cleanUp() {
  // The scene's managed().cancelAll() does not cover these plain timers.
  Registry& r = registry();
  // Nothing the run scheduled outside the manager may act on it once it is left.
  for (engine::TimerHandle h : plainCalls_) r.engine.plain().cancel(h);
  plainCalls_.clear();
  powerUps_->cleanUp();
  life_->cleanUp();
  dash_->cleanUp();
  // A binding to another scene is left alone.
  if (r.addPlayBody && r.addPlayBody->scene() == &scene_) r.addPlayBody->bind(nullptr);
}

void RunWorld::destroy() {}

}  // namespace game::run
