/*
 * Lays items out in a row or column, moves them by touch drag or by timed steps, and slides them
 * to rest on whole positions. Touches enter through the module's handleTouch, which passes them to
 * the slider under the finger, or to all of them in fullscreen mode; a drag shifts the items, and
 * its end picks advance, goBack or a plain snap. advance and goBack change the current position
 * objNum and finish in snap, which places the items around it. Positions are 1-based, so objNum -
 * 1 indexes objects. In lazy mode objects holds just a window of the entries, rebuilt at its edges
 * by stepLazy. The module's registry keeps sliders alive until dest, or until their name is taken
 * again.
 */
#include "game/shell/ui/Slide.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace game {

// Layout ---------------------------------------------------------------------------------------

engine::Point Slider::restingPosition(int i) const {
  // Item objNum rests on the anchor and its neighbours stand one showNum-th of the length apart.
  // With showNum 3, objNum 2, _W 900 and _X 0.5, positions 1, 2 and 3 rest at x 150, 450 and 750.
  // The cast keeps the division from truncating to whole pages.
  const double offset = static_cast<double>(i - objNum) / showNum;
  if (isVertical) return {_W * _X, _H * (_Y + offset)};
  return {_W * (_X + offset), _H * _Y};
}

// Along the sliding axis the band is one full length centred on the anchor, whatever the items
// cover; across it, the group's current bounds decide. Points exactly on an edge are outside.
bool Slider::bandContains(engine::Point p) const {
  engine::Group* g = group.get();
  if (!g) return false;
  const engine::Box bounds = g->contentBounds();
  if (isVertical) {
    return p.x > bounds.left && p.x < bounds.right && p.y > (_Y - 0.5) * _H && p.y < (_Y + 0.5) * _H;
  }
  return p.y > bounds.top && p.y < bounds.bottom && p.x > (_X - 0.5) * _W && p.x < (_X + 0.5) * _W;
}

// Movement -------------------------------------------------------------------------------------

void Slider::cancelTweens() {
  for (auto& [position, tween] : tweens) module_->engine_.plain().cancel(tween);
  tweens.clear();
}

// Expects objNum to be a valid position already. Running tweens are cancelled first, or they would
// pull the items towards their former resting places.
void Slider::snap(double time) {
  cancelTweens();
  if (objects.empty()) return;
  // Recorded before anything moves, so a slider whose group goes away in mid-movement still
  // remembers where it was heading.
  objIdx = objects[static_cast<size_t>(objNum - 1)].idx;
  std::weak_ptr<Slider> weak = weak_from_this();
  const int last = static_cast<int>(objects.size());
  if (time <= 0) {
    // No snap time: the items land at once and the movement has finished now, so that steps
    // coming one a frame each end in their own completion.
    for (int i = 1; i <= last; ++i) {
      Item& item = objects[static_cast<size_t>(i - 1)];
      const engine::Point rest = restingPosition(i);
      if (engine::Node* n = item.object.get()) {
        (isVertical ? n->y : n->x) = isVertical ? rest.y : rest.x;
        item.markX = n->x;
        item.markY = n->y;
      }
    }
    // The callback may let go of the slider.
    const SliderRef keep = shared_from_this();
    if (onComplete) onComplete(*this);
    return;
  }
  for (int i = 1; i <= last; ++i) {
    Item& item = objects[static_cast<size_t>(i - 1)];
    const engine::Point rest = restingPosition(i);
    engine::TweenSpec spec;
    spec.target = item.object;
    spec.to = isVertical ? engine::TweenTo{.y = rest.y} : engine::TweenTo{.x = rest.x};
    spec.time = std::max(0.0, time);
    spec.easing = engine::Easing::OutExpo;
    spec.owner = group.owner();
    // The tween holds the slider weakly and looks its item up again by position, because lazy
    // stepping inserts and erases in objects and a kept reference could dangle.
    spec.onComplete = [weak, i, last] {
      auto self = weak.lock();
      if (!self || i > static_cast<int>(self->objects.size())) return;
      Item& done = self->objects[static_cast<size_t>(i - 1)];
      if (engine::Node* n = done.object.get()) {
        done.markX = n->x;
        done.markY = n->y;
      }
      // Erased before the callback: onComplete may start another snap, whose new tween under the
      // same key must stay listed so that it can be cancelled.
      self->tweens.erase(i);
      // Just the last item's tween reports, so one movement gives one onComplete rather than one
      // per item.
      if (i == last && self->onComplete) self->onComplete(*self);
    };
    tweens[i] = module_->engine_.plain().tween(spec);
  }
}

