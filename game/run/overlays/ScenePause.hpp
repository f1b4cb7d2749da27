#pragma once
// `ScenePause`, the pause overlay (modal) over a running game: resume (through the countdown),
// restart, the main menu and the options. The run below stays paused while it is shown.
#include "engine/scene/Scene.hpp"
#include "game/shell/ui/Button.hpp"

namespace game {
class Registry;
}

namespace game::run {

class ScenePause : public engine::Scene {
 public:
  explicit ScenePause(Registry& registry) : r_(registry) {}

  void onCreate(engine::Group& view, const engine::Value& params) override;
  void onEnter() override;
  void onExit() override;
  void onDestroy() override;

 private:
  /// Each button acts once; the first choice made wins over any other in the same moment.
  void choose(void (ScenePause::*action)());
  void resume();
  void restart();
  void menu();
  void options();

  Registry& r_;
  bool chosen_ = false;
  ButtonRef resume_, restart_, menu_, option_;
};

}  // namespace game::run
