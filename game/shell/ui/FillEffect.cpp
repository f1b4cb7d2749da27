// The kit's fillEffect: the engine draws each object mixed with its grey copy.
#include <algorithm>

#include "game/shell/ui/Ui.hpp"

namespace game {

namespace {
void desaturate(engine::Node& node, double intensity) {
  node.desaturation = intensity;
  if (auto* group = dynamic_cast<engine::Group*>(&node)) {
    for (auto& child : group->children()) desaturate(*child, intensity);
  }
}
}  // namespace

void Ui::fillEffect(engine::Handle<engine::Node> object, double intensity) {
  engine::Node* node = object.get();
  if (!node) return;
  desaturate(*node, intensity > 0 ? std::min(intensity, 1.0) : 0.0);
}

}  // namespace game
