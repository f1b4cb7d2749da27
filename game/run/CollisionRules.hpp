#pragma once
// What a contact with a world object does, decided by the object's `id` alone plus the two
// states of the aircraft that matter: its shield and its hit window (the 2000 ms after a hit in
// which obstacles are passed through). The listeners of the aircraft and of the bullets look the
// answer up here and then carry it out, so the whole rule book is this one table.
#include <string_view>

namespace game::run {

/// The pick-up a contact starts (its effect is CollisionEvent's).
enum class Pickup {
  None,
  /// "recover": five shots of ammunition.
  Ammo,
  /// "showTime": the speed-up.
  SpeedUp,
  /// "invincible": the shield.
  Shield,
  /// "double": X2 coins.
  Double,
  Magnet,
  /// A coin: its credit and flight.
  Coin,
  /// "topCoins" or "buttomCoins": a tutorial target.
  TutorialTarget,
};

/// What the aircraft's contact with an object does. Every flag is one step; the listener runs
/// the steps that are set (explosion and hiding before the damage, spending last).
struct AircraftReaction {
  /// The hit reaction and two life points lost.
  bool damage = false;
  /// An explosion at the object.
  bool explode = false;
  bool hide = false;
  /// The object ignores every later contact (`istrue`).
  bool spend = false;
  /// One more obstacle destroyed (`killed`).
  bool kill = false;
  /// A blade or barrier destroyed: its explosions, its one kill, hidden and spent.
  bool destroyBlade = false;
  /// A blade that hurt the aircraft (`isboom`); it stays in place.
  bool markBoom = false;
  /// A delay mine's fuse starts; the blast follows after the fuse time.
  bool startFuse = false;
  /// A wall: the run loop leaves the aircraft's velocity to the push-back for 500 ms.
  bool wallBump = false;
  /// The object is taken out of the world at once (an escort's shot).
  bool remove = false;
  /// The boss line: the boss fight begins.
  bool bossLine = false;
  Pickup pickup = Pickup::None;

  bool operator==(const AircraftReaction&) const = default;
  /// True when nothing at all happens.
  bool none() const { return *this == AircraftReaction{}; }
};

/// The aircraft touches an object of kind `id`. `shielded`: its shield is on; `hitWindowOpen`:
/// a hit less than 2000 ms ago still protects it.
AircraftReaction aircraftContact(std::string_view id, bool shielded, bool hitWindowOpen);

/// What a bullet's contact with an object does.
struct BulletReaction {
  bool destroyBlade = false;
  bool explode = false;
  bool hide = false;
  bool spend = false;
  bool kill = false;
  /// A delay mine blasts at once, harmless to the aircraft.
  bool delayBlast = false;
  /// The bullet's listener is detached and the bullet removed from the world.
  bool removeBullet = false;
  /// A bullet on the boss or on one of its escort planes (the boss fight's rules).
  bool bossHit = false;
  bool planeHit = false;

  bool operator==(const BulletReaction&) const = default;
  bool none() const { return *this == BulletReaction{}; }
};

/// A bullet touches an object of kind `id`.
BulletReaction bulletContact(std::string_view id);

/// The blades: hits by them shock the aircraft instead of bursting.
bool isBlade(std::string_view id);

/// A delay mine's blast and the aircraft: what it costs or counts.
enum class BlastOutcome { Nothing, Damage, Kill };

/// The blast of a delay mine: a blast set off by a bullet never touches the aircraft; otherwise
/// the aircraft is caught when its centre lies within `ringRadius` of the mine's centre and its
/// hit window is closed, and then loses life unless shielded (shielded, it counts a kill).
BlastOutcome delayBlastOutcome(bool fromBullet, double distance, double ringRadius, bool shielded, bool hitWindowOpen);

}  // namespace game::run
