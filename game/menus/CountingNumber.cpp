/*
 * Counts a shown number towards a new value with a repeating timer. The stored value moves with
 * each step, so it is what the text shows at that moment and not the target of the count.
 */
#include "game/menus/CountingNumber.hpp"

#include "game/shell/GrpTop.hpp"

namespace game {

void CountingNumber::countBy(double difference, std::function<void()> onFirstStep, std::function<void()> onEnd) {
  if (!engine_) return;
  engine::TimerManager& managed = engine_->managed();
  managed.cancel(count_);
  count_ = {};
  const CountSteps steps = countSteps(difference);
  if (steps.steps == 0) {
    if (steps.remainder != 0) show(value_ + steps.remainder);
    if (steps.remainder != 0 && onFirstStep) onFirstStep();
    if (onEnd) onEnd();
    return;
  }
  count_ = managed.timer(
      kStepMs,
      [this, step = steps.step, onFirstStep = std::move(onFirstStep)](engine::TimerHandle, int count) {
        show(value_ + step);
        if (count == 1 && onFirstStep) onFirstStep();
      },
      steps.steps,
      [this, remainder = steps.remainder, onEnd = std::move(onEnd)] {
        show(value_ + remainder);
        if (onEnd) onEnd();
      },
      owner_);
}

void CountingNumber::show(double value) {
  value_ = value;
  if (engine::Text* text = text_.get()) text->setText(engine::formatNumber(value));
}

}  // namespace game
