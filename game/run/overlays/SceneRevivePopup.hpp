#pragma once
// `SceneRevivePopup`, the revive offer (modal) when life runs out in a normal run: three seconds
// to buy a revive with coins. Paying brings the aircraft back with full life and a shield and
// resumes the run; giving up, or letting the bar run out, leads to the run results. A player
// short of coins is sent to the coins popup, which comes back to a fresh offer.
//
// The offer is settled once: the first of a purchase, a give-up, the bar's end or the coins popup
// wins, and nothing else acts afterwards. A purchase takes the coins and revives the run in one
// step, and only while the run is there to be revived, so coins are never taken for a revive that
// a scene change in between would lose.
#include <cstdint>

#include "engine/scene/Scene.hpp"
#include "game/shell/ui/Button.hpp"
#include "game/shell/ui/ProgressBar.hpp"

namespace game {
class Registry;
}

namespace game::run {

class SceneGame;

/// The price of a revive in whole coins: ⌊(⌊metres / 2⌋ + reviveequipment) × revive⌋, and 1 when
/// that is 0 or less (or not a number).
int64_t revivePrice(int64_t runAll, double reviveequipment, double revive);

class SceneRevivePopup : public engine::Scene {
 public:
  /// The bar: five steps of 600 ms, from 5 down to 0.
  static constexpr double kSteps = 5;
  static constexpr double kStepMs = 600;

  explicit SceneRevivePopup(Registry& registry) : r_(registry) {}

  void onCreate(engine::Group& view, const engine::Value& params) override;
  void onExit() override;
  void onDestroy() override;

  /// The price of this showing.
  int64_t price() const { return price_; }
  /// The revive button's tap: a purchase when the balance covers the price, else the coins popup.
  void tapRevive();
  /// The give-up button's tap.
  void tapGiveUp();

 private:
  /// The run scene when it is the current scene and can take a revive; nullptr otherwise.
  SceneGame* runToRevive() const;
  void destroyBar();
  void giveUp();

  Registry& r_;
  int64_t price_ = 1;
  bool settled_ = false;
  ProgressRef bar_;
  ButtonRef revive_, giveUp_;
};

}  // namespace game::run
