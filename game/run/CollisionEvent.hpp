#pragma once
// `CollisionEvent`: what a contact does to the aircraft once the collision rules have decided
// that it counts. The power-up items (shield, magnet, X2 coins, speed-up) set their flag and
// duration on the aircraft, switch on its effect and send their event, which starts their timers;
// a taken item or coin flies off; a coin is credited; a hit opens the 2000 ms hit window with its
// sound, effect and blink. It also makes the two random pick-ups of the level rows: a coin, gold
// by the character's chance, and an item drawn by fixed odds that change while a boss is due.
#include <string>

#include "engine/display/Handle.hpp"
#include "engine/display/Sprite.hpp"

namespace game {

class Registry;

class CollisionEvent {
 public:
  explicit CollisionEvent(Registry& registry) : r_(registry) {}
  CollisionEvent(const CollisionEvent&) = delete;
  CollisionEvent& operator=(const CollisionEvent&) = delete;

  /// The power-up items: the item's flight, then the power-up on for its full duration.
  void shield(const engine::Handle<engine::Node>& item);
  void magnet(const engine::Handle<engine::Node>& item);
  void double_(const engine::Handle<engine::Node>& item);
  void showTime(const engine::Handle<engine::Node>& item);
  /// An ammunition pack's flight (the ammunition itself is the collision rules').
  void addPower(const engine::Handle<engine::Node>& item);
  /// A coin taken: its credit in the run record and its flight to the aircraft; "coinselect".
  void coin(const engine::Handle<engine::Node>& coin);
  /// The hit reaction to an obstacle of kind `obstacleId`: the hit window opens for 2000 ms
  /// (the event "hitTime"), with the shock of a blade or the burst of anything else, and a blink.
  void clickshield(const std::string& obstacleId);

  /// A new coin, silver or gold by the character's gold chance, with `id` "coin"; not placed.
  engine::Handle<engine::Sprite> randomCoin();
  /// A new power-up item or ammunition pack by the odds, or nothing; not placed.
  engine::Handle<engine::Node> randomProp();

 private:
  void itemFlight(const engine::Handle<engine::Node>& item);
  void effect(const std::string& name);

  Registry& r_;
};

}  // namespace game
