#pragma once
// An ordered list of callbacks that survives being changed while it is being called:
// listeners added during a dispatch wait for the next one, removed ones are only marked and
// the list is compacted once no dispatch is running.
#include <cstdint>
#include <functional>
#include <iterator>
#include <utility>
#include <vector>

#include "engine/core/Owner.hpp"

namespace engine {

using ListenerId = uint64_t;

template <typename Fn>
class ListenerList {
 public:
  /// Adds a listener at the end; returns an id for remove(). Ids are never 0.
  ListenerId add(Fn fn, Owner owner = {}) {
    ListenerId id = ++lastId_;
    entries_.push_back(Entry{id, std::move(fn), owner, false});
    return id;
  }

  /// Adds a listener that runs before every listener added so far (the latest first one runs
  /// first). During a dispatch it waits, like add(), and takes its place once the dispatch ends.
  ListenerId addFirst(Fn fn, Owner owner = {}) {
    ListenerId id = ++lastId_;
    pendingFront_.push_back(Entry{id, std::move(fn), owner, false});
    compact();
    return id;
  }

  /// Removes a listener; harmless for unknown or already removed ids.
  void remove(ListenerId id) {
    for (auto& entry : entries_) {
      if (entry.id == id && !entry.removed) markRemoved(entry);
    }
    std::erase_if(pendingFront_, [id](const Entry& e) { return e.id == id; });
  }

  /// Removes every listener of an owner.
  void removeOwnedBy(Owner owner) {
    if (!owner) return;
    for (auto& entry : entries_) {
      if (entry.owner == owner && !entry.removed) markRemoved(entry);
    }
    std::erase_if(pendingFront_, [owner](const Entry& e) { return e.owner == owner; });
  }

  void clear() {
    for (auto& entry : entries_) {
      if (!entry.removed) markRemoved(entry);
    }
    pendingFront_.clear();
  }

  /// Calls every listener that existed when the dispatch began and is still present, in
  /// attach order. `call(fn)` returns true to stop the dispatch (the event was consumed).
  /// Returns true when some listener stopped it.
  template <typename Call>
  bool dispatch(Call&& call) {
    const size_t count = entries_.size();
    ++depth_;
    bool stopped = false;
    for (size_t i = 0; i < count && !stopped; ++i) {
      if (entries_[i].removed) continue;
      // Copy: the listener may remove itself (and so destroy its own closure) while running.
      Fn fn = entries_[i].fn;
      stopped = call(fn);
    }
    --depth_;
    compact();
    return stopped;
  }

  size_t size() const {
    size_t n = pendingFront_.size();
    for (auto& entry : entries_) n += entry.removed ? 0 : 1;
    return n;
  }
  bool empty() const { return size() == 0; }

 private:
  struct Entry {
    ListenerId id;
    Fn fn;
    Owner owner;
    bool removed;
  };

  void markRemoved(Entry& entry) {
    entry.removed = true;
    ++removedCount_;
    compact();
  }

  void compact() {
    if (depth_ > 0) return;
    if (removedCount_ > 0) {
      std::erase_if(entries_, [](const Entry& e) { return e.removed; });
      removedCount_ = 0;
    }
    if (!pendingFront_.empty()) {
      entries_.insert(entries_.begin(), std::make_move_iterator(pendingFront_.rbegin()),
                      std::make_move_iterator(pendingFront_.rend()));
      pendingFront_.clear();
    }
  }

  std::vector<Entry> entries_;
  std::vector<Entry> pendingFront_;
  ListenerId lastId_ = 0;
  int depth_ = 0;
  size_t removedCount_ = 0;
};

}  // namespace engine
