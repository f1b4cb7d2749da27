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
  if constexpr (std::is_same_v<Item, Timer>) unqueue(item);
  item.state = State::Done;
  pool.finished.push_back(&item);
  leaveOwner(item);
}

template <typename Item>
void TimerManager::compact(Pool<Item>& pool) {
  if (updating_ > 0) return;
  // What finished lets go of its callbacks now; the slots themselves are freed in batches, so a
  // frame in which one timer ends does not walk every other one.
  for (Item* item : pool.finished) {
    if constexpr (std::is_same_v<Item, Timer>) {
      item->callback = {};
      extra(*item).onEnd = {};
    } else {
      item->onComplete = {};
      item->target = {};
    }
  }
  pool.retired += pool.finished.size();
  pool.finished.clear();
  if (pool.retired == 0 || (pool.retired * 4 < pool.order.size() + 64)) return;
  std::erase_if(pool.order, [&](Item* slot) {
    Item& item = *slot;
    if (item.state != State::Done) return false;
    // Bumping the generation makes every old handle to this slot dead.
    const uint32_t generation = item.generation + 1, index = item.index;
    if constexpr (std::is_same_v<Item, Timer>) {
      const uint32_t stamp = item.stamp;  // queue entries left for the slot must stay stale
      item = Item{};
      item.stamp = stamp;
      timerExtras_[index] = TimerExtra{};
    } else {
      item = Item{};
    }
    item.generation = generation;
    item.index = index;
    pool.freeList.push_back(index);
    return true;
  });
  pool.retired = 0;
}

namespace {
// The heap's top is the earliest entry; ties go by creation.
struct Later {
  template <typename D>
  bool operator()(const D& a, const D& b) const {
    return a.at > b.at || (a.at == b.at && a.seq > b.seq);
  }
};
}  // namespace

void TimerManager::enqueue(Timer& timer) {
  if (timer.queued && !timer.inHeap) {  // leaves the due-again list
    leaveDueAgain(timer);
    dueStale_ = true;
  }
  ++timer.stamp;
  timer.queued = true;
  timer.inHeap = true;
  heap_.push_back({{&timer, timer.stamp}, extra(timer).next, extra(timer).made});
  std::push_heap(heap_.begin(), heap_.end(), Later{});
}

void TimerManager::unqueue(Timer& timer) {
  ++timer.stamp;
  if (!timer.queued) return;
  timer.queued = false;
  if (!timer.inHeap) {
    leaveDueAgain(timer);
    dueStale_ = true;
    return;
  }
  ++stale_;
  purgeStale();
}

void TimerManager::leaveDueAgain(Timer& timer) {
  // Whether it has run in the current round (outside a round: in the last one). The list is in
  // creation order, so the walk has passed the timers made up to the one it is at; in a frame's
  // second round those that were in the list before it ran in the first.
  bool ran = true;
  if (walking_) {
    const bool joinedNow = timer.joinedRound == rounds_;
    if (joinedNow || walkFrame_ != lastRoundFrame_) ran = walk_ && madeOf(timer) <= madeOf(*walk_->timer);
  }
  TimerExtra& x = extra(timer);
  x.count = static_cast<int>(timer.base + frameRounds_) - (ran ? 0 : 1);
  // Not run in this frame: the frame it last ran in is past, which is all that is asked of it.
  if (ran) x.quietFrame = walking_ ? walkFrame_ : lastRoundFrame_;
}

void TimerManager::purgeStale() {
  if (stale_ < 64 || stale_ * 2 < heap_.size()) return;
  std::erase_if(heap_, [](const Due& d) { return !d.valid(); });
  std::make_heap(heap_.begin(), heap_.end(), Later{});
  stale_ = 0;
}

template <typename Item>
void TimerManager::joinOwner(Item& item) {
  const Owner owner = ownerOf(item);
  if (!owner) return;
  uint32_t* ends = endsOf(owned_[owner.id], &item);
  OwnerLink& link = linkOf(item);
  link = {ends[1], kNoSlot};
  if (ends[1] == kNoSlot) {
    ends[0] = item.index;
  } else {
    linkAt(&item, ends[1]).next = item.index;
  }
  ends[1] = item.index;
}

template <typename Item>
void TimerManager::leaveOwner(Item& item) {
  const Owner owner = ownerOf(item);
  if (!owner) return;
  auto it = owned_.find(owner.id);
  if (it == owned_.end()) return;  // its owner's items are being cancelled all together
  uint32_t* ends = endsOf(it->second, &item);
  const OwnerLink link = linkOf(item);
  (link.prev == kNoSlot ? ends[0] : linkAt(&item, link.prev).next) = link.next;
  (link.next == kNoSlot ? ends[1] : linkAt(&item, link.next).prev) = link.prev;
  const OwnedItems& left = it->second;
  if (left.timers[0] == kNoSlot && left.tweens[0] == kNoSlot) owned_.erase(it);
}

