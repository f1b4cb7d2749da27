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
#include "game/menus/ResultsBoard.hpp"
#include "game/shell/ui/Button.hpp"

namespace game {

class Registry;

class SceneGameOver : public engine::Scene {
 public:
  /// The reveal's stages, from the scene's creation.
  static constexpr double kMissionsInMs = ResultsBoard::kSideInMs;
  static constexpr double kPanelInMs = ResultsBoard::kPanelInMs;
  static constexpr double kRowInMs = ResultsBoard::kRowInMs;
  /// The completion of a mission shows this long after the rows are built.
  static constexpr double kMissionCheckMs = 1000;
  /// A figure's count makes one step this often.
  static constexpr double kCountStepMs = ResultsBoard::kCountStepMs;
  /// The whole-coins figure's right edge, right of its box's centre.
  static constexpr double kCoinsRightEdge = ResultsBoard::kCoinsRightEdge;

  explicit SceneGameOver(Registry& registry) : r_(registry), board_(registry, *this) {}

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
  double metresShown() const { return board_.metresShown(); }
  double coinsShown() const { return board_.coinsShown(); }
  double scoreShown() const { return board_.scoreShown(); }
  bool crownShown() const { return board_.crownShown(); }
  /// The bottom buttons can be pressed (the reveal has ended).
  bool buttonsShown() const { return board_.buttonsShown(); }

 private:
  void buildMissions(engine::Group& view);
  void settleRun();
  void showAtOnce();
  void startMissionChecks();
  double rowY(int slot) const;
  void showMissionCompletion(size_t rowIndex);
  void toMenu();

  Registry& r_;
  ResultsBoard board_;
  bool credited_ = false;
  RunCredit credit_;
  std::vector<missions::SlotOutcome> outcomes_;
  engine::Handle<engine::Group> missions_;
  std::vector<MissionRow> rows_;
};

}  // namespace game
