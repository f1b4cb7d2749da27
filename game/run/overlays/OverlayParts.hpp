#pragma once
// Pieces the in-run overlays share: the dimmed backdrop, a text of the current language and the
// click sound.
#include <string>

#include "engine/display/Display.hpp"

namespace game {
class Registry;
}

namespace game::run {

/// "Player/pause_bg.png" scaled 4, centred on the screen, beneath the overlay's other pictures.
engine::Handle<engine::Image> overlayBackdrop(Registry& r, engine::Group& view);
/// The text of a key in the current language ("" when there is none).
std::string textOf(Registry& r, const char* key);
/// The click sound `ui_correct`.
void click(Registry& r);

}  // namespace game::run