TimerHandle TimerManager::timer(double intervalMs, TimerCallback callback, int iterations, std::function<void()> onEnd,
                                Owner owner) {
  uint32_t index = acquire(timers_);
  if (timerExtras_.size() < timers_.slots.size()) timerExtras_.emplace_back();
  Timer& t = timers_.slots[index];
  TimerExtra& x = timerExtras_[index];
  t.state = State::Active;
  x.interval = std::max(0.0, intervalMs);
  x.next = now() + x.interval;
  x.iterations = iterations < 0 ? 0 : iterations;
  x.count = 0;
  x.quietFrame = clock_.frames();
  t.everyFrame = x.interval == 0 && x.iterations == 0;
  x.made = made_++;
  t.callback = std::move(callback);
  x.onEnd = std::move(onEnd);
  x.owner = owner;
  joinOwner(t);
  if (timersPaused_) {
    t.state = State::Paused;
    x.remaining = x.interval;
  } else {
    enqueue(t);
  }
  TimerHandle h;
  h.manager = id_;
  h.index = index;
  h.generation = t.generation;
  return h;
}

TimerHandle TimerManager::delay(double ms, std::function<void()> callback, Owner owner) {
  return timer(
      ms,
      [fn = std::move(callback)](TimerHandle, int) {
        if (fn) fn();
      },
      1, {}, owner);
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
  joinOwner(t);
  if (tweensPaused_) {
    t.state = State::Paused;
    t.pausedAt = now();
  }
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
    unqueue(*t);
    t->state = State::Paused;
    extra(*t).remaining = extra(*t).next - now();
  } else if (Tween* w = find(tweens_, h); w && w->state == State::Active) {
    w->state = State::Paused;
    w->pausedAt = now();
  }
}

