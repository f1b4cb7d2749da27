#pragma once
// `SceneHelp`, the control-help overlay (modal): one animated picture of how to steer, closed by a
// touch that ends in the top-left quarter of the screen. The router offers it; no screen opens it.
#include "engine/core/ListenerList.hpp"
#include "engine/display/Display.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/timing/TimerManager.hpp"

namespace game {
class Registry;
}

namespace game::run {

class SceneHelp : public engine::Scene {
 public:
  /// The picture starts moving this long after the build.
  static constexpr double kStartMs = 100;

  explicit SceneHelp(Registry& registry) : r_(registry) {}

  void onCreate(engine::Group& view, const engine::Value& params) override;
  void onEnter() override;
  void onExit() override;

  engine::Handle<engine::Image> picture() const { return picture_; }

 private:
  Registry& r_;
  engine::Handle<engine::Rect> closer_;
  engine::Handle<engine::Image> picture_;
  engine::ListenerId touch_ = 0;
  engine::TimerHandle start_;
};

}  // namespace game::run
