#pragma once
// An owning pointer to a module whose class may be incomplete where the slot is declared: the
// deleter is taken when the module is made, so the registry need not include every module.
#include <memory>
#include <utility>

namespace game {

template <class T>
class Slot {
 public:
  Slot() = default;
  Slot(const Slot&) = delete;
  Slot& operator=(const Slot&) = delete;
  Slot(Slot&&) noexcept = default;
  Slot& operator=(Slot&&) noexcept = default;

  /// Makes the module (of class T or a class derived from it), replacing any earlier one.
  template <class U = T, class... Args>
  U& make(Args&&... args) {
    U* made = new U(std::forward<Args>(args)...);
    ptr_ = Owned(made, [](T* p) { delete static_cast<U*>(p); });
    return *made;
  }
  /// Takes a module made elsewhere.
  template <class U>
  void adopt(std::unique_ptr<U> module) {
    ptr_ = Owned(module.release(), [](T* p) { delete static_cast<U*>(p); });
  }
  void reset() { ptr_.reset(); }

  T* get() const { return ptr_.get(); }
  T* operator->() const { return ptr_.get(); }
  T& operator*() const { return *ptr_; }
  explicit operator bool() const { return static_cast<bool>(ptr_); }

 private:
  using Owned = std::unique_ptr<T, void (*)(T*)>;
  Owned ptr_{nullptr, [](T*) {}};
};

}  // namespace game
