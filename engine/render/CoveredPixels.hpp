#pragma once
// Which output pixels are already spoken for by opaque pixels drawn later, one bit a pixel.
// Walking a frame's pictures from the top down, each asks what of its box is still uncovered
// (and draws only that), then adds the pixels it will set whatever lies under them. A pixel
// hidden this way is one its picture would have drawn and a later one overwritten wholly.
#include <cstdint>
#include <vector>

#include <SDL_rect.h>

namespace engine {

class CoveredPixels {
 public:
  /// Nothing covered, on an output of w x h pixels.
  void reset(int w, int h);
  /// Marks pixels x0 up to (not including) x1 of row y covered; outside the output is ignored.
  void cover(int y, int x0, int x1);
  void cover(const SDL_Rect& area);
  /// The uncovered parts of `area` (clipped to the output) as rectangles, top to bottom: rows
  /// whose uncovered pixels lie alike form one band. Empty when all of it is covered.
  void uncovered(const SDL_Rect& area, std::vector<SDL_Rect>& out) const;

 private:
  const uint64_t* row(int y) const { return bits_.data() + static_cast<size_t>(y) * words_; }
  uint64_t* row(int y) { return bits_.data() + static_cast<size_t>(y) * words_; }
  /// Whether rows a and b are alike between words w0 and w1 under the edge masks.
  bool sameRows(int a, int b, int w0, int w1, uint64_t firstMask, uint64_t lastMask) const;
  /// Appends the rectangles of row y's uncovered runs within [x0, x1), h rows tall.
  void runsOf(int y, int x0, int x1, int h, std::vector<SDL_Rect>& out) const;

  int w_ = 0, h_ = 0;
  size_t words_ = 0;
  std::vector<uint64_t> bits_;
  SDL_Rect bounds_{0, 0, 0, 0};  // holds every covered pixel
};

}  // namespace engine
