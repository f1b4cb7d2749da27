#pragma once
// The player's coins, `coin` in the game record's `data`: every screen that reads, spends or
// pays coins goes through here, so the balance keeps one set of rules. It is a whole number from
// 0 to the most coins a record may hold; a spend the balance does not cover takes nothing, and a
// credit stops at the top.
#include "engine/storage/Value.hpp"
#include "game/shell/CheckedNumber.hpp"

namespace game {

class Record;

/// The range of a coin balance (and of any price or reward a record holds).
inline constexpr NumberRange kCoinRange{0, kMostCoins};

class Wallet {
 public:
  /// The wallet kept in a game record's `data` table.
  explicit Wallet(engine::Value& data) : data_(data) {}
  /// The wallet of the game record (its `data` is made when missing).
  static Wallet of(Record& game);

  /// The balance of a `data` table, brought into range: a missing or unreadable one is 0.
  static double balanceOf(const engine::Value& data);
  /// The balance of the game record, or 0 without one.
  static double balanceOf(const Record* game);

  double balance() const { return balanceOf(data_); }
  /// The price is a number of at least 0 that the balance covers.
  bool canAfford(double price) const;
  /// Takes the price when the wallet can afford it; otherwise takes nothing and says so.
  bool spend(double price);
  /// Adds an amount of at least 0 (a fraction of a coin is dropped), up to the most coins.
  void credit(double amount);

 private:
  engine::Value& data_;
};

}  // namespace game
