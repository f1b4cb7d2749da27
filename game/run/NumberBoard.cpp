#include "game/run/NumberBoard.hpp"

#include <algorithm>
#include <cmath>

namespace game::run {

NumberBoard::NumberBoard(engine::Display& display, engine::Group& parent, std::vector<std::string> digitImages,
                         double unitX, double unitY, double digitSpace, bool visible, bool leftBoard)
    : numberImageSet(std::move(digitImages)),
      unitPlaceX(unitX),
      unitPlaceY(unitY),
      space(digitSpace),
      isVisible(visible),
      left(leftBoard),
      display_(&display) {
  group_ = display_->newGroup(parent);
}

void NumberBoard::showNumber(double value) {
  engine::Group* group = group_.get();
  if (!group) return;
  // Whole numbers only; a negative one shows 0. Counting the digits on the integer avoids the
  // log10 rounding of numbers just below a power of ten.
  constexpr double kLargest = 1e18;  // keeps the cast defined; no board shows such a figure
  long long n = value > 0 && std::isfinite(value) ? static_cast<long long>(std::min(value, kLargest)) : 0;
  int digits = 1;
  for (long long rest = n / 10; rest > 0; rest /= 10) ++digits;

  // Places beyond the new length go; the remaining ones are reused.
  while (static_cast<int>(digitSet_.size()) > digits) {
    if (engine::ImageStack* slot = digitSet_.back().get()) slot->removeSelf();
    digitSet_.pop_back();
  }
  for (int j = 1; j <= digits; ++j) {
    // Left board: slot j holds the j-th digit from the left; right board: the digit of 10^(j-1).
    const int power = left ? digits - j : j - 1;
    long long scale = 1;
    for (int p = 0; p < power; ++p) scale *= 10;
    const int digit = static_cast<int>((n / scale) % 10);
    if (static_cast<int>(digitSet_.size()) < j || !digitSet_[j - 1].alive()) {
      auto slot = display_->newImageStack(*group, numberImageSet);
      if (static_cast<int>(digitSet_.size()) < j) {
        digitSet_.push_back(slot);
      } else {
        digitSet_[j - 1] = slot;
      }
    }
    engine::ImageStack& slot = *digitSet_[j - 1];
    slot.stopAtFrame(digit + 1);
    slot.x = left ? unitPlaceX + space * j : unitPlaceX - space * (j - 1);
    slot.y = unitPlaceY;
    slot.isVisible = isVisible;
    slot.toFront();
  }
  shown_ = n;
}

void NumberBoard::dest() {
  for (auto& slot : digitSet_) {
    if (engine::ImageStack* stack = slot.get()) stack->removeSelf();
  }
  digitSet_.clear();
  shown_ = -1;
}

std::vector<std::string> digitFiles(const std::string& prefix) {
  std::vector<std::string> files;
  for (int d = 0; d < 10; ++d) files.push_back(prefix + "0" + std::to_string(d) + ".png");
  return files;
}

}  // namespace game::run
