#pragma once
// `SceneMultiplayerGameover`, the race result. Entered only from a race run, so everything is
// settled once, at creation: who won (the player, unless an opponent survived longer), the race
// counted in the record, the player's result published on the race channel, the run credited as
// the run results credit it (without missions), and on a win the prize, four times the stake, and
// a tenth of the run's whole coins; all of it is saved at once. The figures come in in stages
// beside the three opponents' times, the prize 1500 ms in; menu and play again leave the race.
#include <array>
#include <vector>

#include "engine/display/Image.hpp"
#include "engine/display/Text.hpp"
#include "engine/scene/Scene.hpp"
#include "game/menus/CountingNumber.hpp"
#include "game/menus/CreditRun.hpp"
#include "game/shell/ui/Button.hpp"

namespace game {
class Registry;
}

namespace game::race {

class SceneMultiplayerGameover : public engine::Scene {
 public:
  /// The prize (and the tenth of the coins) is shown coming in this long after creation.
  static constexpr double kPayoutMs = 1500;
  /// The reveal's stages, from creation.
  static constexpr double kPanelInAtMs = 1000, kScoreRowInAtMs = 1500, kCoinsRowInAtMs = 2000, kLastStageAtMs = 2500;
  /// An opponent who is out gets its mark this long times its place.
  static constexpr double kOutMarkStepMs = 500;
  /// The prize is this many times the stake.
  static constexpr double kPrizeFactor = 4;

  explicit SceneMultiplayerGameover(Registry& registry) : r_(registry) {}

  void onCreate(engine::Group& view, const engine::Value& params) override;
  void onEnter() override;
  void onExit() override;
  void onDestroy() override;
  void onOverlayShown(const std::string& overlayName) override;
  void onOverlayHidden(const std::string& overlayName) override;

  /// Whole seconds the player survived.
  int seconds() const { return seconds_; }
  bool won() const { return won_; }
  double prize() const { return prize_; }
  const RunCredit& credit() const { return credit_; }
  /// The number each figure shows now.
  double scoreShown() const { return score_.value(); }
  double coinsShown() const { return coins_.value(); }
  /// "win" or "lose" once the badge's half is chosen, else empty.
  const char* badge() const { return badge_; }
  bool badgeShown() const;
  /// How many opponents' out marks are up.
  int outMarksShown() const;
  bool buttonsShown() const;

 private:
  void countRace();
  void publish();
  void buildButtons(engine::Group& view);
  void buildPanel(engine::Group& view);
  void buildOpponents(engine::Group& view);
  void buildBadge();
  void startReveal();
  void revealLastStage();
  void payOut();
  void payPrize();
  void slideIn(engine::Handle<engine::Node> target, double x, double ms);
  void setButtonsVisible(bool visible);
  void showTopBar();

  Registry& r_;
  int seconds_ = 0;
  bool won_ = false;
  double prize_ = 0;
  /// The coins the prize paid (with the tenth of the run's coins), 0 without a win.
  double paid_ = 0;
  RunCredit credit_;
  const char* badge_ = "";
  double topBarHomeY_ = 0;
  double panelHomeX_ = 0;

  engine::Handle<engine::Group> panel_, scoreRow_, coinsRow_, strip_;
  engine::Handle<engine::Text> bestText_;
  std::vector<engine::Handle<engine::Image>> outMarks_;
  CountingNumber score_, coins_;
  ButtonRef badgeImage_, menu_, moreGames_, playAgain_;
};

}  // namespace game::race
