/*
 * Compares the coin formations loaded from the resource folder with patterns drawn as text.
 * gridOffsets() turns a drawing into offsets, sorted() puts both lists in one order, and
 * extentOf() measures the bounding box. The lettering formation does not fit the common grid, so
 * its test builds the expected offsets from explicit columns and rows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "game/run/LevelTables.hpp"

using game::run::FormationTable;
using game::run::Offset;

namespace {

const FormationTable& shippedFormations() {
  // Loaded once, on the first call, and shared by the tests. If loading fails, each call reports
  // the error and returns an empty table, so callers still get a valid reference.
  static const auto loaded = game::run::loadCoinFormations(VELMIDASH_RESOURCES);
  EXPECT_TRUE(loaded) << loaded.error;
  static const FormationTable empty;
  return loaded ? *loaded.value : empty;
}

// A pattern written top row first, rows separated by " / ": o is a coin on the 47 x 43 grid,
// row 0 lowest and growing upwards.
std::vector<Offset> gridOffsets(const std::string& pattern) {
  std::vector<std::string> rows;
  std::stringstream in(pattern);
  // Extraction splits on white space, so the slashes need a space on both sides; "oo/oo" would be
  // read as a single row.
  for (std::string row; in >> row;) {
    if (row != "/") rows.push_back(row);
  }
  std::vector<Offset> offsets;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    // The drawing starts at the top but row 0 is the lowest, so the index is flipped: in a
    // three-row pattern the first line becomes row 2, with dy = -86.
    double row = static_cast<double>(rows.size() - 1 - r);
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      if (rows[r][c] == 'o') offsets.push_back({47.0 * static_cast<double>(c), -43 * row});
    }
  }
  return offsets;
}

// Sorting a copy makes the comparison ignore the order of the coins in the data, while a missing
// or doubled coin still shows.
std::vector<Offset> sorted(std::vector<Offset> offsets) {
  std::sort(offsets.begin(), offsets.end(),
            [](const Offset& a, const Offset& b) { return a.dy != b.dy ? a.dy < b.dy : a.dx < b.dx; });
  return offsets;
}

struct Extent {
  double minX, maxX, minY, maxY;
};

Extent extentOf(const std::vector<Offset>& offsets) {
  // The limits start inside out so that the first offset replaces all four; an empty list would
  // return them unchanged.
  Extent e{1e9, -1e9, 1e9, -1e9};
  for (const Offset& o : offsets) {
    e.minX = std::min(e.minX, o.dx);
    e.maxX = std::max(e.maxX, o.dx);
    e.minY = std::min(e.minY, o.dy);
    e.maxY = std::max(e.maxY, o.dy);
  }
  return e;
}

}  // namespace

TEST(CoinFormations, GridFormationsHoldTheirPatternsCountsAndExtents) {
  struct Case {
    const char* name;
    std::size_t coins;
    int columns, rows;
    const char* pattern;
  };
  const Case cases[] = {
      {"2X3", 6, 3, 2, "ooo / ooo"},
      {"rhomb", 13, 5, 5, "..o.. / .ooo. / ooooo / .ooo. / ..o.."},
      {"leftarrow", 10, 4, 5, "oo.. / .oo. / ..oo / .oo. / oo.."},
      {"rightarrow", 13, 7, 5, "....o.. / ....oo. / ooooooo / ....oo. / ....o.."},
      {"toparrow", 13, 5, 7, "..o.. / .ooo. / ooooo / ..o.. / ..o.. / ..o.. / ..o.."},
      {"buttomarrow", 13, 5, 7, "..o.. / ..o.. / ..o.. / ..o.. / ooooo / .ooo. / ..o.."},
      {"love", 46, 9, 8,
       ".oo...oo. / oooo.oooo / ooooooooo / ooooooooo / .ooooooo. / ..ooooo.. / ...ooo... / ....o...."},
      {"trianglefish", 31, 7, 9,
       "..o.... / ..oo... / o.ooo.. / oooooo. / ooooooo / o.oooo. / ..ooo.. / ..oo... / ..o...."},
      {"toptriangle", 9, 5, 3, "..o.. / .ooo. / ooooo"},
      {"lefttriangle", 9, 3, 5, "..o / .oo / ooo / .oo / ..o"},
      {"righttriangle", 9, 3, 5, "o.. / oo. / ooo / oo. / o.."},
      {"buttomtriangle", 9, 5, 3, "ooooo / .ooo. / ..o.."},
      {"4line", 4, 4, 1, "oooo"},
      {"wellfish", 24, 6, 6, "..oo.. / .oooo. / oooooo / oooooo / .oooo. / ..oo.."},
      {"fish", 65, 13, 7,
       ".....ooooo... / o..oooooooo.. / oooooooooooo. / ooooooooooooo / oooooooooooo. / o..oooooooo.. / "
       ".....ooooo..."},
  };
  const FormationTable& formations = shippedFormations();
  // The fifteen grid patterns above plus "coin", which has its own test, so a formation added to
  // the data must be added here too.
  EXPECT_EQ(formations.size(), 16u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto found = formations.find(c.name);
    // Fatal, because found is dereferenced next; it ends the whole test, so the cases after a
    // missing name are not checked.
    ASSERT_NE(found, formations.end());
    const std::vector<Offset>& coins = found->second;
    EXPECT_EQ(coins.size(), c.coins);
    EXPECT_EQ(sorted(coins), sorted(gridOffsets(c.pattern)));
    // The anchor cell is the lower-left cell of the bounding box: the box starts at (0, 0).
    Extent e = extentOf(coins);
    EXPECT_EQ(e.minX, 0);
    EXPECT_EQ(e.maxY, 0);
    // Extents run between cell origins, hence one step less than the count: 2X3 has 3 columns and
    // 2 rows, so maxX is 94 and minY is -43.
    EXPECT_EQ(e.maxX, 47.0 * (c.columns - 1));
    EXPECT_EQ(e.minY, -43.0 * (c.rows - 1));
  }
}

TEST(CoinFormations, CoinLetteringAndExclamationMark) {
  // Columns are 47 apart within a letter and wider between letters, such as 94 to 188, which a
  // plain 47-wide grid cannot express.
  const double columns[] = {0, 47, 94, 188, 235, 282, 329, 423, 520, 567, 614, 661};
  const double rowsDy[] = {-238, -195, -152, -109, -66};
  const char* lettering[] = {".oo.oo.oo..o", "o..o..o.oo.o", "o..o..oooooo", "o..o...oo.oo", ".oo.oo.oo..o"};
  std::vector<Offset> expected;
  for (int r = 0; r < 5; ++r) {
    for (int c = 0; c < 12; ++c) {
      if (lettering[r][c] == 'o') expected.push_back({columns[c], rowsDy[r]});
    }
  }
  // Checks the drawing itself before the data: its rows hold 7, 6, 8, 6 and 7 coins.
  ASSERT_EQ(expected.size(), 34u);
  // The mark is two coins wide. Its rows are 43 apart, with -86 left out to separate the five-row
  // stroke from the two-row dot; these 14 coins bring the total to 48.
  for (double dy : {-301, -258, -215, -172, -129, -43, 0}) {
    expected.push_back({805, dy});
    expected.push_back({852, dy});
  }
  const auto& coin = shippedFormations().at("coin");
  EXPECT_EQ(coin.size(), 48u);
  EXPECT_EQ(sorted(coin), sorted(expected));
}
