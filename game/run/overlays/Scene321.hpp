#pragma once
// `Scene321`, the countdown overlay (modal): 3, 2 and 1 for one second each, then it closes
// itself, so that what lies below goes on three seconds after it was shown. Its steps are plain
// delayed calls counted from its creation, because the managed timers are paused meanwhile.
#include "engine/scene/Scene.hpp"

namespace game {
class Registry;
}

namespace game::run {

class Scene321 : public engine::Scene {
 public:
  /// Each number shows this long.
  static constexpr double kStepMs = 1000;

  explicit Scene321(Registry& registry) : r_(registry) {}

  void onCreate(engine::Group& view, const engine::Value& params) override;

 private:
  Registry& r_;
};

}  // namespace game::run
