// The world's entry points. Until the world's modules are in, a run flies through empty sky: no
// segments, no bodies, no contacts, no weather.
#include "game/run/RunWorld.hpp"

#include "game/run/SceneGame.hpp"

namespace game::run {

RunWorld::RunWorld(SceneGame& scene) : scene_(scene) {}
RunWorld::~RunWorld() = default;

void RunWorld::spawnFirstSegments() {}
void RunWorld::startWeather() {}
void RunWorld::recycleWorld() {}

void RunWorld::changeLife(int points, bool heal) {
  (void)points;
  (void)heal;
}

void RunWorld::shieldTime() {}
void RunWorld::doubleTime() {}
void RunWorld::magnetTime() {}
void RunWorld::showTimeTime() {}
void RunWorld::hitTime() {}
void RunWorld::removeMagnet() {}

void RunWorld::collision(const engine::physics::NodeCollision& event) { (void)event; }
void RunWorld::bullet(const engine::physics::NodeCollision& event) { (void)event; }

void RunWorld::cleanUp() {}
void RunWorld::destroy() {}

}  // namespace game::run
