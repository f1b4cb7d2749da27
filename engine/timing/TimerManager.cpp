#include "engine/timing/TimerManager.hpp"

#include <algorithm>
#include <atomic>
#include <type_traits>

#include "engine/display/Node.hpp"

namespace engine {

namespace {
std::atomic<uint32_t> lastManagerId{0};

void applyProgress(Node& node, const TweenTo& from, const TweenTo& to, double e) {
  auto step = [e](double& field, const std::optional<double>& a, const std::optional<double>& b) {
    if (b && a) field = *a + (*b - *a) * e;
  };
  step(node.x, from.x, to.x);
  step(node.y, from.y, to.y);
  step(node.xScale, from.xScale, to.xScale);
  step(node.yScale, from.yScale, to.yScale);
  step(node.rotation, from.rotation, to.rotation);
  step(node.alpha, from.alpha, to.alpha);
  step(node.maskX, from.maskX, to.maskX);
  step(node.maskY, from.maskY, to.maskY);
}

TweenTo capture(const Node& node, const TweenTo& to) {
  TweenTo from;
  if (to.x) from.x = node.x;
  if (to.y) from.y = node.y;
  if (to.xScale) from.xScale = node.xScale;
  if (to.yScale) from.yScale = node.yScale;
  if (to.rotation) from.rotation = node.rotation;
  if (to.alpha) from.alpha = node.alpha;
  if (to.maskX) from.maskX = node.maskX;
  if (to.maskY) from.maskY = node.maskY;
  return from;
}
}  // namespace

TimerManager::TimerManager(const Clock& clock) : clock_(clock), id_(++lastManagerId) {}

template <typename Item>
uint32_t TimerManager::acquire(Pool<Item>& pool) {
  uint32_t index;
  if (!pool.freeList.empty()) {
    index = pool.freeList.back();
    pool.freeList.pop_back();
  } else {
    pool.slots.emplace_back();
    index = static_cast<uint32_t>(pool.slots.size() - 1);
  }
  pool.slots[index].index = index;
  pool.order.push_back(&pool.slots[index]);
  return index;
}

namespace {
// Tween handles carry this bit in their manager id, so a tween's handle never finds the timer
// that happens to sit at the same index with the same generation (and the other way round).
constexpr uint32_t kTweenHandleBit = 0x80000000u;
}  // namespace

template <typename Item>
uint32_t TimerManager::handleManager() const {
  return std::is_same_v<Item, Tween> ? (id_ | kTweenHandleBit) : id_;
}

template <typename Item>
Item* TimerManager::find(Pool<Item>& pool, TimingHandle h) {
  if (h.manager != handleManager<Item>() || h.index >= pool.slots.size()) return nullptr;
  Item& item = pool.slots[h.index];
  return item.generation == h.generation && item.state != State::Done ? &item : nullptr;
}

template <typename Item>
const Item* TimerManager::find(const Pool<Item>& pool, TimingHandle h) const {
  if (h.manager != handleManager<Item>() || h.index >= pool.slots.size()) return nullptr;
  const Item& item = pool.slots[h.index];
  return item.generation == h.generation && item.state != State::Done ? &item : nullptr;
}

template <typename Item>
void TimerManager::finish(Pool<Item>& pool, Item& item) {
  if (item.state == State::Done) return;
  item.state = State::Done;
  ++pool.doneCount;
  noteOwner(item.owner, -1);
}

template <typename Item>
void TimerManager::compact(Pool<Item>& pool) {
  if (updating_ > 0 || pool.doneCount == 0) return;
  std::erase_if(pool.order, [&](Item* slot) {
    Item& item = *slot;
    if (item.state != State::Done) return false;
    // Bumping the generation makes every old handle to this slot dead.
    const uint32_t generation = item.generation + 1, index = item.index;
    item = Item{};
    item.generation = generation;
    item.index = index;
    pool.freeList.push_back(index);
    return true;
  });
  pool.doneCount = 0;
}

void TimerManager::noteOwner(Owner owner, int delta) {
  if (!owner) return;
  auto& count = ownerCounts_[owner.id];
  count += delta;
  if (count <= 0) ownerCounts_.erase(owner.id);
}

TimerHandle TimerManager::timer(double intervalMs, TimerCallback callback, int iterations,
                                std::function<void()> onEnd, Owner owner) {
  uint32_t index = acquire(timers_);
  Timer& t = timers_.slots[index];
  t.state = State::Active;
  t.interval = std::max(0.0, intervalMs);
  t.next = now() + t.interval;
  t.iterations = iterations < 0 ? 0 : iterations;
  t.count = 0;
  t.bornFrame = clock_.frames();
  t.made = made_++;
  t.callback = std::move(callback);
  t.onEnd = std::move(onEnd);
  t.owner = owner;
  noteOwner(owner, +1);
  TimerHandle h;
  h.manager = id_;
  h.index = index;
  h.generation = t.generation;
  return h;
}

TimerHandle TimerManager::delay(double ms, std::function<void()> callback, Owner owner) {
  return timer(
      ms, [fn = std::move(callback)](TimerHandle, int) { if (fn) fn(); }, 1, {}, owner);
}

TweenHandle TimerManager::tween(TweenSpec spec) {
  uint32_t index = acquire(tweens_);
  Tween& t = tweens_.slots[index];
  t.state = State::Active;
  t.target = std::move(spec.target);
  t.to = spec.to;
  t.begin = now() + std::max(0.0, spec.delay);
  t.time = std::max(0.0, spec.time);
  t.started = false;
  t.bornFrame = clock_.frames();
  t.made = made_++;
  t.easing = spec.easing;
  t.onComplete = std::move(spec.onComplete);
  t.owner = spec.owner;
  noteOwner(t.owner, +1);
  TweenHandle h;
  h.manager = handleManager<Tween>();
  h.index = index;
  h.generation = t.generation;
  return h;
}

TweenHandle TimerManager::tween(Handle<Node> target, TweenTo to, double time, std::function<void()> onComplete) {
  TweenSpec spec;
  spec.target = std::move(target);
  spec.to = to;
  spec.time = time;
  spec.onComplete = std::move(onComplete);
  return tween(std::move(spec));
}

void TimerManager::cancel(TimingHandle h) {
  if (Timer* t = find(timers_, h)) {
    finish(timers_, *t);
    compact(timers_);
  } else if (Tween* w = find(tweens_, h)) {
    finish(tweens_, *w);
    compact(tweens_);
  }
}

void TimerManager::pause(TimingHandle h) {
  if (Timer* t = find(timers_, h); t && t->state == State::Active) {
    t->state = State::Paused;
    t->remaining = t->next - now();
  } else if (Tween* w = find(tweens_, h); w && w->state == State::Active) {
    w->state = State::Paused;
    w->pausedAt = now();
  }
}

void TimerManager::resume(TimingHandle h) {
  if (Timer* t = find(timers_, h); t && t->state == State::Paused) {
    t->state = State::Active;
    t->next = now() + t->remaining;
  } else if (Tween* w = find(tweens_, h); w && w->state == State::Paused) {
    w->state = State::Active;
    w->begin += now() - w->pausedAt;
  }
}

bool TimerManager::alive(TimingHandle h) const { return find(timers_, h) || find(tweens_, h); }

bool TimerManager::paused(TimingHandle h) const {
  if (const Timer* t = find(timers_, h)) return t->state == State::Paused;
  if (const Tween* w = find(tweens_, h)) return w->state == State::Paused;
  return false;
}

void TimerManager::pauseAllTimers() {
  for (auto* item : timers_.order) {
    Timer& t = *item;
    if (t.state == State::Active) {
      t.state = State::Paused;
      t.remaining = t.next - now();
    }
  }
}

void TimerManager::resumeAllTimers() {
  for (auto* item : timers_.order) {
    Timer& t = *item;
    if (t.state == State::Paused) {
      t.state = State::Active;
      t.next = now() + t.remaining;
    }
  }
}

void TimerManager::cancelAllTimers() {
  for (auto* item : timers_.order) {
    if (item->made < spareFrom_) finish(timers_, *item);
  }
  compact(timers_);
}

void TimerManager::pauseAllTweens() {
  for (auto* item : tweens_.order) {
    Tween& t = *item;
    if (t.state == State::Active) {
      t.state = State::Paused;
      t.pausedAt = now();
    }
  }
}

void TimerManager::resumeAllTweens() {
  for (auto* item : tweens_.order) {
    Tween& t = *item;
    if (t.state == State::Paused) {
      t.state = State::Active;
      t.begin += now() - t.pausedAt;
    }
  }
}

void TimerManager::cancelAllTweens() {
  for (auto* item : tweens_.order) {
    if (item->made < spareFrom_) finish(tweens_, *item);
  }
  compact(tweens_);
}

void TimerManager::dropFinished() {
  compact(timers_);
  compact(tweens_);
}

void TimerManager::cancelOwnedBy(Owner owner) {
  if (!owner || !ownerCounts_.count(owner.id)) return;
  for (auto* item : timers_.order) {
    Timer& t = *item;
    if (t.owner == owner) finish(timers_, t);
  }
  for (auto* item : tweens_.order) {
    Tween& t = *item;
    if (t.owner == owner) finish(tweens_, t);
  }
  dropFinished();
}

void TimerManager::cancelTweensOf(const Handle<Node>& target) {
  for (auto* item : tweens_.order) {
    Tween& t = *item;
    if (t.state != State::Done && t.target == target) finish(tweens_, t);
  }
  compact(tweens_);
}

void TimerManager::updateTimers() {
  const double t = now();
  const long long frame = clock_.frames();
  const size_t count = timers_.order.size();  // later additions wait for the next frame
  ++updating_;
  for (size_t i = 0; i < count; ++i) {
    Timer& timer = *timers_.order[i];
    // Nothing made during this frame runs before the next one.
    if (timer.state != State::Active || timer.bornFrame == frame || t + 1e-9 < timer.next) continue;
    ++timer.count;
    timer.next += timer.interval;
    const bool last = timer.iterations > 0 && timer.count >= timer.iterations;
    TimerHandle self;
    self.manager = id_;
    self.index = timer.index;
    self.generation = timer.generation;
    // The slot stays put (deque, no reuse until compaction), so calling in place is safe even
    // when the callback cancels this timer or makes new ones.
    if (last) {
      finish(timers_, timer);
      if (timer.callback) timer.callback(self, timer.count);
      if (timer.onEnd) timer.onEnd();
    } else if (timer.callback) {
      timer.callback(self, timer.count);
    }
  }
  --updating_;
  compact(timers_);
}

void TimerManager::updateTweens() {
  const double t = now();
  const long long frame = clock_.frames();
  const size_t count = tweens_.order.size();
  ++updating_;
  for (size_t i = 0; i < count; ++i) {
    Tween& tween = *tweens_.order[i];
    if (tween.state != State::Active || tween.bornFrame == frame) continue;
    Node* node = tween.target.get();
    if (!node) {
      finish(tweens_, tween);  // the target went: end quietly
      continue;
    }
    if (t + 1e-9 < tween.begin) continue;
    if (!tween.started) {
      tween.from = capture(*node, tween.to);
      tween.started = true;
    }
    double progress = tween.time > 0 ? std::min(1.0, (t - tween.begin) / tween.time) : 1.0;
    // A tween that ends lands exactly on its values, even when the clock's sum falls a hair short.
    if (progress >= 1.0 - 1e-12) progress = 1.0;
    applyProgress(*node, tween.from, tween.to, ease(tween.easing, progress));
    if (progress >= 1.0 - 1e-12) {
      finish(tweens_, tween);
      if (tween.onComplete) tween.onComplete();
    }
  }
  --updating_;
  compact(tweens_);
}

size_t TimerManager::liveTimers() const {
  size_t n = 0;
  for (auto* item : timers_.order) n += item->state != State::Done;
  return n;
}

size_t TimerManager::liveTweens() const {
  size_t n = 0;
  for (auto* item : tweens_.order) n += item->state != State::Done;
  return n;
}

}  // namespace engine
