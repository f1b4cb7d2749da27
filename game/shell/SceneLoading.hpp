#pragma once
// `SceneLoading`: stands between a screen and a fresh copy of a scene that must be rebuilt (a
// restarted run, the character screen after an unlock). It frees the scene it came from,
// pre-loads the target after 33 ms and changes to it after 500 ms.
#include <string>

#include "engine/display/Image.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/timing/TimerManager.hpp"

namespace game {

class Registry;

class SceneLoading : public engine::Scene {
 public:
  /// When the target is pre-loaded and when it is entered, in ms from this scene's entry.
  static constexpr double kPreloadMs = 33;
  static constexpr double kSwitchMs = 500;
  /// One turn of the spinner, in ms.
  static constexpr double kTurnMs = 2000;

  explicit SceneLoading(Registry& registry) : r_(registry) {}

  /// Shows the picture and the spinner and remembers `goto`, the scene to open.
  void onCreate(engine::Group& view, const engine::Value& params) override;
  void onEnter() override;
  void onExit() override;

  const std::string& target() const { return target_; }

 private:
  void turnSpinner();

  Registry& r_;
  std::string target_;
  engine::Handle<engine::Image> spinner_;
  /// The spinner's repeating turn.
  engine::TimerHandle spinnerTimer_;
};

}  // namespace game
