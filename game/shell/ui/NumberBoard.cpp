/*
 * Shows a number as a row of sprites, one for each decimal digit. init stores the layout and
 * prepares ten sequences, and showNumber then turns the number into a string, adds or removes
 * sprites until their count matches, and sets the place and sequence of each. Sprites are kept
 * between calls, so a changing number reuses them.
 */
#include "game/shell/ui/NumberBoard.hpp"

#include <cmath>
#include <cstdio>

namespace game {

std::string wholeDigits(double n) {
  // Counted from the digits themselves: a logarithm's rounding would give 1000 three digits.
  if (!(n >= 1) || !std::isfinite(n)) return "0";
  // The largest double has 309 digits before the point, so the buffer holds any finite value.
  // 1234.9 is floored first and gives "1234", where %.0f alone would round up.
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.0f", std::floor(n));
  return buffer;
}

std::shared_ptr<NumberBoard> NumberBoard::init(engine::Engine& engine, engine::Group& parent, DigitFrames digits,
                                               double x, double y, double space, bool visible,
                                               std::optional<ScalePair> scale, bool left) {
  std::shared_ptr<NumberBoard> board(new NumberBoard(engine));
  board->group = engine.display().newGroup(parent);
  board->frames_ = std::move(digits);
  board->x_ = x;
  board->y_ = y;
  board->space_ = space;
  board->visible_ = visible;
  board->scale_ = scale;
  board->left_ = left;
  const auto& sheet = board->frames_.sheet;
  for (int d = 0; d < 10; ++d) {
    const std::string& name = board->frames_.frames[static_cast<size_t>(d)];
    const int index = sheet ? sheet->frameIndex(name) : 0;
    // Index 0 stands for a frame that was not found, or for a missing sheet.
    if (index == 0) {
      engine.log().line("[numberBoard] frame not found: " + name + (sheet ? " in " + sheet->texture() : ""));
    }
    // A missing frame leaves its sequence out: that digit keeps the picture it had.
    board->sequences_.push_back({std::to_string(d + 1), index ? std::vector<int>{index} : std::vector<int>{}, 1000, 1});
  }
  return board;
}

engine::Handle<engine::Sprite> NumberBoard::makeDigit() {
  auto sprite = engine_.display().newSprite(*group, frames_.sheet, sequences_);
  if (!left_ && scale_) sprite->scale(scale_->x, scale_->y);
  return sprite;
}

void NumberBoard::showNumber(double n) {
  number = n;
  if (!group) return;
  const std::string shown = wholeDigits(n);
  const size_t count = shown.size();
  // Going from 100 to 99 drops the last sprite, which is the hundreds digit when right-aligned;
  // the others stay and are set again below.
  while (digits.size() > count) {
    if (auto* sprite = digits.back().get()) sprite->removeSelf();
    digits.pop_back();
  }
  while (digits.size() < count) digits.push_back(makeDigit());
  for (size_t k = 0; k < count; ++k) {
    engine::Sprite* sprite = digits[k].get();
    if (!sprite) continue;
    // Left-aligned: k counts from the most significant digit; otherwise from the units.
    const char digit = left_ ? shown[k] : shown[count - 1 - k];
    // With x_ 100 and space_ 20, 305 right-aligned puts 5 at 100, 0 at 80 and 3 at 60;
    // left-aligned it puts 3 at 120, 0 at 140 and 5 at 160.
    sprite->x = left_ ? x_ + space_ * static_cast<double>(k + 1) : x_ - space_ * static_cast<double>(k);
    sprite->y = y_;
    sprite->setSequence(std::to_string(digit - '0' + 1));
    sprite->isVisible = visible_;
  }
}

void NumberBoard::dest() {
  for (auto& d : digits) {
    if (auto* sprite = d.get()) sprite->removeSelf();
  }
  digits.clear();
  if (auto* g = group.get()) g->removeSelf();
}

}  // namespace game
