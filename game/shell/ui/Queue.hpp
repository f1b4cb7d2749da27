#pragma once
// The utilities' first-in first-out queue and last-in first-out stack. Both keep the values at
// whole-number keys first..last; a new one has first 0 and last -1 and is empty exactly when
// first > last.
#include <cstddef>
#include <deque>
#include <optional>

namespace game {

template <typename T>
class Queue {
 public:
  static Queue New() { return Queue(); }

  /// Appends a value (an empty queue first moves to first 1, last 0).
  void Enqueue(T value) {
    if (empty()) {
      first_ = 1;
      last_ = 0;
    }
    ++last_;
    values_.push_back(std::move(value));
  }
  /// Removes and returns the oldest value; nothing when empty. Emptied, it starts over at 0, -1.
  std::optional<T> Dequeue() {
    if (empty()) return std::nullopt;
    T value = std::move(values_.front());
    values_.pop_front();
    ++first_;
    if (empty()) {
      first_ = 0;
      last_ = -1;
    }
    return value;
  }
  /// The oldest value without removing it.
  std::optional<T> Peek() const {
    if (empty()) return std::nullopt;
    return values_.front();
  }
  size_t Count() const { return values_.size(); }
  /// The number of values a queue holds; 0 for no queue.
  static size_t Count(const Queue* queue) { return queue ? queue->Count() : 0; }

  bool empty() const { return first_ > last_; }
  long long first() const { return first_; }
  long long last() const { return last_; }
  /// The value at a whole-number key between first and last; nullptr elsewhere.
  const T* at(long long key) const {
    if (key < first_ || key > last_) return nullptr;
    return &values_[static_cast<size_t>(key - first_)];
  }

 private:
  long long first_ = 0, last_ = -1;
  std::deque<T> values_;
};

/// The queue's layout, taking from the newest end.
template <typename T>
class Stack {
 public:
  static Stack New() { return Stack(); }
  void Push(T value) {
    if (empty()) {
      first_ = 1;
      last_ = 0;
    }
    ++last_;
    values_.push_back(std::move(value));
  }
  std::optional<T> Pop() {
    if (empty()) return std::nullopt;
    T value = std::move(values_.back());
    values_.pop_back();
    --last_;
    if (empty()) {
      first_ = 0;
      last_ = -1;
    }
    return value;
  }
  std::optional<T> Peek() const {
    if (empty()) return std::nullopt;
    return values_.back();
  }
  size_t Count() const { return values_.size(); }
  static size_t Count(const Stack* stack) { return stack ? stack->Count() : 0; }
  bool empty() const { return first_ > last_; }
  long long first() const { return first_; }
  long long last() const { return last_; }

 private:
  long long first_ = 0, last_ = -1;
  std::deque<T> values_;
};

}  // namespace game