void Slider::advance(int count, double time) {
  // The last position that still fills the window: 10 entries with 3 shown give 8. With fewer
  // entries than are shown it is 0 or less, so the slider never moves forward and each attempt
  // counts as reaching the end.
  const int lastPage = entryCount() - showNum + 1;
  if ((realtime ? currentEntry() : objNum) >= lastPage) {
    snap(time);
    if (onEndRight) onEndRight();
    return;
  }
  if (realtime) {
    // Lazy items move one at a time, since each step may drop an item at one edge of the window
    // and build one at the other.
    for (int k = 0; k < count && currentEntry() < lastPage; ++k) stepLazy(true);
  } else {
    objNum = std::min(objNum + count, lastPage);
  }
  snap(time);
}

// Mirrors advance, with entry 1 as the limit: an attempt to go farther back snaps into place and
// then calls onEndLeft.
void Slider::goBack(int count, double time) {
  if ((realtime ? currentEntry() : objNum) <= 1) {
    snap(time);
    if (onEndLeft) onEndLeft();
    return;
  }
  if (realtime) {
    for (int k = 0; k < count && currentEntry() > 1; ++k) stepLazy(false);
  } else {
    objNum = std::max(objNum - count, 1);
  }
  snap(time);
}

// Lazy mode ------------------------------------------------------------------------------------

void Slider::setButtonAlive(Item& item, bool alive) {
  // isAlive mirrors the button's lock, so repeated calls with the same state, as during a drag, do
  // not lock or unlock twice.
  if (!item.button || item.isAlive == alive) return;
  if (alive) {
    item.button->unlock();
  } else {
    item.button->lock();
  }
  item.isAlive = alive;
}

// idx is the 1-based entry, at the place in the group. With front set, the item goes first in both
// the drawing order and objects, so the two orders stay the same.
void Slider::buildLazyItem(int idx, engine::Point at, bool front) {
  engine::Display& display = module_->engine_.display();
  const LazyEntry& entry = lazyInfo[static_cast<size_t>(idx - 1)];
  auto item = display.newGroup(*group);
  if (front) group->insert(0, item);
  ButtonOptions options = entry.button;
  options.parent = item.get();
  if (!entry.backgroundPath.empty()) {
    display.newImage(*item, entry.backgroundPath);
    options.x = entry.buttonX;
    options.y = entry.buttonY;
  }
  Item built{item, idx, at.x, at.y, module_->ui_->newButton(std::move(options)), true};
  item->x = at.x;
  item->y = at.y;
  module_->listenTo(*built.button->group);
  // The item is made with isAlive true to match its new, unlocked button; otherwise this call
  // would return early and leave the button unlocked.
  if (!isUnlock) setButtonAlive(built, false);
  objects.insert(front ? objects.begin() : objects.end(), std::move(built));
}

