#pragma once
// `G_plugin/numberBoard`: a number shown in digit pictures, one sprite per digit with ten
// one-frame sequences "1" to "10" (digit d shows sequence d + 1).
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "game/shell/ui/Special.hpp"

namespace game {

struct DigitFrames {
  /// The sheet every digit picture is cut from.
  engine::SheetRef sheet;
  /// The frame names of the digits 0 to 9.
  std::array<std::string, 10> frames;
};

class NumberBoard {
 public:
  /// A board in `parent`: (x, y) is the units digit's place (left-aligned: the place before the
  /// first digit), space the distance between digits, visible every digit's visibility, scale an
  /// optional pair for the digits of the right-aligned layout.
  static std::shared_ptr<NumberBoard> init(engine::Engine& engine, engine::Group& parent, DigitFrames digits, double x,
                                           double y, double space, bool visible = true,
                                           std::optional<ScalePair> scale = std::nullopt, bool left = false);

  /// Shows the whole part of n (a negative n as 0) and remembers n.
  void showNumber(double n);
  double getNumber() const { return number; }
  /// Removes the digits and the board.
  void dest();

  // The names the UI kit's newText offers for the same board.
  void text(double n) { showNumber(n); }
  double gettext() const { return getNumber(); }
  void clear() { dest(); }

  engine::Handle<engine::Group> group;
  /// The number last shown.
  double number = 0;
  /// Digit pictures, the units digit first (left-aligned: the most significant first).
  std::vector<engine::Handle<engine::Sprite>> digits;

 private:
  NumberBoard(engine::Engine& engine) : engine_(engine) {}
  engine::Handle<engine::Sprite> makeDigit();

  engine::Engine& engine_;
  DigitFrames frames_;
  std::vector<engine::SpriteSequence> sequences_;
  double x_ = 0, y_ = 0, space_ = 0;
  bool visible_ = true, left_ = false;
  std::optional<ScalePair> scale_;
};

/// The digits of the whole part of n, most significant first: "0" for anything below 1.
std::string wholeDigits(double n);

}  // namespace game
