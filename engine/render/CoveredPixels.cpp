/*
 * Keeps a bitmap with one bit per output pixel, each row starting on a fresh 64-bit word, and
 * works on whole words rather than single pixels. reset sizes it and must come before the other
 * calls, since every area is clipped to that size. Covering sets bits and grows a bounding box; a
 * query uses that box to answer untouched rows cheaply, then merges equal neighbouring rows into
 * bands and scans one row of each for gaps.
 */
#include "engine/render/CoveredPixels.hpp"

#include <algorithm>

namespace engine {

namespace {
/// Bits from..63 of a word.
uint64_t from(int bit) { return ~uint64_t{0} << bit; }
/// Bits 0..bit-1 of a word (all of them for 64).
uint64_t below(int bit) { return bit >= 64 ? ~uint64_t{0} : (uint64_t{1} << bit) - 1; }
}  // namespace

void CoveredPixels::reset(int w, int h) {
  w_ = std::max(0, w);
  h_ = std::max(0, h);
  // Rounds up, so a width of 65 takes two words a row; the spare bits past the width stay 0.
  words_ = (static_cast<size_t>(w_) + 63) / 64;
  bits_.assign(words_ * static_cast<size_t>(h_), 0);
  bounds_ = SDL_Rect{0, 0, 0, 0};
}

void CoveredPixels::cover(int y, int x0, int x1) { cover(SDL_Rect{x0, y, x1 - x0, 1}); }

void CoveredPixels::cover(const SDL_Rect& area) {
  const int x0 = std::max(area.x, 0), x1 = std::min(area.x + area.w, w_);
  const int y0 = std::max(area.y, 0), y1 = std::min(area.y + area.h, h_);
  if (x0 >= x1 || y0 >= y1) return;
  const SDL_Rect covered{x0, y0, x1 - x0, y1 - y0};
  if (SDL_RectEmpty(&bounds_)) {
    bounds_ = covered;
  } else {
    SDL_UnionRect(&bounds_, &covered, &bounds_);
  }
  const int w0 = x0 / 64, w1 = (x1 - 1) / 64;
  // For x0 = 70 and x1 = 130, words 1 and 2 are touched: the first mask keeps bits 6..63, the last
  // bits 0..1. An x1 of 128 ends in word 1 with all 64 bits.
  const uint64_t firstMask = from(x0 % 64), lastMask = below(x1 - w1 * 64);
  for (int y = y0; y < y1; ++y) {
    uint64_t* bits = row(y);
    if (w0 == w1) {
      bits[w0] |= firstMask & lastMask;
      continue;
    }
    bits[w0] |= firstMask;
    for (int w = w0 + 1; w < w1; ++w) bits[w] = ~uint64_t{0};
    bits[w1] |= lastMask;
  }
}

bool CoveredPixels::sameRows(int a, int b, int w0, int w1, uint64_t firstMask, uint64_t lastMask) const {
  const uint64_t* ra = row(a);
  const uint64_t* rb = row(b);
  // Within a single word both edges apply at once, so the masks are combined.
  if (w0 == w1) return ((ra[w0] ^ rb[w0]) & firstMask & lastMask) == 0;
  if ((ra[w0] ^ rb[w0]) & firstMask) return false;
  if ((ra[w1] ^ rb[w1]) & lastMask) return false;
  for (int w = w0 + 1; w < w1; ++w) {
    if (ra[w] != rb[w]) return false;
  }
  return true;
}

void CoveredPixels::runsOf(int y, int x0, int x1, int h, std::vector<SDL_Rect>& out) const {
  const uint64_t* bits = row(y);
  int x = x0;
  while (x < x1) {
    // Skip covered pixels, then take the uncovered run.
    while (x < x1) {
      // The mask drops bits left of x, so the lowest set bit is the first free pixel at or after
      // x.
      const uint64_t free = ~bits[x / 64] & from(x % 64);
      if (free) {
        x = x / 64 * 64 + __builtin_ctzll(free);
        break;
      }
      x = (x / 64 + 1) * 64;
    }
    if (x >= x1) break;
    int end = x;
    while (end < x1) {
      const uint64_t taken = bits[end / 64] & from(end % 64);
      if (taken) {
        end = end / 64 * 64 + __builtin_ctzll(taken);
        break;
      }
      end = (end / 64 + 1) * 64;
    }
    // The scan looks at whole words and may stop beyond x1.
    end = std::min(end, x1);
    out.push_back(SDL_Rect{x, y, end - x, h});
    x = end;
  }
}

void CoveredPixels::uncovered(const SDL_Rect& area, std::vector<SDL_Rect>& out) const {
  out.clear();
  const int x0 = std::max(area.x, 0), x1 = std::min(area.x + area.w, w_);
  int y0 = std::max(area.y, 0), y1 = std::min(area.y + area.h, h_);
  if (x0 >= x1 || y0 >= y1) return;
  // Rows beyond everything covered so far are free without looking at them.
  const SDL_Rect wanted{x0, y0, x1 - x0, y1 - y0};
  // Also taken while nothing is covered, as an empty rectangle intersects nothing.
  if (!SDL_HasIntersection(&wanted, &bounds_)) {
    out.push_back(wanted);
    return;
  }
  const int below0 = bounds_.y + bounds_.h;
  if (y0 < bounds_.y) {
    out.push_back(SDL_Rect{x0, y0, x1 - x0, bounds_.y - y0});
    y0 = bounds_.y;
  }
  // Remembers the real bottom, so the free rows under the bounds are added last and the output
  // stays in top to bottom order.
  const int last = y1;
  y1 = std::min(y1, below0);
  const int w0 = x0 / 64, w1 = (x1 - 1) / 64;
  const uint64_t firstMask = from(x0 % 64), lastMask = below(x1 - w1 * 64);
  for (int band = y0; band < y1;) {
    int next = band + 1;
    while (next < y1 && sameRows(band, next, w0, w1, firstMask, lastMask)) ++next;
    // A band covered all the way across adds nothing.
    runsOf(band, x0, x1, next - band, out);
    band = next;
  }
  if (y1 < last) out.push_back(SDL_Rect{x0, y1, x1 - x0, last - y1});
}

}  // namespace engine
