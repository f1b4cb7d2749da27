/*
 * Pins the shipped level data to known values: names, obstacle segments, formation extents and the
 * four background streams. The tests share tables that are loaded once for a content height of 640
 * and once for 768, and they read them without changing them. Comparing the two loads shows which
 * background heights follow the screen and which stay fixed. A change to the shipped data that
 * touches these values has to be made here as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "game/run/LevelTables.hpp"

using game::run::ImageTable;
using game::run::LevelTables;
using game::run::ObstacleSegment;

namespace {

// The first call loads both heights, whichever is asked for, and later calls reuse them. A height
// other than 768 gets the 640 tables. If loading failed, each call records a failure and returns
// an empty table, so callers still hold a valid reference and then fail on their own checks.
const LevelTables& shipped(double contentHeight = 640) {
  static const auto at640 = game::run::loadLevelTables(VELMIDASH_RESOURCES, 640);
  static const auto at768 = game::run::loadLevelTables(VELMIDASH_RESOURCES, 768);
  const auto& loaded = contentHeight == 768 ? at768 : at640;
  EXPECT_TRUE(loaded) << loaded.error;
  static const LevelTables empty;
  return loaded ? *loaded.value : empty;
}

// Lets the expected rows be written as plain literals; the test converts them to the tuples that
// rowsOf returns before comparing.
struct Row {
  const char* type;
  double x, y;
};

// The rows of a segment as (type, x, y), in order.
std::vector<std::tuple<std::string, double, double>> rowsOf(const ObstacleSegment& segment) {
  std::vector<std::tuple<std::string, double, double>> rows;
  for (const auto& row : segment.rows) rows.emplace_back(row.type, row.x, row.y);
  return rows;
}

}  // namespace

TEST(LevelTables, NameTableMapsEditorNamesAndImageKeys) {
  const auto& D = shipped().D;
  EXPECT_EQ(D.collision.size(), 38u);
  // Of the 38 names 34 map to themselves. Collecting the rest as "editor>type" makes a failure
  // show which renaming appeared or went missing.
  std::set<std::string> differing;
  for (const auto& [editor, type] : D.collision) {
    if (editor != type) differing.insert(editor + ">" + type);
  }
  EXPECT_EQ(differing, (std::set<std::string>{"coins_point>randomCoin", "items_point>randomProp", "right>leftarrow",
                                              "well>wellfish"}));
  // The keys are not frame numbers: "03" gives bg1_01 and "05" gives bg2_01, so a row's key can't
  // be read as its image name.
  EXPECT_EQ(D.bg1.at("03"), "bg1_01");
  EXPECT_EQ(D.bg1.at("04"), "bg1_02");
  EXPECT_EQ(D.bg2.size(), 11u);
  EXPECT_EQ(D.bg2.at("05"), "bg2_01");
  EXPECT_EQ(D.bg2.at("08"), "bg2_04");
  EXPECT_EQ(D.bg2.at("11"), "bg2_03");
  EXPECT_EQ(D.bg3.at("04"), "bg3_04");
  EXPECT_EQ(D.prospect, (std::map<std::string, std::string>{
                            {"01", "speed_01"}, {"02", "speed_03"}, {"03", "speed_06"}, {"04", "speed_02"}}));
}

TEST(LevelTables, GivenObstacleSegments) {
  struct Case {
    int number;
    double journey;
    std::vector<Row> rows;
  };
  // Rows are listed in file order, because the vectors are compared element by element. An empty
  // list is a valid segment: map_2 is a journey of 1000 with nothing in it.
  const Case cases[] = {
      {0, 1400, {{"rightarrow", 558, 244}, {"rightarrow", 558, 598}, {"rightarrow", 901, 431}}},
      {1, 1000, {{"coin", 41, 468}}},
      {2, 1000, {}},
      {3, 500, {{"topCoins", 60, 200}}},
      {4, 500, {{"buttomCoins", 60, 550}}},
      {100, 700, {{"fish", 58, 336}}},
      {101, 700, {{"fish", 58, 616}}},
      {102, 700, {{"fish", 58, 464}}},
      {103, 700, {{"rhomb", 417, 393}, {"rhomb", 24, 613}}},
      {104, 700, {{"rhomb", 371, 511}, {"rhomb", 50, 382}}},
      {105, 600, {{"wellfish", 164, 274}}},
      {106, 600, {{"wellfish", 164, 592}}},
      {107, 600, {{"wellfish", 164, 426}}},
      {108, 600, {{"righttriangle", 426, 408}, {"righttriangle", 242, 408}, {"righttriangle", 58, 408}}},
      {109, 600, {{"righttriangle", 426, 505}, {"righttriangle", 242, 408}, {"righttriangle", 58, 307}}},
      {110, 600, {{"righttriangle", 426, 305}, {"righttriangle", 242, 408}, {"righttriangle", 58, 500}}},
      {111, 600, {{"righttriangle", 164, 431}, {"lefttriangle", 305, 431}}},
      {112, 600, {{"toptriangle", 185, 465}, {"buttomtriangle", 185, 329}}},
      {113,
       600,
       {{"toptriangle", 194, 236},
        {"lefttriangle", 64, 448},
        {"righttriangle", 418, 448},
        {"buttomtriangle", 194, 570}}},
      {114,
       600,
       {{"toptriangle", 208, 467},
        {"lefttriangle", 362, 431},
        {"righttriangle", 142, 431},
        {"buttomtriangle", 208, 294}}},
  };
  const auto& table = shipped().DateColl;
  for (const Case& c : cases) {
    SCOPED_TRACE("map_" + std::to_string(c.number));
    const ObstacleSegment* segment = table.segment("map_" + std::to_string(c.number));
    // Ends the whole test, not just this round of the loop, since the segment is dereferenced
    // next. The trace above names the segment in the failure.
    ASSERT_NE(segment, nullptr);
    EXPECT_EQ(segment->journey, c.journey);
    std::vector<std::tuple<std::string, double, double>> want;
    for (const Row& r : c.rows) want.emplace_back(r.type, r.x, r.y);
    EXPECT_EQ(rowsOf(*segment), want);
    for (const auto& row : segment->rows) EXPECT_FALSE(row.hasOption());
  }
}

// Formations placed in their segments: each coin centred at (start + x + dx, y + dy).
TEST(LevelTables, FormationsInTheirSegmentsReachTheirStatedCorners) {
  const auto& tables = shipped();
  // Gives the box around the coin centres of one row, measured from the segment's start. The row
  // index counts from 0. The huge starting values are replaced by the first coin, so an empty
  // formation would return them unchanged.
  auto span = [&](int number, std::size_t row) {
    const auto& r = tables.DateColl.segment(number)->rows.at(row);
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (const auto& o : tables.coinType.at(r.type)) {
      minX = std::min(minX, r.x + o.dx);
      maxX = std::max(maxX, r.x + o.dx);
      minY = std::min(minY, r.y + o.dy);
      maxY = std::max(maxY, r.y + o.dy);
    }
    return std::array<double, 4>{minX, maxX, minY, maxY};
  };
  // "rhomb" at (417, 393): lowest coin (511, 393), highest (511, 221).
  const auto& rhomb = tables.coinType.at("rhomb");
  // The comparison is reversed, so the "minimum" is the coin with the largest dy. As y grows
  // downwards, that is the lowest coin on screen, and the "maximum" is the highest.
  const auto [lowest, highest] =
      std::minmax_element(rhomb.begin(), rhomb.end(), [](const auto& a, const auto& b) { return a.dy > b.dy; });
  EXPECT_EQ(417 + lowest->dx, 511);
  EXPECT_EQ(393 + lowest->dy, 393);
  EXPECT_EQ(417 + highest->dx, 511);
  EXPECT_EQ(393 + highest->dy, 221);
  // The offsets run from 0 to 188 across and from -172 to 0 in height: 417 + 188 = 605 and 393 -
  // 172 = 221.
  EXPECT_EQ(span(103, 0), (std::array<double, 4>{417, 605, 221, 393}));
  // "coin" in map_1 spans x 41 to 893 and y 468 up to 167.
  EXPECT_EQ(span(1, 0), (std::array<double, 4>{41, 893, 167, 468}));
}

TEST(LevelTables, BackgroundStreamsHaveTheirCountsJourneysAndRows) {
  struct Case {
    const char* name;
    // A pointer to member lets one loop check four tables; shipped().*c.table picks the field.
    const ImageTable LevelTables::*table;
    // Journeys and rows run in parallel: entry i of both describes segment i + 1.
    std::vector<double> journeys;
    std::vector<std::size_t> rows;
    // A cross-check on the list above it. For DateBg1, 7 + 2 + 4 + 3 + 3 + 1 + 5 + 0 + 0 + 2 = 27.
    std::size_t totalRows;
    std::set<std::string> frames;
  };
  const Case cases[] = {
      {"DateBg1",
       &LevelTables::DateBg1,
       {960, 500, 960, 960, 960, 600, 960, 500, 1960, 960},
       {7, 2, 4, 3, 3, 1, 5, 0, 0, 2},
       27,
       {"bg1_01", "bg1_02"}},
      {"DateBg2",
       &LevelTables::DateBg2,
       {660, 560, 960,  1660, 960, 960, 1260, 960, 960,  960,  960, 1960,
        560, 560, 1260, 960,  960, 960, 460,  660, 1260, 1660, 1960},
       {3, 3, 6, 3, 6, 5, 6, 2, 4, 4, 1, 0, 0, 4, 2, 0, 1, 1, 1, 1, 3, 2, 0},
       58,
       {"bg2_01", "bg2_02", "bg2_03", "bg2_04"}},
      {"DateBg3",
       &LevelTables::DateBg3,
       {560, 960, 960, 960, 960, 960, 960, 260, 960, 960, 360, 460, 960, 260, 560, 660, 460, 760},
       {2, 2, 3, 1, 7, 2, 0, 0, 1, 3, 2, 0, 3, 3, 1, 1, 1, 1},
       33,
       {"bg3_01", "bg3_02", "bg3_03", "bg3_04"}},
      {"DateProspect",
       &LevelTables::DateProspect,
       {1200, 1200, 1200, 1200, 800, 600, 500, 500, 500, 500, 500, 500},
       {5, 4, 3, 4, 4, 1, 1, 0, 1, 2, 1, 1},
       27,
       {"speed_01", "speed_02", "speed_03", "speed_06"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ImageTable& table = shipped().*c.table;
    ASSERT_EQ(table.count(), c.journeys.size());
    std::vector<double> journeys;
    std::vector<std::size_t> rows;
    std::set<std::string> frames;
    for (const auto& segment : table.segments) {
      journeys.push_back(segment.journey);
      rows.push_back(segment.rows.size());
      for (const auto& row : segment.rows) {
        frames.insert(row.frame);
        EXPECT_GE(row.x, 50);
        EXPECT_LE(row.x, 1100);
      }
    }
    EXPECT_EQ(journeys, c.journeys);
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(std::accumulate(rows.begin(), rows.end(), std::size_t{0}), c.totalRows);
    // The sets must be equal, so a listed image that no row uses fails just as an unlisted one
    // does.
    EXPECT_EQ(frames, c.frames);
    // Segment numbers run from 1 to the count, and a number outside gives null instead of wrapping
    // round. With the ten segments of DateBg1, both 0 and 11 find nothing.
    EXPECT_EQ(table.segment(0), nullptr);
    EXPECT_EQ(table.segment(static_cast<int>(c.journeys.size()) + 1), nullptr);
  }
}

TEST(LevelTables, BackgroundHeightsFollowTheScreen) {
  const LevelTables& flat = shipped(640);
  const LevelTables& tall = shipped(768);
  // Walks both loads with the same indexes, which relies on the height changing positions but
  // never the number of segments or rows.
  for (std::size_t s = 0; s < flat.DateBg1.count(); ++s) {
    for (std::size_t r = 0; r < flat.DateBg1.segments[s].rows.size(); ++r) {
      const auto& row = flat.DateBg1.segments[s].rows[r];
      EXPECT_EQ(row.y, row.frame == "bg1_01" ? 141 : 640);
      // The screen is 128 taller and these rows move down by a fifth of that, 25.6. The tolerance
      // is there because 25.6 has no exact binary form.
      EXPECT_NEAR(tall.DateBg1.segments[s].rows[r].y - row.y, 25.6, 1e-9);
    }
  }
  for (const auto& segment : tall.DateBg3.segments) {
    // These rows stand exactly at the content height, so they move by the full difference, not a
    // fifth of it.
    for (const auto& row : segment.rows) EXPECT_EQ(row.y, 768);
  }
  std::multiset<double> bg2Heights;
  for (const auto& segment : tall.DateBg2.segments) {
    for (const auto& row : segment.rows) {
      // These five heights are fixed numbers that hold even on the taller screen.
      EXPECT_TRUE(row.y == 580 || row.y == 300 || row.y == 400 || row.y == 480 || row.y == 680) << row.y;
      bg2Heights.insert(row.y);
    }
  }
  // With 58 rows the integer half is 29, so at least 30 must stand at 580.
  EXPECT_GT(bg2Heights.count(580), bg2Heights.size() / 2);
  for (const auto& segment : tall.DateProspect.segments) {
    for (const auto& row : segment.rows) {
      EXPECT_GE(row.y, 100);
      EXPECT_LE(row.y, 600);
    }
  }
}

TEST(LevelTables, TellingBackgroundSegments) {
  using Image = std::tuple<std::string, double, double>;
  // The segment is dereferenced without a check, so the number has to lie between 1 and the
  // table's count.
  auto images = [](const ImageTable& table, int number) {
    std::vector<Image> out;
    for (const auto& row : table.segment(number)->rows) out.emplace_back(row.frame, row.x, row.y);
    return out;
  };
  const LevelTables& tall = shipped(768);
  EXPECT_EQ(images(shipped(640).DateBg1, 2), (std::vector<Image>{{"bg1_01", 141, 141}, {"bg1_02", 150, 640}}));
  EXPECT_EQ(tall.DateBg1.segment(2)->journey, 500);
  EXPECT_EQ(images(tall.DateBg2, 11), (std::vector<Image>{{"bg2_04", 300, 300}}));
  EXPECT_EQ(images(tall.DateBg3, 14),
            (std::vector<Image>{{"bg3_03", 100, 768}, {"bg3_03", 150, 768}, {"bg3_03", 250, 768}}));
  EXPECT_EQ(images(tall.DateProspect, 1), (std::vector<Image>{{"speed_06", 100, 400},
                                                              {"speed_03", 200, 600},
                                                              {"speed_06", 400, 200},
                                                              {"speed_02", 500, 600},
                                                              {"speed_01", 600, 300}}));
  // "speed_02" (the key "04") stands nowhere else; DateProspect segment 6 overlaps the next.
  int bigStreaks = 0;
  for (const auto& segment : tall.DateProspect.segments) {
    // A true comparison adds 1. The single match is the row already listed for segment 1 above.
    for (const auto& row : segment.rows) bigStreaks += row.frame == "speed_02";
  }
  EXPECT_EQ(bigStreaks, 1);
  // This image stands at x 700 in a segment whose journey is 600, so it reaches 100 into the
  // stretch of the following one.
  EXPECT_EQ(images(tall.DateProspect, 6).at(0), Image("speed_01", 700, 250));
  EXPECT_EQ(tall.DateProspect.segment(6)->journey, 600);
}
