#pragma once
// Weak, generation-checked handles to display nodes. A parent owns its children; everyone else
// holds a Handle, which reports when its node is gone instead of dangling.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "engine/core/Owner.hpp"

namespace engine {

class Node;

namespace detail {

/// The table every handle looks its node up in. A slot's generation grows each time its node
/// goes, so old handles to a reused slot see a different generation.
struct NodeSlots {
  struct Slot {
    Node* node = nullptr;
    uint32_t generation = 1;
  };
  std::vector<Slot> slots;
  std::vector<uint32_t> freeList;

  uint32_t acquire(Node* node) {
    if (!freeList.empty()) {
      uint32_t index = freeList.back();
      freeList.pop_back();
      slots[index].node = node;
      return index;
    }
    slots.push_back(Slot{node, 1});
    return static_cast<uint32_t>(slots.size() - 1);
  }
  void release(uint32_t index) {
    slots[index].node = nullptr;
    ++slots[index].generation;
    freeList.push_back(index);
  }
  Node* lookup(uint32_t index, uint32_t generation) const {
    if (index >= slots.size()) return nullptr;
    const Slot& slot = slots[index];
    return slot.generation == generation ? slot.node : nullptr;
  }
};

/// Owner ids of nodes: slot and generation packed, tagged so they never meet scene owners.
inline uint64_t nodeOwnerId(uint32_t index, uint32_t generation) {
  return (uint64_t{1} << 63) | (uint64_t{generation} << 32) | index;
}

}  // namespace detail

template <typename T>
class Handle {
 public:
  Handle() = default;
  Handle(std::shared_ptr<detail::NodeSlots> slots, uint32_t index, uint32_t generation)
      : slots_(std::move(slots)), index_(index), generation_(generation) {}

  /// Widening conversion (Handle<Image> to Handle<Node>).
  template <typename U>
  requires(std::is_base_of_v<T, U> && !std::is_same_v<T, U>) Handle(const Handle<U>& other)
      : slots_(other.slots()), index_(other.index()), generation_(other.generation()) {}

  /// The node, or nullptr when it is gone (removed or never set).
  T* get() const {
    if (!slots_) return nullptr;
    return static_cast<T*>(slots_->lookup(index_, generation_));
  }
  bool alive() const { return get() != nullptr; }
  explicit operator bool() const { return alive(); }
  /// Access to a live node; a gone node throws std::logic_error rather than touching freed memory.
  T* operator->() const { return &**this; }
  T& operator*() const {
    T* node = get();
    if (!node) throw std::logic_error("display object is gone");
    return *node;
  }
  /// The owner identity of the node (valid even after it is gone).
  Owner owner() const { return slots_ ? Owner{detail::nodeOwnerId(index_, generation_)} : Owner{}; }

  bool operator==(const Handle& other) const {
    return slots_ == other.slots_ && index_ == other.index_ && generation_ == other.generation_;
  }
  void reset() { slots_.reset(); }

  const std::shared_ptr<detail::NodeSlots>& slots() const { return slots_; }
  uint32_t index() const { return index_; }
  uint32_t generation() const { return generation_; }

 private:
  std::shared_ptr<detail::NodeSlots> slots_;
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace engine
