#pragma once
// `SceneWelcome`, the main menu: the first screen after start-up and the one every other screen
// returns to. An intro flies the aircraft in, fades the title in and slides the buttons and the
// missions panel into place; the panel on the left slides out to show the three active missions.
#include <optional>
#include <vector>

#include "engine/display/Image.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/timing/TimerManager.hpp"
#include "game/shell/ui/Button.hpp"
#include "game/shell/ui/ProgressBar.hpp"

namespace game {

class Registry;

class SceneWelcome : public engine::Scene {
 public:
  /// The missions panel's x when closed and open, and at the start of the intro.
  static constexpr double kPanelClosed = -490;
  static constexpr double kPanelOpen = 0;
  static constexpr double kPanelIntroStart = -590;
  /// The intro's late part starts this long after the entry and lasts this long.
  static constexpr double kIntroDelayMs = 1000;
  static constexpr double kIntroMoveMs = 1000;
  static constexpr double kSlideMs = 500;
  static constexpr double kPulseMs = 300;
  static constexpr int kPulseCount = 5;

  explicit SceneWelcome(Registry& registry) : r_(registry) {}

  /// `num` (optional): where the panel ends the intro (0 open); absent, closed.
  void onCreate(engine::Group& view, const engine::Value& params) override;
  void onEnter() override;
  void onExit() override;
  void onDestroy() override;
  void onOverlayShown(const std::string& overlayName) override;
  void onOverlayHidden(const std::string& overlayName) override;

  /// True from the start of an opening slide to the end of a closing one.
  bool panelOpen() const { return panelOpen_; }
  double panelX() const;
  /// The number of mission and share rows built.
  size_t rows() const { return rows_; }

 private:
  void buildScenery(engine::Group& view);
  void buildLowerLeft(engine::Group& view);
  void buildRightColumn(engine::Group& view);
  void buildMissionsPanel(engine::Group& view);
  void processing(int slot, double y);
  void buildShareRow(double y);
  void playIntro();
  void startPulse();
  void onTabTap();
  void landPanel(double x);
  void relabel();
  void labelTab();
  /// The words of the mission in a slot ("" when the slot holds no known mission).
  std::string missionWords(int slot) const;

  Registry& r_;
  std::optional<double> num_;
  bool panelOpen_ = false;
  size_t rows_ = 0;
  engine::Handle<engine::Group> scenery_, lowerLeft_, rightColumn_, panel_;
  engine::Handle<engine::Image> cloud_, title_, glint_;
  engine::Handle<engine::Group> aircraft_;
  ButtonRef moreGames_, play_, character_, challenge_, multiplayer_, options_, languageButton_, tab_, share_;
  std::vector<ProgressRef> bars_;
  // Each mission row's text with the slot it tells, so a change of language can reword it.
  std::vector<std::pair<engine::Handle<engine::Text>, int>> rowTexts_;
  engine::TimerHandle pulse_;
  engine::TweenHandle panelIntro_;
};

}  // namespace game
