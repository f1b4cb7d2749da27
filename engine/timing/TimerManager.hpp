#pragma once
// Timers and tweens driven by the frame loop. Two instances live on the Engine: the managed one
// (pause, resume and cancel all at once) and the plain one for delayed calls and tweens that
// must go on meanwhile.
//
// Rules: each item fires at most once per frame; an item made during an update waits for the
// next one; an item made while its kind is paused all at once starts paused (it waits for the
// resume, as everything made before the pause does); cancelling only marks, and the lists are compacted after the
// update; cancelling a dead handle is harmless; an item's owner going away cancels the item; a tween whose target is
// gone ends quietly (no completion call).
//
// Running timers wait in a heap ordered by due time, so a frame visits only the due ones (in
// creation order, as if every timer were checked); timers due again at once (an interval shorter
// than a frame) skip the heap and wait in a list of their own.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Clock.hpp"
#include "engine/core/Owner.hpp"
#include "engine/display/Handle.hpp"
#include "engine/timing/Easing.hpp"

namespace engine {

class Node;

/// A weak reference to one timer or tween of one manager.
struct TimingHandle {
  uint32_t manager = 0;
  uint32_t index = 0;
  uint32_t generation = 0;
  explicit operator bool() const { return generation != 0; }
  bool operator==(const TimingHandle&) const = default;
};
struct TimerHandle : TimingHandle {};
struct TweenHandle : TimingHandle {};

/// The values a tween moves towards; unset ones are left alone.
struct TweenTo {
  std::optional<double> x{}, y{}, xScale{}, yScale{}, rotation{}, alpha{}, maskX{}, maskY{};
};

struct TweenSpec {
  Handle<Node> target;
  TweenTo to;
  /// Duration in ms after the delay.
  double time = 500;
  double delay = 0;
  Easing easing = Easing::Linear;
  /// Called once when the tween reaches its end (never when cancelled or its target went).
  std::function<void()> onComplete;
  Owner owner;
};

/// The common spec: `target` to `to` over `time` ms, with an easing and an owner.
inline TweenSpec tweenSpec(Handle<Node> target, TweenTo to, double time, Easing easing = Easing::Linear,
                           Owner owner = {}) {
  TweenSpec spec;
  spec.target = std::move(target);
  spec.to = to;
  spec.time = time;
  spec.easing = easing;
  spec.owner = owner;
  return spec;
}

class TimerManager {
 public:
  /// Receives the timer's own handle and how many times it has fired so far (1 first).
  using TimerCallback = std::function<void(TimerHandle self, int count)>;

  explicit TimerManager(const Clock& clock);
  TimerManager(const TimerManager&) = delete;
  TimerManager& operator=(const TimerManager&) = delete;

  /// A timer firing every intervalMs: iterations 1 fires once, 0 (or below) endlessly, n n
  /// times; onEnd runs after the last run of a counted timer.
  TimerHandle timer(double intervalMs, TimerCallback callback, int iterations = 1, std::function<void()> onEnd = {},
                    Owner owner = {});
  /// A one-shot delayed call.
  TimerHandle delay(double ms, std::function<void()> callback, Owner owner = {});
  TweenHandle tween(TweenSpec spec);
  /// Shorthand: tween a node to values over time ms.
  TweenHandle tween(Handle<Node> target, TweenTo to, double time, std::function<void()> onComplete = {});

  void cancel(TimingHandle handle);
  void pause(TimingHandle handle);
  void resume(TimingHandle handle);
  /// True while the item has not finished and was not cancelled.
  bool alive(TimingHandle handle) const;
  bool paused(TimingHandle handle) const;

  /// Pauses every timer, and those made until resumeAllTimers start paused.
  void pauseAllTimers();
  void resumeAllTimers();
  void cancelAllTimers();
  /// Pauses every tween, and those made until resumeAllTweens start paused.
  void pauseAllTweens();
  void resumeAllTweens();
  void cancelAllTweens();
  void pauseAll() {
    pauseAllTimers();
    pauseAllTweens();
  }
  void resumeAll() {
    resumeAllTimers();
    resumeAllTweens();
  }
  void cancelAll() {
    cancelAllTweens();
    cancelAllTimers();
  }
  /// Between pauseAll...() and resumeAll...().
  bool timersPaused() const { return timersPaused_; }
  bool tweensPaused() const { return tweensPaused_; }
  /// How many items this manager has made so far; a mark for spareFromCancelAll.
  uint64_t itemsMade() const { return made_; }
  /// From now on the cancel-all calls leave alone the items made since `mark` (an itemsMade()
  /// value), until spareNone(). A scene's successor is built before the scene exits, and what it
  /// arms there must outlive that exit even when the exit cancels all.
  void spareFromCancelAll(uint64_t mark) { spareFrom_ = mark; }
  void spareNone() { spareFrom_ = kSpareNone; }
  /// Lets finished and cancelled items go now (they also go after each update).
  void dropFinished();

