#pragma once
// `SceneChallenge`, the challenge set-up: the player builds a stake and a distance in steps of
// 100, 500 and 1000, sees the contract (stake, distance, odds, payout) and starts the challenge
// run, which takes the stake from the coins. Three steps: the stake, then the distance, then
// ready to play; the stake and distance buttons step back to clear what was set.
#include "engine/scene/Scene.hpp"
#include "engine/timing/TimerManager.hpp"
#include "game/menus/ContractCard.hpp"
#include "game/shell/ui/Button.hpp"

namespace game {

class Registry;

class SceneChallenge : public engine::Scene {
 public:
  /// Started: Play has taken the stake; the run is on its way and nothing here acts again.
  enum class Step { Stake, Distance, Ready, Started };

  /// Where the stake and distance buttons stand, as fractions of the width: built, stepped
  /// back, and beside the card.
  static constexpr double kStakeBuiltX = 138.0 / 960;
  static constexpr double kLeftX = 132.0 / 960;
  static constexpr double kBesideCardX = 262.0 / 960;
  /// How far the card moves left when the terms are ready.
  static constexpr double kCardShift = 20.0 / 960;
  static constexpr double kStakeMoveMs = 500;
  static constexpr double kMoveMs = 300;

  explicit SceneChallenge(Registry& registry) : r_(registry) {}

  void onCreate(engine::Group& view, const engine::Value& params) override;
  void onEnter() override;
  void onExit() override;
  void onOverlayShown(const std::string& overlayName) override;
  void onOverlayHidden(const std::string& overlayName) override;

  Step step() const { return step_; }
  /// The amounts as their buttons' labels hold them (no label counts as 0).
  double stake() const;
  double distance() const;

 private:
  /// A panel of three step buttons and an OK button beside one of the two amount buttons.
  struct Panel {
    engine::Handle<engine::Group> group;
    ButtonRef steps[3], ok;
  };

  void buildAmountButtons(engine::Group& view);
  Panel buildPanel(engine::Group& view, const char* background, const char* unit, double y,
                   void (SceneChallenge::*onStep)(double), void (SceneChallenge::*onOk)());
  void buildPlayButton(engine::Group& view);
  void showTopBar();

  void addStake(double coins);
  void confirmStake();
  void addDistance(double metres);
  void confirmDistance();
  void onStakeButton();
  void onDistanceButton();
  void play();

  void backToStake();
  void backToDistance();
  void setAmount(const ButtonRef& button, double amount);
  void moveX(engine::Handle<engine::Node> target, engine::TweenHandle& running, double x, double time,
             std::function<void()> then = {});

  Registry& r_;
  Step step_ = Step::Stake;
  ButtonRef stakeButton_, distanceButton_, play_;
  Panel stakePanel_, distancePanel_;
  ContractCard card_;
  double cardHomeX_ = 0;
  engine::TweenHandle stakeMove_, distanceMove_, cardMove_;
};

}  // namespace game