// With 1 shown and 5 entries the window holds 3 items. Going forward from objNum 1, the first step
// raises objNum to 2, the next two keep it there while the window becomes 2-4 and then 3-5, and
// the last raises it to 3, entry 5. Going back runs the same way in reverse.
void Slider::stepLazy(bool forward) {
  const double page = (isVertical ? _H : _W) / showNum;
  // Measured from the edge item's present place, not its resting one, so an item built after a
  // drag lines up with its shifted neighbours and snap moves them all together. If the edge's node
  // is gone, its last marked place serves.
  auto beyond = [&](const Item& edge, double sign) {
    engine::Node* n = edge.object.get();
    engine::Point p = n ? engine::Point{n->x, n->y} : engine::Point{edge.markX, edge.markY};
    (isVertical ? p.y : p.x) += sign * page;
    return p;
  };
  // The current item stays in the window's middle while there are items beyond the window.
  if (forward) {
    if (objNum == middleIdx && objects.back().idx < entryCount()) {
      const int next = objects.back().idx + 1;
      const engine::Point at = beyond(objects.back(), 1);
      if (engine::Node* gone = objects.front().object.get()) gone->removeSelf();
      objects.erase(objects.begin());
      buildLazyItem(next, at, false);
    } else {
      ++objNum;
    }
  } else {
    if (objNum == middleIdx && objects.front().idx > 1) {
      const int previous = objects.front().idx - 1;
      const engine::Point at = beyond(objects.front(), -1);
      if (engine::Node* gone = objects.back().object.get()) gone->removeSelf();
      objects.pop_back();
      buildLazyItem(previous, at, true);
    } else {
      --objNum;
    }
  }
}

void Slider::steps(int n, double delay, std::optional<double> time, bool forward) {
  if (n < 1) return;
  // The room is measured now, not when the timer fires. At entry 8 of 10, next(5) is cut to 2
  // steps.
  const int at = realtime ? currentEntry() : objNum;
  const int room = forward ? entryCount() - at : at - 1;
  // Cut to the items left, but one step still runs at an end, to snap back and say so.
  const int count = std::max(1, std::min(n, room));
  // A given time of 0 is kept and lands the items at once; only a missing one falls back to
  // tweenTime.
  const double snapTime = time ? *time : tweenTime;
  std::weak_ptr<Slider> weak = weak_from_this();
  module_->engine_.plain().timer(
      std::max(0.0, delay),
      [weak, snapTime, forward](engine::TimerHandle, int) {
        auto self = weak.lock();
        if (!self || !self->onScreen()) return;
        if (forward) {
          self->advance(1, snapTime);
        } else {
          self->goBack(1, snapTime);
        }
      },
      count, {}, group.owner());
}

void Slider::next(int n, double delay, std::optional<double> time) { steps(n, delay, time, true); }
void Slider::prev(int n, double delay, std::optional<double> time) { steps(n, delay, time, false); }

void Slider::dest() {
  if (engine::Group* g = group.get()) g->removeSelf();
  cancelTweens();
  // Comes last because the registry may hold the last reference, and the slider's members must not
  // be used after that.
  module_->forget(*this);
}

// Touches --------------------------------------------------------------------------------------

