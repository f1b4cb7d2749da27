/*
 * Runs progress widgets whose value, tick, advances through a chain of tweens. set and auto_
 * change tick and call animate, which has the subclass's showAnimated start a tween to the new
 * fraction; when it completes, the listener is called and step adds delta again, until tick equals
 * flag. The bar shifts a mask over its fill, while the ring turns two halves. dest clears valid,
 * after which set, auto_, pause, resume, restart and scale throw. The listener may itself destroy
 * the widget, so valid is checked again after it.
 */
#include "game/shell/ui/ProgressBar.hpp"

#include <algorithm>
#include <stdexcept>

namespace game {

// The shared object -------------------------------------------------------------------------

Progress::Progress(engine::Engine& engine, engine::Handle<engine::Group> group)
    : engine_(engine), group_(std::move(group)) {}

void Progress::requireValid() const {
  if (!valid) throw std::logic_error("Progress is invalid!");
}

bool Progress::animating() const { return engine_.plain().alive(animation_); }

void Progress::call(const Callback& callback, const char* name) {
  if (!callback) return;
  // A failing callback is the screen's fault; the widget carries on.
  try {
    callback(*this);
  } catch (const std::exception& e) {
    engine_.log().line(std::string("[progressbar] ") + name + " failed: " + e.what());
  }
}

void Progress::cancelAnimation() {
  engine_.plain().cancel(animation_);
  animation_ = {};
  cancelSideTweens();
}

void Progress::animate(double ms) {
  // An unfinished animation gives way to the new one: its tween is cancelled and the listener is
  // called here, before the new tween starts.
  if (animating()) {
    cancelAnimation();
    call(listener, "listener");
    if (!valid) return;
  }
  // Clamping lets an overshooting step land exactly on an end, which the equality test with flag
  // below relies on. With total 100 and delta 30, tick goes 30, 60, 90 and then 100 instead of
  // 120.
  tick = std::clamp(tick, 0.0, total);
  // The widget stays alive while its animation runs, even when the screen let go of it.
  auto self = shared_from_this();
  animation_ = showAnimated(ms, [self] {
    // Cleared before the listener runs, so a set made from inside it does not take the finished
    // tween for a running one.
    self->animation_ = {};
    self->call(self->listener, "listener");
    if (!self->valid) return;
    // A plain set that lands on flag also calls onComplete. On any other value step returns at
    // once unless auto_ has the widget running, and the chain ends there.
    if (self->tick == self->flag) {
      self->call(self->onComplete, "onComplete");
    } else {
      self->step();
    }
  });
}

void Progress::step() {
  if (!valid || stepping_ != Stepping::Running) return;
  tick += delta;
  animate(duration);
}

void Progress::set(double value, std::optional<double> ms) {
  requireValid();
  if (value != value) return;  // not a number
  tick = value;
  // A missing, zero, negative or NaN time falls back to duration.
  animate(ms && *ms > 0 ? *ms : duration);
}

void Progress::auto_(std::optional<double> flagValue, std::optional<double> deltaValue,
                     std::optional<double> stepDuration, bool reset) {
  requireValid();
  // Only the two ends are accepted as a goal; any other value leaves flag as it was.
  if (flagValue && (*flagValue == total || *flagValue == 0)) flag = *flagValue;
  // Zero would never bring tick to flag, and NaN would spoil tick, so both keep the earlier delta.
  if (deltaValue && *deltaValue != 0 && *deltaValue == *deltaValue) delta = *deltaValue;
  if (stepDuration && *stepDuration > 0) duration = *stepDuration;
  if (reset) tick = count;
  stepping_ = Stepping::Running;
  step();
}

void Progress::pause() {
  requireValid();
  if (stepping_ == Stepping::Never) return;
  // The tween under way still plays to its end and reports; only the step after it is held back.
  stepping_ = Stepping::Paused;
}

void Progress::resume() {
  requireValid();
  // Before auto_ has been called there is nothing to resume, so stepping is not started by
  // accident.
  if (stepping_ == Stepping::Never) return;
  stepping_ = Stepping::Running;
  step();
}

void Progress::restart() {
  requireValid();
  tick = count;
  // The old tween has to stop before showNow, or it would go on moving the picture away from the
  // starting value. Stepping then begins again only if auto_ was used before.
  cancelAnimation();
  showNow();
  resume();
}

void Progress::scale(double sx, double sy) {
  requireValid();
  scaleParts(sx, sy);
}

void Progress::dest() {
  if (!valid) return;
  // Cleared first, so a second dest returns early and a completion that still arrives stops after
  // the listener.
  valid = false;
  stepping_ = Stepping::Never;
  cancelAnimation();
  if (engine::Group* g = group_.get()) g->removeSelf();
}

namespace {

engine::TweenSpec plainTween(engine::Handle<engine::Node> target, engine::TweenTo to, double time,
                             engine::Owner owner) {
  return engine::tweenSpec(std::move(target), to, time, engine::Easing::Linear, owner);
}

void scaleIf(const engine::Handle<engine::Node>& node, double sx, double sy) {
  if (engine::Node* n = node.get()) n->scale(sx, sy);
}

engine::Handle<engine::Group> makeGroup(engine::Engine& engine, engine::Group* parent, const char* who) {
  if (!parent) {
    engine.log().line(std::string("[") + who + "] new: no parent group given");
    return {};
  }
  return engine.display().newGroup(*parent);
}

engine::Handle<engine::Node> placePart(engine::Engine& engine, engine::Group& group, const Picture& picture, double x,
                                       double y, const char* who) {
  auto part = makePicture(engine, group, picture, std::nullopt, std::nullopt, who);
  if (engine::Node* n = part.get()) {
    n->x = x;
    n->y = y;
  }
  return part;
}

bool usable(std::optional<double> v) { return v && *v >= 0; }  // NaN fails the comparison

// The bar ------------------------------------------------------------------------------------

class BarProgress : public Progress {
 public:
  BarProgress(engine::Engine& engine, engine::Handle<engine::Group> group) : Progress(engine, std::move(group)) {}
  engine::Handle<engine::Node> bg, fg, border;

