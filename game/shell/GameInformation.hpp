#pragma once
// `gameInformation`, the run record: the figures of the last run, made anew (all zero) at every
// run start and kept afterwards for the result scenes, which read it after the run has been left.
//
// Coins are counted in whole tenths: a silver piece is one tenth, a gold coin ten. Adding tenths
// as decimal fractions drifts (ten 0.1 steps do not make 1.0), so the record never holds them;
// `textNum()` gives the figure as a number for readers that want one.
#include <cstdint>

namespace game::run {

struct GameInformation {
  /// Coins collected, in tenths of a coin (`textNum` × 10).
  int64_t textTenths = 0;
  /// Metres flown, a whole number.
  int64_t runAll = 0;
  /// Obstacles destroyed.
  int killed = 0;
  /// Power-up items and ammunition packs taken.
  int prp = 0;
  /// Head-start dashes bought in this run.
  int headstartNum = 0;
  /// Life points.
  int power = 0;
  /// Ammunition; may carry a fraction when the capacity does.
  double magic = 0;
  /// Race only: the app clock at the start (ms), replaced by the race's duration in ms at death.
  double MultiplayerTime = 0;

  /// `textNum`: coins with their tenths (exact to one decimal place).
  double textNum() const { return static_cast<double>(textTenths) / 10.0; }
  /// The whole coins (the coin board, the credit of `coin`).
  int64_t wholeCoins() const { return textTenths >= 0 ? textTenths / 10 : -((-textTenths + 9) / 10); }
  /// The silver pieces left over after the whole coins, 0 to 9 (the silver board).
  int silverPieces() const { return static_cast<int>(textTenths - wholeCoins() * 10); }
  /// Adds coins given in tenths (a silver piece under the multiplier 2 is 2).
  void addTenths(int64_t tenths) { textTenths += tenths; }
};

/// Tenths of a coin value given as a decimal number (0.1 -> 1, 1 -> 10, 50 -> 500), rounded to
/// the nearest tenth so that a value written as 0.1 counts as exactly one tenth.
int64_t tenthsOf(double coins);

}  // namespace game::run
