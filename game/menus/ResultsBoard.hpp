#pragma once
// The part of a result screen that the run results and the challenge result share: the
// background, the results panel (metres, coins with the silver digit, score with the best-score
// crown and the leaderboards button, the best score), the four bottom buttons, the top bar, the
// figures' counts and the staged reveal that brings all of it in.
//
// The screen owns the board and calls its hooks from its own; what differs between the screens
// (the group on the left, what the last stage does, where a button leads) it hands in.
#include <functional>

#include "engine/display/Image.hpp"
#include "engine/display/Text.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/timing/TimerManager.hpp"
#include "game/menus/CreditRun.hpp"
#include "game/shell/ui/Button.hpp"

namespace game {

class Registry;

/// The bottom buttons and the leaderboards button: their labels and what each leads to. The
/// board plays the click sound before each action.
struct ResultsButtons {
  double labelSize = 24;
  /// The more-games button is made at all.
  bool moreGames = true;
  std::function<void()> menu, character, moreGamesPage, playAgain, leaderboards;

  /// The actions both result screens give alike, each after its ad placement: the character
  /// screen, the more-apps page, and play again (`restart`). The menu and the leaderboards are
  /// left for the screen to set.
  static ResultsButtons shared(Registry& r);
};

/// What the staged reveal does beyond the shared panel.
struct ResultsReveal {
  /// The group on the left (missions, contract card): it slides in from the left with the top bar.
  engine::Handle<engine::Group> side;
  /// Runs with the reveal's first managed step, once the scene left behind has cancelled its items.
  std::function<void()> started;
  /// The last stage, after the score count and the crown have begun.
  std::function<void()> lastStage;
  /// The coin-count loop stops when the score count has ended, not at its first step.
  bool loopUntilScoreCounted = false;
  /// Coins already credited that the last stage shows coming in: the top bar's count with the
  /// coins row leaves them out.
  double coinsShownLater = 0;
};

class ResultsBoard {
 public:
  /// The reveal's stages.
  static constexpr double kSideInMs = 1000;
  static constexpr double kPanelInMs = 500;
  static constexpr double kRowInMs = 500;
  /// A figure's count makes one step this often.
  static constexpr double kCountStepMs = 10;
  /// The whole-coins figure's right edge, right of its box's centre.
  static constexpr double kCoinsRightEdge = 45;
  /// The coin-count loop's channel.
  static constexpr int kCoinLoopChannel = 5;

  ResultsBoard(Registry& registry, const engine::Scene& scene) : r_(registry), scene_(scene) {}

  void buildBackground(engine::Group& view);
  void buildButtons(engine::Group& view, ResultsButtons buttons);
  /// The panel with every figure at 0 but the silver digit, which shows the run's S at once.
  void buildPanel(engine::Group& view);

  /// Shows the run's figures and the best score at once, everything in place.
  void showAtOnce(const RunCredit& credit);
  /// Moves everything to its starting place and brings it in stage by stage, counting to the
  /// credited figures.
  void reveal(const RunCredit& credit, ResultsReveal steps);
  /// Shows the menu and play-again buttons, and the character and more-games buttons with a pulse.
  void showButtons();

  // The screen's hooks call these.
  void enter(bool credited);
  void exit(bool credited);
  void destroy();
  void overlayShown();
  void overlayHidden();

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

  void startReveal();
  void revealRows();
  void slideRowIn(engine::Handle<engine::Group> row, std::function<void()> then);
  void revealScore();
  void pulse(const ButtonRef& button);
  void countTo(Figure& figure, double target, std::function<void()> onFirstStep = {}, std::function<void()> onEnd = {});
  void show(Figure& figure, double value);
  void showTopBar();
  void stopCoinLoop();

  Registry& r_;
  const engine::Scene& scene_;
  std::function<void()> menuAction_, leaderboardsAction_;
  RunCredit credit_;
  ResultsReveal steps_;
  double panelHomeX_ = 0;
  double topBarHomeY_ = 0;

  engine::Handle<engine::Group> panel_, metresRow_, coinsRow_, scoreRow_;
  engine::Handle<engine::Image> crown_;
  engine::Handle<engine::Text> silver_, best_;
  Figure metres_, coins_, score_;
  ButtonRef menu_, character_, moreGames_, playAgain_, leaderboards_;
};

engine::TweenTo xTo(double x);
engine::TweenTo yTo(double y);

}  // namespace game
