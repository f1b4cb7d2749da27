#pragma once
// `SceneOptionOverlay`, the language chooser: the two languages of the game, the current one
// ticked, built by the screen builder from the layout "Player/info/OptionUI". Choosing the other
// language switches every text, saves the choice and rebuilds the top bar. Not modal: outside its
// buttons, touches reach the welcome menu beneath.
#include "engine/scene/Scene.hpp"
#include "game/shell/ui/UiCreate.hpp"

namespace game {

class Registry;

class SceneOptionOverlay : public engine::Scene {
 public:
  static constexpr const char* kLayout = "Player/info/OptionUI.json";
  static constexpr const char* kSheet = "Player/OptionUI.png";

  explicit SceneOptionOverlay(Registry& registry) : r_(registry) {}

  void onCreate(engine::Group& view, const engine::Value& params) override;
  void onDestroy() override;

 private:
  /// "English" or "Chinese".
  void choose(const std::string& language);
  void close();

  Registry& r_;
  UiTree tree_;
};

}  // namespace game
