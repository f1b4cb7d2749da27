#include "game/shell/Registry.hpp"

#include "engine/physics/World.hpp"

namespace game {

Registry::Registry(::engine::Engine& engine) : engine(engine) {}

Registry::~Registry() = default;

void Registry::startPhysics() {
  isRunning = true;
  if (physics) physics->start();
}

void Registry::pausePhysics() {
  if (isRunning == true && physics) physics->pause();
}

void Registry::resumePhysics() {
  if (isRunning == true && physics) physics->start();
}

void Registry::stopPhysics() {
  isRunning = false;
  if (physics) physics->pause();
}

void Registry::termPhysics() {
  isRunning.reset();
  if (physics) physics->stop();
}

}  // namespace game
