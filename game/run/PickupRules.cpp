/*
 * Maps a random draw to an item, an item to its picture and id, and a coin's value to its credit,
 * all as pure functions without shared state.
 */
#include "game/run/PickupRules.hpp"

#include <cmath>

namespace game::run {

// The width of each inclusive range is its percentage. Draws 10 to 12 and those above 21 fall
// through to None, and in a boss fight so do 1 and 81 upwards.
ItemKind itemFor(int r, bool isboss) {
  if (isboss) return r >= 2 && r <= 80 ? ItemKind::Ammo : ItemKind::None;
  if (r >= 1 && r <= 3) return ItemKind::Shield;
  if (r >= 4 && r <= 6) return ItemKind::Magnet;
  if (r >= 7 && r <= 9) return ItemKind::SpeedUp;
  if (r >= 13 && r <= 15) return ItemKind::Double;
  if (r >= 16 && r <= 21) return ItemKind::Ammo;
  return ItemKind::None;
}

std::string itemFrame(ItemKind kind) {
  switch (kind) {
    case ItemKind::Shield: return "invincible";
    case ItemKind::Magnet: return "magnet";
    case ItemKind::SpeedUp: return "speedup";
    case ItemKind::Double: return "double";
    case ItemKind::Ammo: return "recover_adv";
    case ItemKind::None: break;
  }
  return "";
}

std::string itemId(ItemKind kind) {
  switch (kind) {
    case ItemKind::Shield: return "invincible";
    case ItemKind::Magnet: return "magnet";
    case ItemKind::SpeedUp: return "showTime";
    case ItemKind::Double: return "double";
    case ItemKind::Ammo: return "recover";
    case ItemKind::None: break;
  }
  return "";
}

int64_t coinCreditTenths(int64_t valueTenths, bool doubleCoins, double multiple) {
  // The multiplier is a whole number in every shipped record; rounding keeps a stray fraction
  // from turning into a drift of tenths.
  const double credit = double(valueTenths) * (doubleCoins ? 2 : 1) * multiple;
  // llround has no defined result for NaN or infinity, so such a credit counts as nothing.
  return std::isfinite(credit) ? std::llround(credit) : 0;
}

}  // namespace game::run
