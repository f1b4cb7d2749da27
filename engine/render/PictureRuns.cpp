#include "engine/render/PictureRuns.hpp"

#include <SDL.h>

namespace engine {

namespace {

// A wholly see-through gap shorter than this stays inside its run (a blend passes over it
// sixteen pixels a step; starting a run costs about as much as a dozen steps), and so does an
// opaque stretch shorter than the other.
constexpr int kShortGap = 64, kLongOpaque = 128;

void addRow(const Uint32* row, int w, std::vector<PictureRuns::Run>& runs) {
  auto alpha = [row](int x) { return row[x] >> 24; };
  auto add = [&runs](int begin, int end, bool opaque) {
    runs.push_back({static_cast<uint16_t>(begin), static_cast<uint16_t>(end), opaque});
  };
  int x = 0;
  while (x < w) {
    while (x < w && alpha(x) == 0) ++x;
    if (x == w) break;
    // The pixels that show from here, across short gaps.
    const int begin = x;
    int end = x;
    while (x < w) {
      if (alpha(x) != 0) {
        end = ++x;
        continue;
      }
      int gapEnd = x;
      while (gapEnd < w && alpha(gapEnd) == 0) ++gapEnd;
      const bool longGap = gapEnd == w || gapEnd - x >= kShortGap;
      x = gapEnd;
      if (longGap) break;
    }
    // Long opaque stretches apart, the rest mixed.
    int mixedFrom = begin;
    for (int i = begin; i < end;) {
      if (alpha(i) != 255) {
        ++i;
        continue;
      }
      int j = i;
      while (j < end && alpha(j) == 255) ++j;
      if (j - i >= kLongOpaque) {
        if (mixedFrom < i) add(mixedFrom, i, false);
        add(i, j, true);
        mixedFrom = j;
      }
      i = j;
    }
    if (mixedFrom < end) add(mixedFrom, end, false);
  }
}

}  // namespace

PictureRuns runsOf(const SDL_Surface* picture) {
  PictureRuns out;
  if (!picture || picture->format->format != SDL_PIXELFORMAT_ARGB8888 || picture->w > 65535) return out;
  out.rowEnd.reserve(static_cast<size_t>(picture->h));
  for (int y = 0; y < picture->h; ++y) {
    addRow(reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(picture->pixels) + y * picture->pitch), picture->w,
           out.runs);
    out.rowEnd.push_back(static_cast<uint32_t>(out.runs.size()));
  }
  out.runs.shrink_to_fit();
  return out;
}

}  // namespace engine