void Slider::touch(const engine::TouchEvent& event) {
  if (!isActive || !onScreen()) return;
  const double along = isVertical ? event.y : event.x;
  switch (event.phase) {
    case engine::TouchPhase::Began: {
      // Moved and Ended are ignored unless a Began set this, so a touch that started while the
      // slider was inactive cannot move it halfway through.
      isFocus = true;
      slideNum = 0;
      _cW = _cH = 0;
      if (!objects.empty()) {
        if (engine::Node* current = objects[static_cast<size_t>(objNum - 1)].object.get()) {
          const engine::Box box = current->localBox();
          _cW = box.width();
          _cH = box.height();
        }
      }
      startX = prevX = event.x;
      startY = prevY = event.y;
      // With buttons locked by default, only the current item's button is opened, and only for a
      // touch inside the band.
      if (realtime && !isUnlock && !objects.empty() && bandContains({event.x, event.y}))
        setButtonAlive(objects[static_cast<size_t>(objNum - 1)], true);
      break;
    }
    case engine::TouchPhase::Moved: {
      if (!isFocus) return;
      const double d = along - (isVertical ? startY : startX);
      // The drag that counts as one item is a page less a share of half the current item's size.
      // With _W 900, showNum 3 and an item 300 wide it is 300 - 50 = 250, so a drag of 520 moves
      // two items and one of 100 still moves one.
      const double step = isVertical ? _H / showNum - _cH / (2.0 * showNum) : _W / showNum - _cW / (2.0 * showNum);
      // An item at least twice the band's page leaves no step: every drag then moves one item.
      slideNum = step > 0 ? std::max(1, static_cast<int>(std::floor(std::fabs(d) / step))) : 1;
      // Past 3 units the touch is a drag, so the button is locked again; smaller wobbles leave it
      // usable.
      if (realtime && !isUnlock && std::fabs(d) > 3 && !objects.empty())
        setButtonAlive(objects[static_cast<size_t>(objNum - 1)], false);
      cancelTweens();
      const double change = along - (isVertical ? prevY : prevX);
      for (auto& item : objects) {
        if (engine::Node* n = item.object.get()) (isVertical ? n->y : n->x) += change;
      }
      prevX = event.x;
      prevY = event.y;
      break;
    }
    case engine::TouchPhase::Ended:
    case engine::TouchPhase::Cancelled: {
      if (!isFocus) return;
      const double d = along - (isVertical ? startY : startX);
      // A fifth of the current item's size: at 300 wide, a drag of up to 60 either way slides
      // back. Beyond that, dragging left or up advances and the opposite goes back.
      const double threshold = (isVertical ? _cH : _cW) / 5;
      isFocus = false;
      if (d < -threshold) {
        advance(slideNum, tweenTime);
      } else if (d > threshold) {
        goBack(slideNum, tweenTime);
      } else {
        snap(tweenTime);
      }
      break;
    }
  }
}

// The module -----------------------------------------------------------------------------------

Slide::Slide(engine::Engine& engine, Ui* ui) : engine_(engine), ui_(ui) {
  appListener_ = engine_.touch().addAppListener([this](const engine::TouchEvent& event) {
    handleTouch(event);
    return false;
  });
}

Slide::~Slide() {
  engine_.touch().removeAppListener(appListener_);
  *alive_ = false;
}

void Slide::handleTouch(const engine::TouchEvent& event) {
  // Copies: a callback may make or drop sliders.
  auto sliders = registry_;
  // The slider is chosen once per touch, the first registered one winning where bands overlap. It
  // then gets the later events even when the finger leaves its band; a touch that begins outside
  // all bands moves none.
  if (event.phase == engine::TouchPhase::Began) {
    chosen_.reset();
    for (auto& slider : sliders) {
      if (slider->isActive && slider->bandContains({event.x, event.y})) {
        chosen_ = slider;
        break;
      }
    }
  }
  if (fullscreen_) {
    for (auto& slider : sliders) slider->touch(event);
  } else if (auto chosen = chosen_.lock()) {
    chosen->touch(event);
  }
}

// The node can outlive the module, so its listener checks the weak flag before using this.
// Returning false leaves the event to the listeners after it.
void Slide::listenTo(engine::Node& node) {
  std::weak_ptr<bool> moduleAlive = alive_;
  // Before the node's own listeners, so a drag that begins on a button still reaches us.
  node.addTouchListenerFirst([this, moduleAlive](const engine::TouchEvent& event) {
    if (!moduleAlive.expired()) handleTouch(event);
    return false;
  });
}

void Slide::forget(const Slider& slider) {
  std::erase_if(registry_, [&](const SliderRef& s) { return s.get() == &slider; });
}

SliderRef Slide::find(const std::string& name) const {
  const std::string key = "slide_" + name;
  for (auto& s : registry_) {
    if (s->name == key) return s;
  }
  return nullptr;
}

void Slide::resetAllObjIdx() {
  // Moves nothing on screen. It clears the position that initialize would restore, and a slider's
  // next snap records a new one.
  for (auto& s : registry_) s->objIdx = 1;
}

