/*
 * Places rectangles in a sheet by trying many greedy layouts and keeping the first that holds
 * every item. pack takes the caller's size or searches for one, and tryPack is run over
 * combinations of rule and sort order. Each attempt sorts its own copy of the items and feeds them
 * to a fresh MaxRects, which tracks free space as a list of rectangles that may overlap. A failed
 * attempt leaves the caller's map untouched.
 */
#include "Pack.hpp"

#include <algorithm>
#include <climits>

namespace art {

namespace {

struct Rect {
  int x, y, w, h;
};

enum class Rule { ShortSide, LongSide, Area, BottomLeft };

bool contains(const Rect& a, const Rect& b) {
  return b.x >= a.x && b.y >= a.y && b.x + b.w <= a.x + a.w && b.y + b.h <= a.y + a.h;
}

class MaxRects {
 public:
  MaxRects(int w, int h) { free_.push_back({0, 0, w, h}); }

  // Scores each free rectangle the item fits and takes the lowest pair; on equal pairs the earlier
  // rectangle wins. A 10x20 item in a 30x25 gap leaves dx 20 and dy 5, so ShortSide scores (5, 20)
  // and LongSide (20, 5).
  bool insert(int w, int h, Rule rule, Rect& out) {
    int best1 = INT_MAX, best2 = INT_MAX;
    bool found = false;
    for (const Rect& f : free_) {
      if (f.w < w || f.h < h) continue;
      int dx = f.w - w, dy = f.h - h, s1 = 0, s2 = 0;
      switch (rule) {
        case Rule::ShortSide: s1 = std::min(dx, dy), s2 = std::max(dx, dy); break;
        case Rule::LongSide: s1 = std::max(dx, dy), s2 = std::min(dx, dy); break;
        case Rule::Area: s1 = f.w * f.h - w * h, s2 = std::min(dx, dy); break;
        case Rule::BottomLeft: s1 = f.y + h, s2 = f.x; break;
      }
      if (s1 < best1 || (s1 == best1 && s2 < best2)) {
        best1 = s1, best2 = s2, out = {f.x, f.y, w, h}, found = true;
      }
    }
    if (!found) return false;
    place(out);
    return true;
  }

 private:
  void place(const Rect& used) {
    std::vector<Rect> next;
    for (const Rect& f : free_) {
      bool overlap = used.x < f.x + f.w && used.x + used.w > f.x && used.y < f.y + f.h && used.y + used.h > f.y;
      if (!overlap) {
        next.push_back(f);
        continue;
      }
      // The strips keep the full height or width of the old rectangle, so they overlap at the
      // corners; that is why a placement must cut every free rectangle, not just the chosen one.
      if (used.x > f.x) next.push_back({f.x, f.y, used.x - f.x, f.h});
      if (used.x + used.w < f.x + f.w) next.push_back({used.x + used.w, f.y, f.x + f.w - used.x - used.w, f.h});
      if (used.y > f.y) next.push_back({f.x, f.y, f.w, used.y - f.y});
      if (used.y + used.h < f.y + f.h) next.push_back({f.x, used.y + used.h, f.w, f.y + f.h - used.y - used.h});
    }
    free_.clear();
    for (size_t i = 0; i < next.size(); ++i) {
      // Of two equal rectangles, each contains the other; the j > i test keeps the first and drops
      // the later one.
      bool inside = false;
      for (size_t j = 0; j < next.size() && !inside; ++j)
        if (i != j && contains(next[j], next[i]) && !(contains(next[i], next[j]) && j > i)) inside = true;
      if (!inside) free_.push_back(next[i]);
    }
  }
  std::vector<Rect> free_;
};

bool tryPack(std::vector<PackItem> items, int padding, int w, int h, Rule rule, int order,
             std::map<std::size_t, std::pair<int, int>>& at) {
  auto key = [order](const PackItem& a) {
    switch (order) {
      case 0: return std::make_pair(a.width * a.height, a.height);
      case 1: return std::make_pair(std::max(a.width, a.height), a.width * a.height);
      case 2: return std::make_pair(a.height, a.width);
      default: return std::make_pair(a.width, a.height);
    }
  };
  std::stable_sort(items.begin(), items.end(), [&](const PackItem& a, const PackItem& b) { return key(a) > key(b); });
  // Items carry their padding on the right and bottom, so the bin grows by the same amount and
  // nothing is lost at the far edges.
  MaxRects bin(w + padding, h + padding);
  std::map<std::size_t, std::pair<int, int>> result;
  for (const PackItem& it : items) {
    Rect r{};
    if (!bin.insert(it.width + padding, it.height + padding, rule, r)) return false;
    result[it.id] = {r.x, r.y};
  }
  at = std::move(result);
  return true;
}

bool packInto(const std::vector<PackItem>& items, int padding, int w, int h,
              std::map<std::size_t, std::pair<int, int>>& at) {
  // At a fixed size, padding gives way before packing fails: 4 is tried as 4, 1, then 0.
  for (int pad : {padding, std::min(padding, 1), 0}) {
    for (Rule rule : {Rule::ShortSide, Rule::BottomLeft, Rule::LongSide, Rule::Area})
      for (int order = 0; order < 4; ++order)
        if (tryPack(items, pad, w, h, rule, order, at)) return true;
    if (pad == 0) break;
  }
  return false;
}

}  // namespace

bool pack(const std::vector<PackItem>& items, int padding, int& width, int& height,
          std::map<std::size_t, std::pair<int, int>>& at) {
  // If either dimension is 0, both are chosen here.
  if (width > 0 && height > 0) return packInto(items, padding, width, height, at);
  static const int sizes[][2] = {{256, 256},   {512, 256},   {512, 512},   {1024, 512}, {1024, 1024},
                                 {2048, 1024}, {2048, 2048}, {4096, 2048}, {4096, 4096}};
  for (const auto& s : sizes) {
    long area = 0;
    for (const PackItem& it : items) area += long(it.width) * it.height;
    if (area > long(s[0]) * s[1]) continue;
    auto fits = [&](int h) {
      for (Rule rule : {Rule::ShortSide, Rule::BottomLeft, Rule::LongSide, Rule::Area})
        for (int order = 0; order < 4; ++order)
          if (tryPack(items, padding, s[0], h, rule, order, at)) return true;
      return false;
    };
    if (!fits(s[1])) continue;
    // The height need not be a power of two: the least (in steps of 16) that still takes every
    // frame, so the first screens decode and upload no empty rows.
    width = s[0];
    // Starts at the height the bare area needs, rounded up to 16: 100000 pixels at width 512 give
    // 195, then 208.
    for (height = std::max(16, static_cast<int>((area / s[0] + 15) / 16 * 16)); height < s[1]; height += 16)
      if (fits(height)) return true;
    // This height already fitted above and packing is deterministic, so it fits again.
    height = s[1];
    return fits(height);
  }
  return false;
}

}  // namespace art
