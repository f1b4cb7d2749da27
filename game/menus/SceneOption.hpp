#pragma once
// `SceneOption`, the options overlay (modal): music and sound on and off, the in-run tutorial on
// and off, the leaderboards and the more-games page. Opened from the welcome menu, or from the
// pause overlay with `bool` true, to which its back button then returns. It shows no text.
#include <vector>

#include "engine/core/ListenerList.hpp"
#include "engine/scene/Scene.hpp"
#include "game/shell/ui/Button.hpp"

namespace game {

class Registry;

class SceneOption : public engine::Scene {
 public:
  explicit SceneOption(Registry& registry) : r_(registry) {}

  /// `bool` true: opened from the pause overlay.
  void onCreate(engine::Group& view, const engine::Value& params) override;
  void onEnter() override;
  void onExit() override;
  void onDestroy() override;

 private:
  void buildTopRow(engine::Group& panel);
  void showMusic(bool audible);
  void showSound(bool audible);
  /// Shows the tutorial choices for an `isHelp` value (0: the first chosen).
  void showTutorial(double isHelp);
  void chooseTutorial(int isHelp);
  void attachListeners();
  void detachListeners();

  Registry& r_;
  bool fromPause_ = false;
  ButtonRef back_, leaderboards_, moreGames_, music_, sound_, tutorialOn_, tutorialOff_;
  struct Attached {
    engine::Handle<engine::Node> node;
    engine::ListenerId id = 0;
  };
  std::vector<Attached> listeners_;
};

}  // namespace game
