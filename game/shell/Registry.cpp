#include "game/shell/Registry.hpp"

#include "engine/Engine.hpp"
#include "engine/physics/World.hpp"
#include "engine/scene/SceneManager.hpp"
#include "game/shell/RecordAlerts.hpp"

namespace game {

Registry::Registry(::engine::Engine& e) : engine(e) {}

Registry::~Registry() {
  // Nothing is told while the modules go: the records' alerts stop hearing the records first.
  recordAlerts.reset();
  // Scenes point at the modules below; they go first, whoever owns the registry.
  engine.scenes().clear();
}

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
