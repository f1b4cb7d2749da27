// Rectangle packing for sprite sheets (MaxRects, tried with a few heuristics and orders).
#pragma once

#include <cstddef>
#include <map>
#include <utility>
#include <vector>

namespace art {

struct PackItem {
  std::size_t id;
  int width, height;
};

/// Places every item without overlap, `padding` pixels apart, inside width x height.
/// When width or height is 0, the smallest texture that fits is chosen and written back: the
/// first power-of-two size that takes every frame, then the least height (a multiple of 16) at
/// its width. Returns false when nothing fits. The result is the same for the same input.
bool pack(const std::vector<PackItem>& items, int padding, int& width, int& height,
          std::map<std::size_t, std::pair<int, int>>& at);

}  // namespace art
