#pragma once
// One card of the character screen's slider: the card background with the character's portrait
// and either the lock, coin and price of a locked character, or the play image with its label
// of an owned one (shown only while the card is selected). The eleventh card is blank: it only
// lets the tenth character reach the top place of a two-card view.
#include <functional>

#include "engine/display/Group.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Text.hpp"
#include "engine/input/TouchEvent.hpp"

namespace game {

class Registry;

namespace figure {

class FigureCard {
 public:
  /// The drawing of a card that is not selected.
  static constexpr double kSmallWidth = 0.88, kSmallHeight = 0.8, kSmallAlpha = 0.7;

  /// Builds character k's card in `parent` (k 0 builds the blank card), drawn small.
  FigureCard(Registry& r, engine::Group& parent, int k);

  int character() const { return character_; }
  bool owned() const { return owned_; }
  engine::Handle<engine::Group> group() const { return group_; }
  /// Drawn at full size and opacity.
  bool large() const;
  void drawLarge();
  void drawSmall();
  /// The play image and its label (owned cards only).
  void showPlay(bool shown);
  bool playShown() const;

  /// A tap on the card, and on its play image.
  void onTap(std::function<bool(const engine::TapEvent&)> handler);
  void onPlay(std::function<bool(const engine::TapEvent&)> handler);

 private:
  int character_ = 0;
  bool owned_ = false;
  engine::Handle<engine::Group> group_;
  engine::Handle<engine::Image> play_;
  engine::Handle<engine::Text> playLabel_;
};

}  // namespace figure
}  // namespace game
