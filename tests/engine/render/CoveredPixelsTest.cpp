/*
 * Checks that CoveredPixels reports what is left uncovered of an area as rectangles, clipped to
 * the output and ordered from top to bottom, then left to right. Coverage adds up over calls until
 * a reset clears it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/CoveredPixels.hpp"

using engine::CoveredPixels;

// SDL_Rect has no comparison of its own. This one sits in the global namespace, where SDL_Rect
// lives, because the vector comparison finds it by argument-dependent lookup; inside the unnamed
// namespace it would not be found.
static bool operator==(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

namespace {

std::vector<SDL_Rect> uncoveredOf(const CoveredPixels& coverage, SDL_Rect area) {
  std::vector<SDL_Rect> out;
  coverage.uncovered(area, out);
  return out;
}

}  // namespace

TEST(CoveredPixels, GivesTheUncoveredPartsInBandsAcrossWordEdges) {
  CoveredPixels coverage;
  coverage.reset(200, 40);
  EXPECT_EQ(uncoveredOf(coverage, {-10, -10, 50, 30}), (std::vector<SDL_Rect>{{0, 0, 40, 20}}))
      << "nothing covered: the area within the output, whole";
  coverage.cover(SDL_Rect{60, 10, 10, 5});  // across the first 64-pixel word's edge
  coverage.cover(12, 127, 129);             // one row, across the second
  // Neighbouring rows with the same gaps merge into one band. Row 12 differs by the pixels 127 and
  // 128, the end 129 being exclusive, so it splits rows 10 to 14 into three bands.
  EXPECT_EQ(uncoveredOf(coverage, {0, 0, 200, 20}), (std::vector<SDL_Rect>{{0, 0, 200, 10},
                                                                           {0, 10, 60, 2},
                                                                           {70, 10, 130, 2},
                                                                           {0, 12, 60, 1},
                                                                           {70, 12, 57, 1},
                                                                           {129, 12, 71, 1},
                                                                           {0, 13, 60, 2},
                                                                           {70, 13, 130, 2},
                                                                           {0, 15, 200, 5}}));
  EXPECT_EQ(uncoveredOf(coverage, {61, 11, 8, 3}), std::vector<SDL_Rect>{}) << "wholly covered";
  EXPECT_EQ(uncoveredOf(coverage, {65, 9, 10, 2}), (std::vector<SDL_Rect>{{65, 9, 10, 1}, {70, 10, 5, 1}}));
  coverage.reset(200, 40);
  EXPECT_EQ(uncoveredOf(coverage, {61, 11, 8, 3}), (std::vector<SDL_Rect>{{61, 11, 8, 3}})) << "reset uncovers";
}