  double fillWidth() const {
    engine::Node* fill = fg.get();
    return fill ? fill->localBox().width() : 0;
  }
  // How far the mask is shifted: at fraction 0.25 a fill 200 wide gives -150, and at fraction 1
  // the shift is 0.
  double offsetFor() const { return -(1 - fraction()) * fillWidth(); }

  engine::TweenHandle showAnimated(double ms, std::function<void()> done) override {
    auto spec = plainTween(fg, engine::TweenTo{.maskX = offsetFor()}, ms, group_.owner());
    spec.onComplete = std::move(done);
    return engine_.plain().tween(spec);
  }
  void showNow() override {
    if (engine::Node* fill = fg.get()) fill->maskX = offsetFor();
  }
  void scaleParts(double sx, double sy) override {
    scaleIf(bg, sx, sy);
    scaleIf(fg, sx, sy);
    scaleIf(border, sx, sy);
  }
};

// The ring -----------------------------------------------------------------------------------

class CircleProgress : public Progress {
 public:
  CircleProgress(engine::Engine& engine, engine::Handle<engine::Group> group) : Progress(engine, std::move(group)) {}
  engine::Handle<engine::Node> bg1, fg1, bg2, fg2;

  // Each half covers 180 degrees of the ring. From 0.5 up the first half rests at 0 and the second
  // turns from -180 to 0: 0.75 gives -90. Below 0.5 the second is hidden and the first turns
  // instead: 0.25 gives -90 and 0 gives -180. Only the returned tween carries done, so a step
  // completes once whatever the side tweens do.
  engine::TweenHandle showAnimated(double ms, std::function<void()> done) override {
    // A side tween left from the previous step could still be turning the half that the new main
    // tween is about to turn.
    cancelSideTweens();
    const double f = fraction();
    auto& plain = engine_.plain();
    engine::Node* second = fg2.get();
    if (f >= 0.5) {
      if (second) second->isVisible = true;
      side_[0] = plain.tween(plainTween(fg1, engine::TweenTo{.rotation = 0}, 10, group_.owner()));
      auto spec = plainTween(fg2, engine::TweenTo{.rotation = -(1 - f) * 360}, ms, group_.owner());
      spec.onComplete = std::move(done);
      return plain.tween(spec);
    }
    if (second) {
      // A second half standing at 0 is turned back to -180 while hidden, so that it starts from
      // there when the value next passes 0.5.
      if (second->rotation == 0)
        side_[1] = plain.tween(plainTween(fg2, engine::TweenTo{.rotation = -180}, 10, group_.owner()));
      second->isVisible = false;
    }
    auto spec = plainTween(fg1, engine::TweenTo{.rotation = -(1 - (f + 0.5)) * 360}, ms, group_.owner());
    spec.onComplete = std::move(done);
    return plain.tween(spec);
  }
  void showNow() override {}  // the rings move at the next animation
  // Sets directly the angles and visibility that showAnimated would reach for the same fraction,
  // so a new ring appears in place without turning.
  void showInitial() {
    const double f = fraction();
    engine::Node* first = fg1.get();
    engine::Node* second = fg2.get();
    if (f >= 0.5) {
      if (first) first->rotation = 0;
      if (second) {
        second->isVisible = true;
        second->rotation = -(1 - f) * 360;
      }
    } else {
      if (second) {
        second->rotation = -180;
        second->isVisible = false;
      }
      if (first) first->rotation = -(1 - (f + 0.5)) * 360;
    }
  }
  void scaleParts(double sx, double sy) override {
    for (auto* part : {&bg1, &fg1, &bg2, &fg2}) scaleIf(*part, sx, sy);
  }
  void cancelSideTweens() override {
    for (auto& t : side_) engine_.plain().cancel(t);
  }

