#pragma once
// `SceneEnough`, the coins popup (modal). Its one parameter `Num` decides, once, what it shows:
//   a character number k   the unlock offer when the balance covers k's price, else "too few coins"
//   any text               "too few coins"
//   nothing                opened from the revive offer: "too few coins for a repair"; closing it
//                          shows the revive offer again, afresh
// Closing it otherwise returns to the screen below as it was.
#include <optional>
#include <string>

#include "engine/display/Text.hpp"
#include "engine/scene/Scene.hpp"
#include "game/shell/ui/Button.hpp"

namespace game {

class Registry;

class SceneEnough : public engine::Scene {
 public:
  /// What a parameter and the records make the popup show.
  struct Offer {
    /// The message's text key.
    std::string message;
    /// The character to unlock, when the popup offers it.
    std::optional<int> unlock;
    /// Opened from the revive offer.
    bool fromRevive = false;
  };
  /// Decides the offer for `Num` (nil for none) against the balance and the character prices.
  static Offer decide(const engine::Value& num, double coins, const engine::Value& fingure, bool isChina);

  explicit SceneEnough(Registry& registry) : r_(registry) {}

  void onCreate(engine::Group& view, const engine::Value& params) override;
  void onDestroy() override;

  const Offer& offer() const { return offer_; }
  /// The close button.
  void close();
  /// The confirm button: `unlockFigure`.
  void unlockFigure();

 private:
  Registry& r_;
  Offer offer_;
  bool done_ = false;
  ButtonRef close_, confirm_;
};

}  // namespace game