void TimerManager::resume(TimingHandle h) {
  if (Timer* t = find(timers_, h); t && t->state == State::Paused) {
    t->state = State::Active;
    extra(*t).next = now() + extra(*t).remaining;
    enqueue(*t);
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
  timersPaused_ = true;
  for (auto* item : timers_.order) {
    Timer& t = *item;
    if (t.state == State::Active) {
      unqueue(t);
      t.state = State::Paused;
      extra(t).remaining = extra(t).next - now();
    }
  }
}

void TimerManager::resumeAllTimers() {
  timersPaused_ = false;
  for (auto* item : timers_.order) {
    Timer& t = *item;
    if (t.state == State::Paused) {
      t.state = State::Active;
      extra(t).next = now() + extra(t).remaining;
      enqueue(t);
    }
  }
}

void TimerManager::cancelAllTimers() {
  for (auto* item : timers_.order) {
    if (madeOf(*item) < spareFrom_) finish(timers_, *item);
  }
  if (spareFrom_ == kSpareNone) {
    heap_.clear();
    stale_ = 0;
    // During a round the due-again list is being walked; its entries are all stale now anyway.
    if (updating_ == 0) {
      dueAgain_.clear();
      dueStale_ = false;
    }
  }
  compact(timers_);
}

void TimerManager::pauseAllTweens() {
  tweensPaused_ = true;
  for (auto* item : tweens_.order) {
    Tween& t = *item;
    if (t.state == State::Active) {
      t.state = State::Paused;
      t.pausedAt = now();
    }
  }
}

void TimerManager::resumeAllTweens() {
  tweensPaused_ = false;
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
  auto it = owner ? owned_.find(owner.id) : owned_.end();
  if (it == owned_.end()) return;
  // The owner's entry goes first, so finishing its items leaves their links alone; the lists are
  // in creation order, as a walk over every item would have finished them.
  const OwnedItems items = it->second;
  owned_.erase(it);
  for (uint32_t i = items.timers[0]; i != kNoSlot;) {
    Timer& timer = timers_.slots[i];
    i = extra(timer).link.next;
    finish(timers_, timer);
  }
  for (uint32_t i = items.tweens[0]; i != kNoSlot;) {
    Tween& tween = tweens_.slots[i];
    i = tween.link.next;
    finish(tweens_, tween);
  }
  compact(timers_);
  compact(tweens_);
}

void TimerManager::cancelTweensOf(const Handle<Node>& target) {
  for (auto* item : tweens_.order) {
    Tween& t = *item;
    if (t.state != State::Done && t.target == target) finish(tweens_, t);
  }
  compact(tweens_);
}

void TimerManager::dropStaleDue() {
  if (!dueStale_) return;
  std::erase_if(dueAgain_, [](const Entry& e) { return !e.valid(); });
  dueStale_ = false;
}

void TimerManager::takeDueFromHeap(double t, long long frame) {
  const size_t fromAgain = dueAgain_.size();
  while (!heap_.empty() && heap_.front().at <= t + 1e-9) {
    std::pop_heap(heap_.begin(), heap_.end(), Later{});
    const Due d = heap_.back();
    heap_.pop_back();
    if (!d.valid()) {
      --stale_;
      continue;
    }
    // Made (or already run) in this frame: it waits in the heap for the next one.
    if (extra(*d.timer).quietFrame == frame) {
      quietDue_.push_back(d);
      continue;
    }
    Timer& timer = *d.timer;
    timer.inHeap = false;
    timer.base = static_cast<uint32_t>(extra(timer).count + 1) - frameRounds_;
    timer.joinedRound = rounds_;
    dueAgain_.push_back(d);
  }
  for (const Due& d : quietDue_) {
    heap_.push_back(d);
    std::push_heap(heap_.begin(), heap_.end(), Later{});
  }
  quietDue_.clear();
  if (dueAgain_.size() > fromAgain) {
    const auto bySeq = [this](const Entry& a, const Entry& b) { return madeOf(*a.timer) < madeOf(*b.timer); };
    const auto middle = dueAgain_.begin() + static_cast<std::ptrdiff_t>(fromAgain);
    std::sort(middle, dueAgain_.end(), bySeq);
    std::inplace_merge(dueAgain_.begin(), middle, dueAgain_.end(), bySeq);
  }
}

template <bool kSameFrame>
void TimerManager::fireDue(double t, long long frame) {
  // Nothing adds to or compacts the list during the round (entries that go stale stay until
  // after it), so it is walked in place. A firing writes nothing to the timer: its run count
  // follows from the rounds (leaveDueAgain writes it back), and only a timer whose due time moves
  // or whose runs are counted does more than the call.
  const double dueBy = t + 1e-9;
  walking_ = true;
  walkFrame_ = frame;
  walk_ = nullptr;
  const uint32_t frameRounds = frameRounds_;
  for (Entry *e = dueAgain_.data(), *end = e + dueAgain_.size(); e != end; ++e) {
    Timer& timer = *e->timer;
    // Paused, cancelled or queued anew since it was queued.
    if (timer.stamp != e->stamp) [[unlikely]]
      continue;
    // A second round in one frame: what was in the list ran in the first and does not run again.
    if constexpr (kSameFrame) {
      if (timer.joinedRound != rounds_) continue;
    }
    walk_ = e;
    const int runs = static_cast<int>(timer.base + frameRounds);
    // The slot stays put (blocks, no reuse until compaction), so calling in place is safe even
    // when the callback cancels this timer or makes new ones.
    if (timer.everyFrame) [[likely]] {
      if (timer.callback) [[likely]]
        timer.callback(TimerHandle{{id_, timer.index, timer.generation}}, runs);
      continue;
    }
    TimerExtra& x = extra(timer);  // in blocks too: stays put
    x.next += x.interval;
    if (runs == x.iterations) [[unlikely]] {
      fireLast(timer, runs);
      continue;
    }
    if (timer.callback) [[likely]]
      timer.callback(TimerHandle{{id_, timer.index, timer.generation}}, runs);
    // Unless its callback paused, cancelled or queued it anew: not due again at once, so it
    // waits in the heap (its entry here goes stale).
    if (timer.stamp == e->stamp && !(x.next <= dueBy)) enqueue(timer);
  }
  walking_ = false;
  walk_ = nullptr;
}

void TimerManager::fireLast(Timer& timer, int runs) {
  finish(timers_, timer);
  if (timer.callback) timer.callback(TimerHandle{{id_, timer.index, timer.generation}}, runs);
  if (const auto& onEnd = extra(timer).onEnd) onEnd();
}

void TimerManager::updateTimers() {
  if (updating_ > 0) return;  // a callback's own update call: this one goes on
  const double t = now();
  const long long frame = clock_.frames();
  // The round: the timers due again, joined by those the heap has come due, in creation order.
  // What is made or resumed from here on waits in the heap for the next frame.
  if (dueAgain_.empty() && (heap_.empty() || heap_.front().at > t + 1e-9)) {
    compact(timers_);
    return;  // nothing due: the usual frame of a game whose timers wait
  }
  dropStaleDue();  // stale entries would spoil the merge's order
  ++rounds_;
  if (frame != lastRoundFrame_) ++frameRounds_;
  takeDueFromHeap(t, frame);
  ++updating_;
  // Every timer left in the list ran in the last round, so only a second round in the same frame
  // has to look at when each one last ran.
  if (frame == lastRoundFrame_) {
    fireDue<true>(t, frame);
  } else {
    fireDue<false>(t, frame);
  }
  lastRoundFrame_ = frame;
  --updating_;
  dropStaleDue();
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
