#pragma once
// A number on a result screen that counts to its new value in visible steps (the count animation
// `countTo`): the difference is added in single steps when it is under 30, else in 30 equal
// whole steps with the remainder at the end, one step every 10 ms on the timer and tween
// manager. A new count cancels the one running; a difference of 0 changes nothing.
#include <functional>

#include "engine/Engine.hpp"
#include "engine/display/Text.hpp"
#include "engine/timing/TimerManager.hpp"

namespace game {

class CountingNumber {
 public:
  /// One step of a count, in ms.
  static constexpr double kStepMs = 10;

  CountingNumber() = default;
  /// Counts on `text`; its timers belong to `owner` (the screen).
  CountingNumber(engine::Engine& engine, engine::Handle<engine::Text> text, engine::Owner owner)
      : engine_(&engine), text_(std::move(text)), owner_(owner) {}

  /// Adds `difference` to the shown number step by step. `onFirstStep` runs with the first step
  /// (at once for a single step), `onEnd` when the count has ended (at once for no difference).
  void countBy(double difference, std::function<void()> onFirstStep = {}, std::function<void()> onEnd = {});
  /// Counts from the shown number to `target`.
  void countTo(double target, std::function<void()> onFirstStep = {}, std::function<void()> onEnd = {}) {
    countBy(target - value_, std::move(onFirstStep), std::move(onEnd));
  }
  /// Shows `value` at once (a running count goes on from it).
  void show(double value);
  double value() const { return value_; }
  engine::Handle<engine::Text> text() const { return text_; }

 private:
  engine::Engine* engine_ = nullptr;
  engine::Handle<engine::Text> text_;
  engine::Owner owner_;
  double value_ = 0;
  engine::TimerHandle count_;
};

}  // namespace game