  /// Cancels every item of an owner.
  void cancelOwnedBy(Owner owner);
  /// Cancels every tween moving the node.
  void cancelTweensOf(const Handle<Node>& target);

  /// Fires due timers (frame loop).
  void updateTimers();
  /// Moves tweens (frame loop).
  void updateTweens();

  size_t liveTimers() const;
  size_t liveTweens() const;

 private:
  enum class State : uint8_t { Active, Paused, Done };
  static constexpr uint32_t kNoSlot = ~uint32_t{0};
  /// An item's neighbours among its owner's running items of its kind, in creation order.
  struct OwnerLink {
    uint32_t prev = kNoSlot, next = kNoSlot;
  };
  /// What firing a timer due every frame reads, in one small record (56 bytes: the walk over
  /// such timers streams through as little memory as it can); the rest lives in TimerExtra.
  struct Timer {
    TimerCallback callback;
    // Bumped at each queueing and whenever the timer stops running: queue entries with an
    // older stamp are stale.
    uint32_t stamp = 0;
    // In the due-again list: its run count is base + frameRounds_, so a firing writes nothing.
    uint32_t base = 0;
    uint32_t index = 0;
    uint32_t generation = 1;
    uint32_t joinedRound = 0;  // the round (rounds_) it joined the due-again list in
    // Endless and due again at once: firing it is the call alone.
    bool everyFrame = false;
    State state = State::Done;
    bool queued = false;
    bool inHeap = false;
  };
  /// A timer's other fields, at the timer's index.
  struct TimerExtra {
    double next = 0;
    double interval = 0;
    int count = 0;
    int iterations = 1;
    // The frame it was made in or last fired in: it does not fire (again) in that frame. While
    // the timer waits in the due-again list this and `count` are left as they were when it
    // joined; they are worked out again when it leaves (see leaveDueAgain).
    long long quietFrame = -1;
    uint64_t made = 0;     // creation number: due timers fire in this order; for spareFromCancelAll
    double remaining = 0;  // while paused
    std::function<void()> onEnd;
    Owner owner;
    OwnerLink link;
  };
  struct Tween {
    uint32_t index = 0;
    uint32_t generation = 1;
    State state = State::Done;
    Handle<Node> target;
    TweenTo to;
    TweenTo from;
    double begin = 0;  // time at which motion starts (after the delay)
    double pausedAt = 0;
    double time = 0;
    bool started = false;
    long long bornFrame = 0;
    uint64_t made = 0;
    Easing easing = Easing::Linear;
    std::function<void()> onComplete;
    Owner owner;
    OwnerLink link;
  };
  /// The first and last of an owner's running timers and tweens (slot indices, kNoSlot for
  /// none), so cancelling them visits those alone. An item that ends leaves its list at once.
  struct OwnedItems {
    uint32_t timers[2] = {kNoSlot, kNoSlot};
    uint32_t tweens[2] = {kNoSlot, kNoSlot};
  };
  /// Items in fixed blocks: they never move (running callbacks stay in place while items are
  /// added), and neighbours sit side by side in memory, so walking them is cache-friendly.
  template <typename Item>
  class Blocks {
   public:
    size_t size() const { return size_; }
    Item& operator[](size_t i) { return blocks_[i / kBlock][i % kBlock]; }
    const Item& operator[](size_t i) const { return blocks_[i / kBlock][i % kBlock]; }
    void emplace_back() {
      if (size_ % kBlock == 0) blocks_.push_back(std::make_unique<Item[]>(kBlock));
      ++size_;
    }

