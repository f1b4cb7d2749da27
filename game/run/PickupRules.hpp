#pragma once
// The numbers behind the pick-ups: which random item a row gives, whether a random coin is gold,
// what a coin adds to the run's coins, and how big a coin's sensor is.
#include <cstdint>
#include <string>

namespace game::run {

/// The power-up items and the ammunition pack.
enum class ItemKind { None, Shield, Magnet, SpeedUp, Double, Ammo };

/// The item for a draw r of 1 to 100: outside a boss fight each power-up comes with 3 %, the
/// ammunition pack with 6 % and nothing with 82 %; while a boss is due or on (`isboss`) only
/// the pack, with 79 %.
ItemKind itemFor(int r, bool isboss);

/// The item's picture on the game sheet and its `id` ("invincible", "magnet", "speedup" with the
/// id "showTime", "double", "recover_adv" with the id "recover"); empty for None.
std::string itemFrame(ItemKind kind);
std::string itemId(ItemKind kind);

/// Whether a coin drawn with r (1 to 100) is gold, for the character's gold chance in percent.
inline bool coinIsGold(int r, double gold) { return !(r > gold); }

/// A coin's value in tenths of a coin: a gold coin 10, a silver piece 1.
inline int64_t coinValueTenths(bool gold) { return gold ? 10 : 1; }

/// What a coin adds to the run's coins, in tenths: its value, doubled under X2, times the game
/// record's coin multiplier (2). A gold coin thus adds 20 tenths, 40 under X2.
int64_t coinCreditTenths(int64_t valueTenths, bool doubleCoins, double multiple);

/// The radius of the big sensor a coin has while the magnet is on.
inline constexpr double kMagnetSensorRadius = 200;

/// A coin's sensor radius: 200 with the magnet on; otherwise half its width, plus 4 when the coin
/// factory makes it (the magnet's refresh back to small leaves the 4 out).
inline double coinSensorRadius(bool magnetOn, double coinWidth, bool fromFactory) {
  if (magnetOn) return kMagnetSensorRadius;
  return coinWidth / 2 + (fromFactory ? 4 : 0);
}

/// How long a coin taken under the magnet flies to the aircraft: half a millisecond per px.
inline double magnetFlightMs(double distance) { return distance / 600 * 300; }

}  // namespace game::run
