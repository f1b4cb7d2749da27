#include "game/run/overlays/Scene321.hpp"

#include "engine/Engine.hpp"
#include "game/run/overlays/OverlayParts.hpp"
#include "game/shell/Registry.hpp"
#include "game/shell/Scenes.hpp"

namespace game::run {

void Scene321::onCreate(engine::Group& view, const engine::Value&) {
  engine::Engine& e = r_.engine;
  overlayBackdrop(r_, view);
  const engine::SheetRef game = r_.ui_game ? r_.ui_game : e.display().sheet("Player/ui_game.png");
  engine::Handle<engine::Image> numbers[3];
  for (int i = 0; i < 3; ++i) {
    numbers[i] = e.display().newImage(view, game, "resume_" + std::to_string(3 - i));
    numbers[i]->x = e.contentWidth() / 2.0;
    numbers[i]->y = e.contentHeight() / 2.0;
    numbers[i]->isVisible = false;
  }
  numbers[0]->isVisible = true;
  // Each step counts from now, so the countdown lasts 3000 ms whatever the frames' lengths. The
  // calls belong to this overlay's view: an overlay that goes early takes them with it.
  for (int i = 1; i < 3; ++i) {
    const engine::Handle<engine::Image> before = numbers[i - 1], next = numbers[i];
    e.plain().delay(
        kStepMs * i,
        [before, next] {
          if (before) before->isVisible = false;
          if (next) next->isVisible = true;
        },
        owner());
  }
  e.plain().delay(
      kStepMs * 3, [this] { r_.s->continue_(); }, owner());
}

}  // namespace game::run
