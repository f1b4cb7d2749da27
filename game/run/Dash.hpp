#pragma once
// The head-start dash: once per run, at the first regular segment pick, a normal run offers a
// dash for coins for 8000 ms (a race makes the offer but keeps it hidden; a challenge makes
// none). Taking it flies the aircraft 15000 px in 6000 ms at mid-height, shielded, and adds
// 600 × `fast` metres at once; a fresh shield of its normal length follows.
#include "engine/core/ListenerList.hpp"
#include "engine/display/Group.hpp"
#include "engine/display/Handle.hpp"
#include "engine/display/Image.hpp"
#include "engine/input/TouchEvent.hpp"
#include "engine/timing/TimerManager.hpp"
#include "game/shell/PlayerType.hpp"

namespace game::run {

class RunWorld;

/// `dashPrice`: floor((300 × 2^dashes bought + `headstartequipment`) × `headstart`).
double dashPrice(int headstartNum, const PlayerType& type);

class Dash {
 public:
  explicit Dash(RunWorld& world) : world_(world) {}

  /// `offerDash`: shows the offer when the coins cover the price.
  void offerDash();
  /// `takeDash`: the offer's touch listener; true when it took the touch.
  bool takeDash(engine::TouchPhase phase);
  /// The price of the offer shown (0 before an offer).
  double price() const { return price_; }
  /// The offer's group (an image and its price), while it exists.
  engine::Handle<engine::Group> offer() const { return offer_; }
  bool offerOpen() const;
  /// The run is left.
  void cleanUp();

 private:
  void withdraw();

  RunWorld& world_;
  double price_ = 0;
  engine::Handle<engine::Group> offer_;
  engine::Handle<engine::Image> image_;
  engine::ListenerId listener_ = 0;
  engine::TimerHandle blink_;
};

}  // namespace game::run
