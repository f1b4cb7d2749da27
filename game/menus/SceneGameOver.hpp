#pragma once
// `SceneGameOver`, the run results: it closes a normal run. Entered straight from the run it
// credits the run (`creditRun`), settles the three missions, saves the records, and reveals the
// figures in stages; entered from any other screen (the character screen's back button) it
// shows the same figures of the last run at once and credits nothing. From here the player goes
// back to the menu, plays again or opens the character screen.
#include <functional>
#include <map>
#include <vector>

#include "engine/display/Image.hpp"
#include "engine/display/Text.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/timing/TimerManager.hpp"
#include "game/menus/CreditRun.hpp"
#include "game/menus/MissionRow.hpp"
#include "game/menus/Missions.hpp"
#include "game/shell/ui/Button.hpp"

namespace game {

class Registry;

class SceneGameOver : public engine::Scene {
 public:
  /// The reveal's stages, from the scene's creation.
  static constexpr double kMissionsInMs = 1000;
  static constexpr double kPanelInMs = 500;
  static constexpr double kRowInMs = 500;
  /// The completion of a mission shows this long after the rows are built.
  static constexpr double kMissionCheckMs = 1000;
  /// A figure's count makes one step this often.
  static constexpr double kCountStepMs = 10;
  /// The whole-coins figure's right edge, right of its box's centre.
  static constexpr double kCoinsRightEdge = 45;

  explicit SceneGameOver(Registry& registry) : r_(registry) {}

  void onCreate(engine::Group& view, const engine::Value& params) override;
  void onEnter() override;
  void onExit() override;
  void onDestroy() override;
  void onOverlayShown(const std::string& overlayName) override;
  void onOverlayHidden(const std::string& overlayName) override;

  /// Entered straight from the run: the run was credited here.
  bool credited() const { return credited_; }
  const RunCredit& credit() const { return credit_; }
  /// The missions settled by the credit (empty when nothing was credited).
  const std::vector<missions::SlotOutcome>& missionOutcomes() const { return outcomes_; }
  /// The number each figure shows now.
  double metresShown() const { return metres_.value; }
  double coinsShown() const { return coins_.value; }
  double scoreShown() const { return score_.value; }
  bool crownShown() const;
  /// The bottom buttons can be pressed (the reveal has ended).
  bool buttonsShown() const;

 private:
  /// A number figure and its running count.
  struct Figure {
    engine::Handle<engine::Text> text;
    double value = 0;
    engine::TimerHandle count;
  };

  void buildButtons(engine::Group& view);
  void buildPanel(engine::Group& view);
  void buildMissions(engine::Group& view);
  void settleRun();
  void showAtOnce();
  void revealResults();
  void startReveal();
  void revealRows();
  void slideRowIn(engine::Handle<engine::Group> row, std::function<void()> then);
  double rowY(int slot) const;
  void revealScore();
  void showMissionCompletion(size_t rowIndex);
  void pulse(const ButtonRef& button);
  void countTo(Figure& figure, double target, std::function<void()> onFirstStep = {});
  void show(Figure& figure, double value);
  void toMenu();
  void showTopBar();

  Registry& r_;
  bool credited_ = false;
  RunCredit credit_;
  std::vector<missions::SlotOutcome> outcomes_;
  double topBarHomeY_ = 0;

  engine::Handle<engine::Group> panel_, metresRow_, coinsRow_, scoreRow_, missions_;
  engine::Handle<engine::Image> crown_;
  engine::Handle<engine::Text> silver_, best_;
  Figure metres_, coins_, score_;
  ButtonRef menu_, character_, moreGames_, playAgain_, leaderboards_;
  std::vector<MissionRow> rows_;
};

}  // namespace game
