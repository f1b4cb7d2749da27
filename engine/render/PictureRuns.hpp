#pragma once
// Where each row of a see-through picture can show, worked out once when the picture is made,
// so a blend neither reads the wholly see-through parts of it nor the target under them, and
// copies its opaque stretches at full alpha.
#include <cstddef>
#include <cstdint>
#include <vector>

struct SDL_Surface;

namespace engine {

struct PictureRuns {
  /// Pixels `begin` up to (not including) `end` of a row: all opaque, or mixed (see-through,
  /// partly and wholly, and short opaque stretches).
  struct Run {
    uint16_t begin, end;
    bool opaque;
  };
  std::vector<Run> runs;         // row after row
  std::vector<uint32_t> rowEnd;  // row y's runs are runs[y ? rowEnd[y - 1] : 0] up to runs[rowEnd[y]]

  /// Whether these are the runs of a picture of this height.
  bool fit(int height) const { return rowEnd.size() == static_cast<size_t>(height); }
};

/// The runs of an ARGB8888 picture; none (no row described) for another format or a picture
/// wider than 65535 pixels.
PictureRuns runsOf(const SDL_Surface* picture);

}  // namespace engine