SliderRef Slide::initialize(const std::string& name, SlideOptions options) {
  const std::string key = "slide_" + name;
  int remembered = 1;
  if (SliderRef old = find(name)) {
    if (old->onScreen()) throw std::invalid_argument("Already existing [" + key + "] !");
    // The old slider is off screen but still registered, so its entry carries over to the new one.
    // After dest there is nothing to find, and the new slider starts at 1.
    remembered = old->objIdx;
    forget(*old);
  }
  const bool lazy = options.lazy.has_value();
  if (lazy ? options.lazy->empty() : (!options.objects || options.objects->empty())) {
    engine_.log().line("[slide] initialize " + key + ": no objects, no slider");
    return nullptr;
  }
  if (lazy && !ui_) {
    engine_.log().line("[slide] initialize " + key + ": lazy items need the UI kit, no slider");
    return nullptr;
  }

  SliderRef slider(new Slider(*this));
  Slider& s = *slider;
  s.name = key;
  s.group =
      engine_.display().newGroup(options.parent ? *options.parent : engine_.display().layer(engine::Layer::Scene));
  if (!lazy) s.objectsInfo = *options.objects;
  if (options.show < 1) engine_.log().line("[slide] initialize " + key + ": show below 1 counts as 1");
  s.showNum = std::max(1, options.show);
  s.isVertical = options.vertical;
  s._X = options._x;
  s._Y = options._y;
  s._W = options._w ? *options._w : engine_.contentWidth();
  s._H = options._h ? *options._h : engine_.contentHeight();
  s.onComplete = std::move(options.onComplete);
  s.onEndLeft = std::move(options.onEndLeft);
  s.onEndRight = std::move(options.onEndRight);
  s.objIdx = remembered;

  if (lazy) {
    s.realtime = true;
    s.lazyInfo = std::move(*options.lazy);
    s.isUnlock = options.unlock;
    s.incrementNum = s.showNum == 1 ? 1 : s.showNum + 1;
    s.middleIdx = s.incrementNum + 1;
    // With 3 shown, incrementNum is 4, middleIdx 5 and the window at most 9 items: the middle one
    // and four on each side. Shorter lists are built whole.
    const int window = std::min(static_cast<int>(s.lazyInfo.size()), 2 * s.incrementNum + 1);
    for (int i = 1; i <= window; ++i) s.buildLazyItem(i, s.restingPosition(i), false);
  }
  for (size_t i = 0; i < s.objectsInfo.size(); ++i) {
    engine::Handle<engine::Node> object = s.objectsInfo[i];
    engine::Node* node = object.get();
    if (!node) {
      engine_.log().line("[slide] initialize " + key + ": item " + std::to_string(i + 1) + " is gone");
      continue;
    }
    s.group->insert(object);
    // Placed by the count of items kept, so a missing one leaves no gap, while idx keeps the place
    // in the given list: with item 2 of 4 gone, positions 1 to 3 carry idx 1, 3 and 4.
    const engine::Point rest = s.restingPosition(static_cast<int>(s.objects.size()) + 1);
    node->x = rest.x;
    node->y = rest.y;
    s.objects.push_back({object, static_cast<int>(i) + 1, rest.x, rest.y, nullptr, false});
    listenTo(*node);
  }
  if (s.objects.empty()) {
    s.group->removeSelf();
    return nullptr;
  }
  registry_.push_back(slider);

  if (remembered > 1) {
    // The remembered entry is reached by replaying single steps within about a second: entry 5
    // takes 4 steps 100 ms apart, entry 21 takes 20 steps 50 ms apart.
    const double spacing = std::min(100.0, 1000.0 / (remembered - 1));
    std::weak_ptr<Slider> weak = slider;
    engine_.plain().timer(
        spacing,
        [weak](engine::TimerHandle, int) {
          if (auto self = weak.lock(); self && self->onScreen()) self->advance(1, self->tweenTime);
        },
        remembered - 1, {}, s.group.owner());
  }
  return slider;
}

}  // namespace game