   private:
    static constexpr size_t kBlock = 256;
    std::vector<std::unique_ptr<Item[]>> blocks_;
    size_t size_ = 0;
  };
  template <typename Item>
  struct Pool {
    Blocks<Item> slots;
    std::vector<uint32_t> freeList;
    std::vector<Item*> order;     // creation order of items (deque elements never move)
    std::vector<Item*> finished;  // done since the last compaction, callbacks still held
    size_t retired = 0;           // done items still in `order`, their slots not yet free
  };
  /// A running timer's place in the queue: in the heap (due `at`) or in the due-again list.
  struct Entry {
    Timer* timer;
    uint32_t stamp;
    // A timer's stamp moves on whenever it stops running, so a matching stamp means it runs.
    bool valid() const { return timer->stamp == stamp; }
  };
  struct Due : Entry {
    double at;
    uint64_t seq;
  };

  template <typename Item>
  uint32_t acquire(Pool<Item>& pool);
  template <typename Item>
  uint32_t handleManager() const;
  template <typename Item>
  Item* find(Pool<Item>& pool, TimingHandle h);
  template <typename Item>
  const Item* find(const Pool<Item>& pool, TimingHandle h) const;
  template <typename Item>
  void finish(Pool<Item>& pool, Item& item);
  template <typename Item>
  void compact(Pool<Item>& pool);
  TimerExtra& extra(const Timer& timer) { return timerExtras_[timer.index]; }
  const TimerExtra& extra(const Timer& timer) const { return timerExtras_[timer.index]; }
  Owner ownerOf(const Timer& timer) const { return extra(timer).owner; }
  Owner ownerOf(const Tween& tween) const { return tween.owner; }
  uint64_t madeOf(const Timer& timer) const { return extra(timer).made; }
  uint64_t madeOf(const Tween& tween) const { return tween.made; }
  /// Puts an active timer in the heap.
  void enqueue(Timer& timer);
  /// The timer's queue entry, if any, goes stale.
  void unqueue(Timer& timer);
  /// Drops stale entries once they outnumber the live ones.
  void purgeStale();
  /// Drops the due-again list's stale entries, if any.
  void dropStaleDue();
  /// Moves the timers come due from the heap to the due-again list, keeping creation order.
  void takeDueFromHeap(double t, long long frame);
  /// Runs the due-again list once.
  template <bool kSameFrame>
  void fireDue(double t, long long frame);
  /// A counted timer's last run: it ends, then runs, then its end callback runs.
  void fireLast(Timer& timer, int runs);
  /// The timer leaves the due-again list: its run count and last-run frame are written back.
  void leaveDueAgain(Timer& timer);
  /// Adds an item that has just been made to its owner's list, or takes an ending one out.
  template <typename Item>
  void joinOwner(Item& item);
  template <typename Item>
  void leaveOwner(Item& item);
  OwnerLink& linkOf(Timer& timer) { return extra(timer).link; }
  OwnerLink& linkOf(Tween& tween) { return tween.link; }
  OwnerLink& linkAt(const Timer*, uint32_t index) { return timerExtras_[index].link; }
  OwnerLink& linkAt(const Tween*, uint32_t index) { return tweens_.slots[index].link; }
  static uint32_t* endsOf(OwnedItems& items, const Timer*) { return items.timers; }
  static uint32_t* endsOf(OwnedItems& items, const Tween*) { return items.tweens; }
  double now() const { return clock_.now(); }

  const Clock& clock_;
  uint32_t id_;
  Pool<Timer> timers_;
  Blocks<TimerExtra> timerExtras_;  // beside timers_.slots, same index
  Pool<Tween> tweens_;
  std::vector<Due> heap_;        // min-heap on (at, creation)
  std::vector<Entry> dueAgain_;  // due at the next update, in creation order
  bool dueStale_ = false;        // dueAgain_ holds stale entries
  std::vector<Due> quietDue_;    // come due in the frame they were made or ran in (scratch)
  long long lastRoundFrame_ = -1;
  uint32_t rounds_ = 0;          // rounds so far
  uint32_t frameRounds_ = 0;     // rounds so far that were the first of their frame
  bool walking_ = false;         // a round is walking the due-again list
  const Entry* walk_ = nullptr;  // the entry the walk has come to (fired or firing)
  long long walkFrame_ = -1;
  size_t stale_ = 0;  // stale entries in heap_
  int updating_ = 0;
  static constexpr uint64_t kSpareNone = ~uint64_t{0};
  uint64_t made_ = 0;
  uint64_t spareFrom_ = kSpareNone;
  bool timersPaused_ = false;
  bool tweensPaused_ = false;
  std::unordered_map<uint64_t, OwnedItems> owned_;  // by owner id; owners with running items only
};

}  // namespace engine
