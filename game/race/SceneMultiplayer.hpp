#pragma once
// `SceneMultiplayer`, the race room: the player picks a stake of 100, 500 or 2000 coins and may
// enter the name the race result is published under. A stake the balance covers leads to the
// lobby (which takes it); one it does not opens the coins popup. The top bar's back button
// returns to the welcome menu.
#include <array>

#include "engine/scene/Scene.hpp"
#include "game/race/inputLableUI.hpp"
#include "game/shell/ui/Button.hpp"

namespace game {
class Registry;
}

namespace game::race {

class SceneMultiplayer : public engine::Scene {
 public:
  /// The stakes, left to right.
  static constexpr std::array<int, 3> kStakes{100, 500, 2000};
  /// The name field's box and label.
  static constexpr double kNameWidth = 160, kNameHeight = 30, kNameTextSize = 30;
  /// Shown on the box while no name is stored.
  static constexpr const char* kNoNameLabel = "player";

  explicit SceneMultiplayer(Registry& registry) : r_(registry) {}

  void onCreate(engine::Group& view, const engine::Value& params) override;
  void onEnter() override;
  void onExit() override;
  void onDestroy() override;
  void onOverlayShown(const std::string& overlayName) override;
  void onOverlayHidden(const std::string& overlayName) override;

  /// A stake button's action.
  void chooseStake(int stake);
  const InputBox& nameField() const { return nameField_; }

 private:
  void buildHeader(engine::Group& view);
  void buildStakes(engine::Group& view);
  void showTopBar();

  Registry& r_;
  engine::Handle<engine::Node> namePlate_;
  InputBox nameField_;
  std::array<ButtonRef, 3> stakes_;
};

}  // namespace game::race
