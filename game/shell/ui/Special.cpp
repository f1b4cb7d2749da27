/*
 * Plays ready-made effects on display objects, steps a shown number towards a target, and draws
 * random numbers that avoid recent ones. An effect builds its tweens with tweenOf, so they belong
 * to the object, and starts them on the managed or the plain side of the engine. Repeating effects
 * play their first round themselves, except coins, and leave the later ones to repeat, which
 * starts a managed timer and records it. These records sit in fields_ under the object's id, so
 * effects on one object share a single record.
 */
#include "game/shell/ui/Special.hpp"

#include <cmath>
#include <cstdlib>
#include <string>

#include "game/shell/ui/Utilities.hpp"

namespace game {

using engine::Handle;
using engine::Node;
using engine::TweenSpec;
using engine::TweenTo;

namespace {
// A tween of an object that ends with it.
TweenSpec tweenOf(const Handle<Node>& object, TweenTo to, double time, double delay = 0) {
  TweenSpec spec;
  spec.target = object;
  spec.to = to;
  spec.time = time;
  spec.delay = delay;
  spec.owner = object.owner();
  return spec;
}
}  // namespace

Special::Special(engine::Engine& engine) : engine_(engine) {}

// Finds or makes the object's record. Pruning comes before the lookup, so this call can't sweep
// away the reference it returns. The next threshold is twice the survivors, at least 64: with 100
// left, the next sweep waits for 200 entries, which keeps sweeps rare as the map grows.
Special::Fields& Special::fieldsOf(const Handle<Node>& object) {
  if (fields_.size() >= pruneAt_) {
    std::erase_if(fields_, [](const auto& entry) { return !entry.second.object.alive(); });
    pruneAt_ = std::max<size_t>(64, fields_.size() * 2);
  }
  Fields& f = fields_[object.owner().id];
  // A fresh entry holds an empty handle, and a stale one under the same id holds a different
  // object; either way the record starts blank, so no old timer or position leaks into it.
  if (!(f.object == object)) f = Fields{object, {}, {}, {}, 0};
  return f;
}

// Looks up without inserting, so the getters built on it don't grow the map. A record whose object
// is gone counts as absent.
const Special::Fields* Special::findFields(const Handle<Node>& object) const {
  auto it = fields_.find(object.owner().id);
  return it == fields_.end() || !it->second.object.alive() ? nullptr : &it->second;
}

engine::TimerHandle Special::timerOf(const Handle<Node>& object) const {
  const Fields* f = findFields(object);
  return f ? f->timer : engine::TimerHandle{};
}

engine::TweenHandle Special::onceTimeOf(const Handle<Node>& object) const {
  const Fields* f = findFields(object);
  return f ? f->onceTime : engine::TweenHandle{};
}

std::optional<engine::Point> Special::startPositionOf(const Handle<Node>& object) const {
  const Fields* f = findFields(object);
  return f ? f->startPosition : std::nullopt;
}

// The record keeps only the newest timer of an object, whichever effect started it. runs of 0
// means endless, so callers that subtract from their count must catch 0 themselves.
engine::TimerHandle Special::repeat(const Handle<Node>& object, double interval, int runs, std::function<void()> step,
                                    std::function<void()> onEnd) {
  auto timer = engine_.managed().timer(
      interval, [step = std::move(step)](engine::TimerHandle, int) { step(); }, runs, std::move(onEnd), object.owner());
  fieldsOf(object).timer = timer;
  return timer;
}

engine::TimerHandle Special::shake(Handle<Node> object, ScalePair a, ScalePair b, double period, int count) {
  if (!object) return {};
  auto pulse = [this, object, a, b, period] {
    auto& managed = engine_.managed();
    // Both tweens are queued together and kept apart by their delays alone. With a period of 300 A
    // runs from 100 to 200 and B from 200 to 300; a shorter period makes them overlap.
    TweenSpec toA = tweenOf(object, TweenTo{.xScale = a.x, .yScale = a.y}, 100, period / 3);
    managed.tween(toA);
    TweenSpec toB = tweenOf(object, TweenTo{.xScale = b.x, .yScale = b.y}, 100, 2 * period / 3);
    managed.tween(toB);
  };
  pulse();
  if (count == 1) return {};
  return repeat(object, period, count, pulse);
}

engine::TimerHandle Special::rotateShake(Handle<Node> object, double period, double a, double b, int count) {
  if (!object) return {};
  auto swing = [this, object, period, a, b] {
    auto& plain = engine_.plain();
    TweenSpec toA = tweenOf(object, TweenTo{.rotation = a}, period / 2);
    // The way back starts from the completion of the way out, so B can't begin before A is
    // reached. The timer behind the swings is managed while these tweens are not: after clear no
    // new swing starts, but a turn under way plays on.
    toA.onComplete = [this, object, period, b] {
      TweenSpec toB = tweenOf(object, TweenTo{.rotation = b}, period / 2);
      engine_.plain().tween(toB);
    };
    plain.tween(toA);
  };
  swing();
  return repeat(object, period, count, swing);
}

engine::TimerHandle Special::float_(Handle<Node> object, double dx, double dy, double period, int count) {
  if (!object) return {};
  // The home position is taken once, here, and each trip aims at absolute points around it, so
  // repeated trips don't drift. Moving the object by other means during the effect is undone by
  // the next leg.
  const double x0 = object->x, y0 = object->y;
  auto trip = [this, object, dx, dy, period, x0, y0] {
    TweenSpec out = tweenOf(object, TweenTo{.x = x0 + dx, .y = y0 + dy}, period / 2);
    out.onComplete = [this, object, period, x0, y0] {
      if (!object) return;
      TweenSpec back = tweenOf(object, TweenTo{.x = x0, .y = y0}, period / 2);
      // onceTime is overwritten at each leg, so onceTimeOf gives the leg started last.
      fieldsOf(object).onceTime = engine_.managed().tween(back);
    };
    fieldsOf(object).onceTime = engine_.managed().tween(out);
  };
  trip();
  // The trip above already counts as one: a count of 3 leaves 2 for the timer. A count of 1 has to
  // stay out of repeat, because 1 - 1 = 0 would run for ever.
  if (count > 1) return repeat(object, period, count - 1, trip);
  if (count == 0) return repeat(object, period, 0, trip);
  return {};
}

engine::TimerHandle Special::rotate(Handle<Node> object, double degrees, double time, int count,
                                    std::function<void()> onEnd) {
  // The target lives in the object's record rather than in the closure. From a rotation of 10 with
  // 90 degrees a step, the tweens head for 100, 190, 280 and so on.
  if (!object) return {};
  // Each step turns from where the previous one was heading, so the turning stays even even
  // when a step starts a frame before the previous tween has landed.
  fieldsOf(object).rotateTarget = object->rotation;
  auto step = [this, object, degrees, time] {
    if (!object) return;
    Fields& f = fieldsOf(object);
    f.rotateTarget += degrees;
    TweenSpec turn = tweenOf(object, TweenTo{.rotation = f.rotateTarget}, time);
    engine_.managed().tween(turn);
  };
  step();
  return repeat(object, time, count, step, std::move(onEnd));
}

engine::TweenHandle Special::narrow(Handle<Node> object, double time, ScalePair from, ScalePair to,
                                    std::function<void()> onComplete) {
  if (!object) return {};
  // `from` multiplies the present scale, while `to` is the absolute scale reached: an object at
  // scale 2 with a `from` of 1.5 starts at 3.
  object->scale(from.x, from.y);
  TweenSpec spec = tweenOf(object, TweenTo{.xScale = to.x, .yScale = to.y}, time);
  spec.onComplete = std::move(onComplete);
  return engine_.managed().tween(spec);
}

void Special::tailpipe(Handle<Node> object, double distance, const Emitter& emit) {
  Node* node = object.get();
  if (!node) return;
  Fields& f = fieldsOf(object);
  if (!f.startPosition) {
    f.startPosition = engine::Point{node->x, node->y};
    return;
  }
  // Only horizontal travel counts, and it must exceed the distance. With a distance of 10 and 100
  // noted, 110 does nothing, while 111 emits and becomes the new mark.
  if (std::fabs(node->x - f.startPosition->x) > distance) {
    const engine::Point now{node->x, node->y};
    // The mark is stored before the call and emit gets values from a local copy, so nothing here
    // reads the node or its record after emit has run.
    f.startPosition = now;
    if (emit) emit(now.x, now.y);
  }
}

engine::TimerHandle Special::flicker(Handle<Node> object, double period, double a, double b, int count) {
  if (!object) return {};
  auto blink = [this, object, period, a, b] {
    TweenSpec toA = tweenOf(object, TweenTo{.alpha = a}, period / 2);
    toA.onComplete = [this, object, period, b] {
      TweenSpec toB = tweenOf(object, TweenTo{.alpha = b}, period / 2);
      engine_.managed().tween(toB);
    };
    engine_.managed().tween(toA);
  };
  blink();
  // The count works as in float_: the first blink is already done, and 1 must not reach the timer
  // as 0 runs.
  if (count > 1) return repeat(object, period, count - 1, blink);
  if (count == 0) return repeat(object, period, 0, blink);
  return {};
}

namespace {
// Reads the number at the start of the text, ignoring what follows it; a text that doesn't start
// with one counts as 0.
double shownNumber(const engine::Text& text) {
  const std::string& s = text.text();
  char* end = nullptr;
  const double n = std::strtod(s.c_str(), &end);
  return end == s.c_str() ? 0 : n;
}
}  // namespace

engine::TimerHandle Special::coins(Handle<engine::Text> text, std::optional<double> from, double to, double interval,
                                   std::function<void()> onEnd) {
  if (!text) return {};
  Handle<Node> node = text;
  // This comes before the check for equal ends, so even a call that changes nothing stops the
  // timer recorded for the text, whichever effect started it.
  if (const Fields* f = findFields(node)) engine_.managed().cancel(f->timer);
  if (from && *from == to) return {};
  // `from` serves only to work out the difference and is never written to the text, so the text
  // should already show it when the count begins.
  const double d = from ? to - *from : to;
  const double sign = d < 0 ? -1 : 1;
  int steps;
  double step, remainder;
  if (std::fabs(d) < 30) {
    // Whole steps of one; a fraction (silver) is the remainder, so the count ends on `to`.
    steps = static_cast<int>(std::floor(std::fabs(d)));
    step = sign;
    remainder = d - steps * step;
  } else {
    steps = 30;
    // Truncation keeps the steps whole and puts the rest in the remainder: from 100 to 195, d is
    // 95, giving 30 steps of 3 and a final 5.
    step = std::trunc(d / 30);
    remainder = d - 30 * step;
  }
  // The text itself holds the running total: each step reads the shown number back and adds to it.
  auto add = [text](double amount) {
    if (engine::Text* t = text.get()) t->setText(numberText(shownNumber(*t) + amount));
  };
  auto finish = [add, remainder, onEnd = std::move(onEnd)] {
    if (remainder != 0) add(remainder);
    if (onEnd) onEnd();
  };
  if (steps == 0) {
    // A timer of no runs would never end: settle at once.
    finish();
    return {};
  }
  return repeat(
      node, interval > 0 ? interval : 10, steps, [add, step] { add(step); }, finish);
}

engine::TweenHandle Special::down(Handle<Node> object, double time) {
  if (!object) return {};
  // The object lands at y 0 of its parent, whatever y it had before.
  object->y = -engine_.contentHeight();
  TweenSpec spec = tweenOf(object, TweenTo{.y = 0}, time);
  spec.easing = engine::Easing::InOutExpo;
  return engine_.plain().tween(spec);
}

long long Special::numqueue(int n, Queue<long long>* queue, long long low, long long high) {
  if (low > high) std::swap(low, high);
  const long long range = high - low + 1;
  Queue<long long> fresh;
  const bool kept = queue != nullptr;
  Queue<long long>& q = kept ? *queue : fresh;
  // A caller's queue needs room for its numbers plus the new one. Without a queue, n below 1
  // counts as 1.
  const long long needed = kept ? static_cast<long long>(q.Count()) + 1 : std::max(1, n);
  if (needed > range) {
    engine_.log().line("[special] numqueue: " + std::to_string(needed) + " distinct numbers asked of the " +
                       std::to_string(range) + " in " + std::to_string(low) + ".." + std::to_string(high) +
                       "; each draw only differs from the newest " + std::to_string(range - 1));
  }
  auto draw = [&] {
    // Valid: differs from the newest (range - 1) numbers held, which is all of them whenever the
    // range is large enough.
    const long long window = std::min<long long>(static_cast<long long>(q.Count()), range - 1);
    while (true) {
      const long long candidate = engine_.random().random(low, high);
      bool clash = false;
      for (long long k = q.last() - window + 1; k <= q.last() && !clash; ++k) clash = *q.at(k) == candidate;
      if (!clash) return candidate;
    }
  };
  const long long draws = kept ? 1 : std::max(1, n);
  // At least one number goes in before the Dequeue, so it has something to return even when the
  // caller's queue was empty. A caller's queue keeps its length, one in and one out.
  for (long long i = 0; i < draws; ++i) q.Enqueue(draw());
  return *q.Dequeue();
}

// Reaches everything on the managed side, including items not started by this class. The records
// in fields_ stay, so timerOf may still return a cancelled timer's handle.
void Special::clear() {
  auto& managed = engine_.managed();
  managed.dropFinished();
  managed.cancelAllTweens();
  managed.cancelAllTimers();
}

}  // namespace game
