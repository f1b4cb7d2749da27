#pragma once
// A weak reference to a body: it says when its body has gone (removed, or the world stopped).
#include <cstdint>
#include <functional>

namespace engine::physics {

class BodyHandle {
 public:
  BodyHandle() = default;
  BodyHandle(std::uint32_t index, std::uint32_t generation) : index_(index), generation_(generation) {}

  /// False for a handle that never named a body. A non-empty handle may still name a gone body;
  /// ask the world (World::contains).
  explicit operator bool() const { return generation_ != 0; }
  std::uint32_t index() const { return index_; }
  std::uint32_t generation() const { return generation_; }

  friend bool operator==(const BodyHandle&, const BodyHandle&) = default;

 private:
  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;  // 0 = empty; live bodies always have a generation of 1 or more
};

}  // namespace engine::physics

template <>
struct std::hash<engine::physics::BodyHandle> {
  std::size_t operator()(const engine::physics::BodyHandle& h) const noexcept {
    return std::hash<std::uint64_t>{}((std::uint64_t{h.generation()} << 32) | h.index());
  }
};
