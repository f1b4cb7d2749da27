/*
 * Adds an empty group and the "challagebg" image side by side under the caller's parent.
 */
#include "game/menus/grpStake.hpp"

#include "engine/Engine.hpp"
#include "game/shell/Registry.hpp"

namespace game::grpStake {

void init(Registry& r, engine::Group& parent) {
  engine::Display& display = r.engine.display();
  display.newGroup(parent);
  display.newImage(parent, r.ui_Image, "challagebg");
}

}  // namespace game::grpStake
