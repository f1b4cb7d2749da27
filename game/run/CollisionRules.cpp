/*
 * Decides what a contact means without changing anything: each function maps an object's id, plus
 * the shield and hit window where they matter, to a reaction for the caller to carry out. Flags
 * left unset mean no action, so an unknown id yields an empty reaction.
 */
#include "game/run/CollisionRules.hpp"

namespace game::run {
namespace {

bool isOneOf(std::string_view id, std::initializer_list<std::string_view> ids) {
  for (std::string_view candidate : ids) {
    if (id == candidate) return true;
  }
  return false;
}

// Objects that blow up when they meet the aircraft or a bullet.
bool isExplosive(std::string_view id) { return isOneOf(id, {"mine", "torpedo", "bigfish", "depthbomb"}); }

// The ids differ from the kinds in places: "recover" is ammunition and "invincible" the shield.
// Both tutorial coin ids share one kind.
Pickup pickupOf(std::string_view id) {
  if (id == "recover") return Pickup::Ammo;
  if (id == "showTime") return Pickup::SpeedUp;
  if (id == "invincible") return Pickup::Shield;
  if (id == "double") return Pickup::Double;
  if (id == "magnet") return Pickup::Magnet;
  if (id == "coin") return Pickup::Coin;
  if (id == "topCoins" || id == "buttomCoins") return Pickup::TutorialTarget;
  return Pickup::None;
}

}  // namespace

bool isBlade(std::string_view id) { return isOneOf(id, {"propeller1", "propeller2", "propeller3"}); }

AircraftReaction aircraftContact(std::string_view id, bool shielded, bool hitWindowOpen) {
  AircraftReaction r;
  // Obstacles that the hit window lets the aircraft pass through untouched.
  const bool counts = !hitWindowOpen;
  if (isBlade(id)) {
    // Returning before spend is set leaves the blade unspent by a touch inside the hit window.
    if (!counts) return r;
    if (shielded) {
      r.destroyBlade = true;
    } else {
      r.damage = r.spend = r.markBoom = true;
    }
  } else if (isExplosive(id)) {
    if (!counts) return r;
    // Shielded or not, the object blows up and is spent; the shield decides whether it counts as a
    // kill or as damage.
    r.explode = r.hide = r.spend = true;
    (shielded ? r.kill : r.damage) = true;
  } else if (id == "verticalsensor") {
    if (!counts) return r;
    if (shielded) {
      r.destroyBlade = true;
    } else {
      r.damage = r.spend = true;
    }
  } else if (id == "land") {
    // A tower is spent by any touch, even one inside the hit window.
    r.spend = true;
    if (counts && shielded) r.explode = r.hide = r.kill = true;
    if (counts && !shielded) r.damage = true;
  } else if (id == "fire") {
    // Spent even when the shield or the hit window prevents the damage.
    r.spend = true;
    r.damage = counts && !shielded;
  } else if (id == "fffff") {
    // The beam is never spent: every new contact outside the hit window hurts.
    r.damage = counts && !shielded;
  } else if (id == "enemybullet") {
    r.spend = r.remove = true;
    r.damage = counts && !shielded;
  } else if (id == "delaymine") {
    // Contact just lights the fuse; whether it hurts is settled later by delayBlastOutcome.
    r.startFuse = r.spend = true;
  } else if (id == "wall") {
    // Not spent, so a wall can bump the aircraft again.
    r.wallBump = true;
    r.damage = counts && !shielded;
  } else if (id == "bossLine") {
    r.bossLine = true;
  } else if (Pickup p = pickupOf(id); p != Pickup::None) {
    // Pickups ignore both the shield and the hit window.
    r.pickup = p;
    r.spend = true;
  }
  return r;
}

BulletReaction bulletContact(std::string_view id) {
  BulletReaction r;
  if (isBlade(id) || id == "verticalsensor") {
    r.destroyBlade = r.removeBullet = r.spend = true;
  } else if (isExplosive(id) || id == "land") {
    r.explode = r.kill = r.removeBullet = r.hide = r.spend = true;
  } else if (id == "delaymine") {
    r.delayBlast = r.kill = r.removeBullet = r.spend = true;
  } else if (id == "wall") {
    // A wall stops the bullet and takes no harm itself.
    r.removeBullet = true;
  } else if (id == "boss") {
    r.bossHit = true;
  } else if (id == "plane") {
    r.planeHit = true;
  }
  return r;
}

BlastOutcome delayBlastOutcome(bool fromBullet, double distance, double ringRadius, bool shielded, bool hitWindowOpen) {
  // The ring's edge counts as inside: at radius 120, a distance of 120 still hits and 121 does
  // not. A blast set off by a bullet spares the aircraft at any distance.
  if (fromBullet || hitWindowOpen || distance > ringRadius) return BlastOutcome::Nothing;
  return shielded ? BlastOutcome::Kill : BlastOutcome::Damage;
}

}  // namespace game::run
