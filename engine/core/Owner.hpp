#pragma once
// Owners tie timers, tweens and listeners to the life of a node or a scene: freeing the owner
// cancels what it owns first.
#include <cstdint>

namespace engine {

/// An opaque owner identity. The zero owner owns nothing.
struct Owner {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const Owner&) const = default;
};

}  // namespace engine
