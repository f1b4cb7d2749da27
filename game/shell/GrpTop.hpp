#pragma once
// `grpTop`, the top bar: one group kept above every scene for the whole process, with a back
// button on the left and the player's coins and silver on the right. Each scene shows or hides
// it, gives the back button its own handler, and asks it to show the current balance, which the
// coin count reaches by counting up or down visibly.
#include <functional>

#include "engine/display/Group.hpp"
#include "engine/display/Text.hpp"
#include "engine/timing/TimerManager.hpp"
#include "game/shell/ui/Button.hpp"

namespace game {

class Registry;

/// The steps of a count from one number to another: `steps` times `step`, then `remainder`.
struct CountSteps {
  int steps = 0;
  double step = 0;
  double remainder = 0;
};

/// Under 30 coins apart: one step of 1 per coin. Otherwise 30 equal whole steps (cut toward
/// zero) and what is left over, with the sign of the difference. Steps and remainder always add
/// up to the difference.
CountSteps countSteps(double difference);

class GrpTop {
 public:
  /// One step of the count, in ms.
  static constexpr double kStepMs = 10;

  explicit GrpTop(Registry& registry) : r_(registry) {}
  ~GrpTop();
  GrpTop(const GrpTop&) = delete;
  GrpTop& operator=(const GrpTop&) = delete;

  /// `new`: builds the bar afresh, with the current language's back label and the current counts,
  /// in place of the one before (shown; the start-up and the language chooser then hide it).
  void build();
  /// Shows the back button, its label and the bar, in front of everything else in its layer.
  void view();
  void hide();
  /// The back button's handler, run when a touch begins on the button.
  void back(std::function<void()> handler);
  /// Hides the back button and its label; the bar and the counts stay.
  void backView();
  /// Counts the coins towards `game.data.coin` when they differ, and shows `game.data.silver` at once.
  /// `notShownYet`: coins already paid that a later stage of the screen shows coming in.
  void setText(double notShownYet = 0);
  /// The bar's group.
  engine::Handle<engine::Group> grp() const { return group_; }

  /// The coin number shown now.
  double shownCoins() const { return shown_; }
  bool counting() const;

 private:
  void countTo(double target);
  void showCoins(double coins);

  Registry& r_;
  engine::Handle<engine::Group> group_;
  ButtonRef backButton_;
  engine::Handle<engine::Text> backLabel_, coinText_, silverText_;
  std::function<void()> onBack_;
  double coinRight_ = 0;
  double shown_ = 0;
  engine::TimerHandle count_;
};

}  // namespace game
