/*
 * Reads and changes the coin count in a record's data table. Each change starts from the balance
 * already brought into range and is clamped again before it is stored, so a bad stored value is
 * replaced at the next change.
 */
#include "game/shell/Wallet.hpp"

#include <cmath>

#include "game/shell/Stashling.hpp"

namespace game {
namespace {

constexpr const char* kCoinField = "coin";

// Refuses NaN, infinities and negatives; a negative price would otherwise add coins.
bool usableAmount(double amount) { return std::isfinite(amount) && amount >= 0; }

}  // namespace

Wallet Wallet::of(Record& game) { return Wallet(game["data"]); }

double Wallet::balanceOf(const engine::Value& data) {
  const engine::Value& coins = data.get(kCoinField);
  return coins.isNumber() ? clampToRange(coins.asNumber(), kCoinRange) : 0;
}

double Wallet::balanceOf(const Record* game) { return game ? balanceOf(game->fields().get("data")) : 0; }

bool Wallet::canAfford(double price) const { return usableAmount(price) && price <= balance(); }

bool Wallet::spend(double price) {
  if (!canAfford(price)) return false;
  data_.set(kCoinField, clampToRange(balance() - price, kCoinRange));
  return true;
}

void Wallet::credit(double amount) {
  if (!usableAmount(amount)) return;
  data_.set(kCoinField, clampToRange(balance() + amount, kCoinRange));
}

}  // namespace game