 private:
  engine::TweenHandle side_[2];
};

// A missing, negative or NaN total hides the whole group and leaves the widget's own total; an
// unusable start leaves tick and count alone. count is the value that restart and a resetting
// auto_ go back to.
template <typename Widget>
void applyNumbers(Widget& widget, engine::Group& group, std::optional<double> total, std::optional<double> start) {
  if (usable(total)) {
    widget.total = *total;
  } else {
    group.isVisible = false;
  }
  if (usable(start)) widget.tick = widget.count = *start;
}

}  // namespace

ProgressRef ProgressBar::create(const BarParts& parts, double x, double y, std::optional<double> total,
                                std::optional<double> start) {
  auto group = makeGroup(engine_, parts.parent, "progressbar");
  if (!group) return nullptr;
  auto bar = std::make_shared<BarProgress>(engine_, group);
  // The numbers go in before the pictures are set up, because the first mask offset is worked out
  // from them.
  applyNumbers(*bar, *group, total, start);
  bar->bg = placePart(engine_, *group, parts.bg, x, y, "progressbar");
  bar->fg = placePart(engine_, *group, parts.fg, x, y, "progressbar");
  bar->border = placePart(engine_, *group, parts.border, x, y, "progressbar");
  if (engine::Node* fill = bar->fg.get()) {
    if (parts.mask.empty()) {
      engine_.log().line("[progressbar] new: no mask given");
    } else if (auto mask = engine_.display().maskFromImage(parts.mask)) {
      fill->mask = mask;
    }
    // The first picture stands 8 units further left than later ones of the same value.
    fill->maskX = bar->offsetFor() - 8;
  }
  return bar;
}

ProgressRef ProgressCircle::create(const CircleParts& parts, double x, double y, std::optional<double> total,
                                   std::optional<double> start) {
  auto group = makeGroup(engine_, parts.parent, "progressCircle");
  if (!group) return nullptr;
  auto ring = std::make_shared<CircleProgress>(engine_, group);
  applyNumbers(*ring, *group, total, start);
  ring->bg1 = placePart(engine_, *group, parts.bg1, x, y, "progressCircle");
  ring->fg1 = placePart(engine_, *group, parts.fg1, x, y, "progressCircle");
  ring->bg2 = placePart(engine_, *group, parts.bg2, x, y, "progressCircle");
  ring->fg2 = placePart(engine_, *group, parts.fg2, x, y, "progressCircle");
  // Must follow the placing of both halves, since it sets them through fg1 and fg2 and skips an
  // empty handle.
  ring->showInitial();
  return ring;
}

}  // namespace game
