/*
 * Gives the overlay scenes small shared helpers that tolerate a bare registry: without a language
 * the text is empty, without music the click is silent.
 */
#include "game/run/overlays/OverlayParts.hpp"

#include "engine/Engine.hpp"
#include "game/shell/Audios.hpp"
#include "game/shell/Localization.hpp"
#include "game/shell/Registry.hpp"

namespace game::run {

// Callers make it before their own pictures, so that it lies beneath them.
engine::Handle<engine::Image> overlayBackdrop(Registry& r, engine::Group& view) {
  auto backdrop = r.engine.display().newImage(view, "Player/pause_bg.png");
  backdrop->xScale = backdrop->yScale = 4;
  backdrop->x = r.engine.contentWidth() / 2.0;
  backdrop->y = r.engine.contentHeight() / 2.0;
  return backdrop;
}

std::string textOf(Registry& r, const char* key) { return r.language ? r.language->text(key) : std::string(); }

void click(Registry& r) {
  if (r.music) r.music->ui_correct();
}

}  // namespace game::run
