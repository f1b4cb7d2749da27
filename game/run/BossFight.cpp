// The boss fight's entry points. Until the fight is in, no boss comes.
#include "game/run/BossFight.hpp"

#include "game/run/SceneGame.hpp"

namespace game::run {

BossFight::BossFight(SceneGame& scene) : scene_(scene) {}
BossFight::~BossFight() = default;

void BossFight::startCheck() {}
void BossFight::schedule() {}

}  // namespace game::run
