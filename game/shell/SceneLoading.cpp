#include "game/shell/SceneLoading.hpp"

#include "engine/Engine.hpp"
#include "game/shell/Registry.hpp"
#include "game/shell/ui/Special.hpp"

namespace game {

void SceneLoading::onCreate(engine::Group& view, const engine::Value& params) {
  engine::Display& display = r_.engine.display();
  auto picture = display.newImage(view, "Player/loading.png");
  picture->x = r_._W * 0.5;
  picture->y = r_._H * 0.5;

  engine::SheetRef wall = r_.wall_image ? r_.wall_image : display.sheet("Player/wall.png");
  if (wall) {
    spinner_ = display.newImage(view, wall, "loading01_50%");
    spinner_->x = r_._W * 0.8;
    spinner_->y = r_._H * 0.8;
    turnSpinner();
  }
  target_ = params.get("goto").asText();
}

// One turn every turn's length, endlessly, for as long as the spinner exists.
void SceneLoading::turnSpinner() {
  if (r_.spec) spinnerTimer_ = r_.spec->rotate(spinner_, 360, kTurnMs);
}

void SceneLoading::onEnter() {
  engine::SceneManager& scenes = r_.engine.scenes();
  if (!scenes.previousName().empty()) scenes.purgeScene(scenes.previousName());
  // Plain delayed calls: nothing that pauses the managed timers may hold the change up.
  const std::string target = target_;
  r_.engine.plain().delay(
      kPreloadMs, [this, target] { r_.engine.scenes().loadScene(target); }, owner());
  r_.engine.plain().delay(
      kSwitchMs, [this, target] { r_.engine.scenes().gotoScene(target); }, owner());
}

void SceneLoading::onExit() {
  if (spinnerTimer_) r_.engine.managed().cancel(spinnerTimer_);
  spinnerTimer_ = {};
}

}  // namespace game
