#pragma once
// `numberBoard`: a whole number drawn as a row of digit pictures, one picture file per digit
// value. Each digit place is an image stack of the ten pictures showing one of them, so a number
// with as many digits as the last one only changes which picture each place shows.
#include <string>
#include <vector>

#include "engine/display/Display.hpp"

namespace game::run {

class NumberBoard {
 public:
  /// `init`: an empty board (no digits until the first showNumber) in `parent`. `left` boards
  /// grow rightwards from one spacing right of the anchor; the others put their units digit on the
  /// anchor and grow leftwards.
  NumberBoard(engine::Display& display, engine::Group& parent, std::vector<std::string> digitImages, double unitX,
              double unitY, double digitSpace, bool visible, bool leftBoard);

  /// Shows the whole number n (a negative n shows 0; fractions are cut off).
  void showNumber(double n);
  /// `dest`: removes every digit place; the board's group stays, empty.
  void dest();

  /// The board's group.
  engine::Handle<engine::Group> group() const { return group_; }
  /// The digit places in use, units last on a left board and first on a right one.
  const std::vector<engine::Handle<engine::ImageStack>>& digitSet() const { return digitSet_; }
  /// The number last shown (after the negative-to-zero rule), or -1 before the first.
  long long shown() const { return shown_; }

  std::vector<std::string> numberImageSet;
  double unitPlaceX = 0, unitPlaceY = 0, space = 0;
  bool isVisible = true, left = false;

 private:
  engine::Display* display_;
  engine::Handle<engine::Group> group_;
  std::vector<engine::Handle<engine::ImageStack>> digitSet_;
  long long shown_ = -1;
};

/// The ten file names "<prefix>00.png" ... "<prefix>09.png" ("text/coin_" gives the coin digits).
std::vector<std::string> digitFiles(const std::string& prefix);

}  // namespace game::run
