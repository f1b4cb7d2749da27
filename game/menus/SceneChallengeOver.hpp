#pragma once
// `SceneChallengeOver`, the challenge result: it closes a challenge run. Entered straight from
// the run it credits the run as the run results do (without missions), decides the challenge
// (won when the metres reach the terms' distance), pays the payout on a win and saves, then
// reveals the figures in stages and lands the outcome's stamp on the contract card, where the
// payout is shown coming in. Entered from any other
// screen (the character screen's back button) it shows the same figures, the terms and the
// stamp at once and credits nothing.
#include "engine/display/Image.hpp"
#include "engine/scene/Scene.hpp"
#include "game/menus/ChallengeTerms.hpp"
#include "game/menus/ContractCard.hpp"
#include "game/menus/CreditRun.hpp"
#include "game/menus/ResultsBoard.hpp"

namespace game {

class Registry;

class SceneChallengeOver : public engine::Scene {
 public:
  /// The stamp comes down from three times its size in this long, then the card dips.
  static constexpr double kStampMs = 250;
  static constexpr double kDipMs = 100;
  static constexpr double kDipBy = 5;
  /// The stamp lies turned anticlockwise over the card.
  static constexpr double kStampRotation = -30;

  explicit SceneChallengeOver(Registry& registry) : r_(registry), board_(registry, *this) {}

  /// `params`: the terms {stake, distance, payout, odds}.
  void onCreate(engine::Group& view, const engine::Value& params) override;
  void onEnter() override;
  void onExit() override;
  void onDestroy() override;
  void onOverlayShown(const std::string& overlayName) override;
  void onOverlayHidden(const std::string& overlayName) override;

  /// Entered straight from the run: the run was credited here.
  bool credited() const { return credited_; }
  bool won() const { return won_; }
  const ChallengeTerms& terms() const { return terms_; }
  const RunCredit& credit() const { return credit_; }
  /// The payout has been added to the coins by this screen.
  bool paid() const { return paid_ > 0; }
  bool stampShown() const;
  double metresShown() const { return board_.metresShown(); }
  double coinsShown() const { return board_.coinsShown(); }
  double scoreShown() const { return board_.scoreShown(); }
  bool crownShown() const { return board_.crownShown(); }
  bool buttonsShown() const { return board_.buttonsShown(); }

 private:
  void buildCard(engine::Group& view);
  void landStamp();

  Registry& r_;
  ResultsBoard board_;
  bool credited_ = false;
  bool won_ = false;
  /// The payout this screen added to the coins, 0 when none.
  double paid_ = 0;
  ChallengeTerms terms_;
  RunCredit credit_;
  ContractCard card_;
  engine::Handle<engine::Image> stamp_;
};

}  // namespace game
