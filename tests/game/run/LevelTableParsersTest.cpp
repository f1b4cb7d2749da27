/*
 * Feeds hand-written JSON to the level table parsers and checks what they accept and how they word
 * their complaints. The cases separate two grades of fault: a bad row is dropped and noted in a
 * list of skipped rows while its table survives, whereas a bad segment or file yields no table and
 * fills the error string. Small name and formation tables built in memory serve those cases. The
 * last test works on disk instead: it copies the shipped files to a temporary folder, damages them
 * step by step and checks which file and fault the loader reports.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/run/LevelTableParsers.hpp"
#include "game/run/LevelTables.hpp"
#include "tests/support/TempFolder.hpp"

using namespace game::run;

namespace {

// The left side is the name written in a row and the right side is the type it becomes, so "well"
// is reported as "wellfish". A name used by a test row has to be listed here, or the row is
// refused as an unknown editor name instead of for the fault being tested.
NameTable names() {
  NameTable D;
  D.collision = {{"mine", "mine"},
                 {"bigfish", "bigfish"},
                 {"items_point", "randomProp"},
                 {"coins_point", "randomCoin"},
                 {"sensor", "sensor"},
                 {"verticalsensor", "verticalsensor"},
                 {"propeller1", "propeller1"},
                 {"wall1", "wall1"},
                 {"land", "land"},
                 {"right", "leftarrow"},
                 {"well", "wellfish"},
                 {"torpedo", "torpedo"}};
  D.bg1 = {{"01", "bg1_01"}};
  return D;
}

// With this single one-coin entry "leftarrow" is a valid row type. "wellfish" is deliberately
// absent: it passes the name table but is neither a kind nor a formation, which the two-row case
// relies on.
FormationTable formations() { return {{"leftarrow", {{0, 0}}}}; }

// A faulty row is left out and noted; the segment keeps its other rows.
std::string obstacleError(const std::string& rows, size_t rowsKept = 0) {
  // The wrapping segment is well formed, so whatever is reported comes from the rows, and messages
  // can be expected to start with map_7.
  std::string json = R"({"map_7": {"journey": 600, "rows": [)" + rows + "]}}";
  std::string error;
  std::vector<std::string> skipped;
  auto table = parseObstacleTable(json, names(), formations(), "Data/imgDateCollision.json", &error, &skipped);
  EXPECT_TRUE(table) << rows << ": " << error;
  if (table) {
    EXPECT_EQ(table->segment(7)->rows.size(), rowsKept) << rows;
  }
  // Exactly one note is expected, so a case may hold one faulty row and no more. This check does
  // not stop the function, which is why the return below tests for an empty list before calling
  // front().
  EXPECT_EQ(skipped.size(), 1u) << rows;
  return skipped.empty() ? error : skipped.front();
}

}  // namespace

TEST(LevelTableParsers, ObstacleRowsKeepTheirInvariants) {
  struct Case {
    const char* rows;
    // A fragment of the expected message, searched for anywhere in the text.
    const char* error;
  };
  const Case cases[] = {
      {R"(["mnie", 10, 20])", "map_7, row 1: unknown editor name \"mnie\""},
      {R"(["sensor", 10, 20])", "row type \"sensor\" is neither a kind nor a formation"},
      {R"(["mine", 10, "random"])", "only a \"randomProp\" row may have the height \"random\""},
      {R"(["mine", 10, 20, 5])", "\"mine\" takes no option, 3, 4 or a pair [dx, dy]"},
      {R"(["mine", 10, 20, [1, 2, 3]])", "the option must be a pair [dx, dy]"},
      {R"(["bigfish", 10, 20])", "\"bigfish\" needs its path, a pair [dx, dy]"},
      {R"(["verticalsensor", 10, 20])", "\"verticalsensor\" needs its size"},
      {R"(["verticalsensor", 10, 20, "huge"])", "\"verticalsensor\" needs its size"},
      {R"(["propeller1", 10, 20, "fast"])", "\"propeller1\" takes a spin factor, a number"},
      {R"(["wall1", 10, 20, 3])", "\"wall1\" takes a flip of 1, 2 or 12"},
      {R"(["torpedo", 10, 20, 1])", "\"torpedo\" takes no option"},
      {R"(["mine", 10, 20, null, true])", "only a \"propeller1\" row has a fifth field"},
      {R"(["mine", 10])", "a row needs its type, x and y"},
      {R"(["mine", "10", 20])", "x must be a number"},
      {R"(["mine", 1, 2, null, null, 6])", "a row is a list of three to five fields"},
      {R"(["mine", 10, 20], ["well", 1, 2])", "map_7, row 2: row type \"wellfish\" is neither"},
  };
  for (const Case& c : cases) {
    // The text "], [" occurs just where a second row follows the first, so that case expects one
    // row kept and the others none. A nested option such as [1, 2, 3] does not match, because a
    // number stands before its comma. The kept row is the good "mine", and the fault is reported
    // as row 2 because messages count rows from 1.
    std::string error = obstacleError(c.rows, std::string(c.rows).find("], [") != std::string::npos ? 1 : 0);
    EXPECT_NE(error.find(c.error), std::string::npos) << c.rows << "\n  gave: " << error;
    // Searching backwards from position 0 can match nowhere but the start, so this demands that
    // the message opens with the file name given to the parser.
    EXPECT_EQ(error.rfind("Data/imgDateCollision.json: map_7, row ", 0), 0u) << error;
  }
}

TEST(LevelTableParsers, ObstacleRowsReadTheirOptions) {
  std::string error;
  auto table = parseObstacleTable(
      R"({"map_12": {"journey": 900, "rows": [
            ["right", 1, 2], ["items_point", 5, "random"], ["mine", 3, 4, [-200, 0]], ["mine", 3, 4, 4],
            ["propeller1", 1, 2, null, true], ["propeller1", 1, 2, -1], ["land", 1, 2, "top"],
            ["verticalsensor", 1, 2, "mid"], ["wall1", 1, 2, 12]]}})",
      names(), formations(), "test", &error);
  ASSERT_TRUE(table) << error;
  const auto& rows = table->segment("map_12")->rows;
  // The checks below index up to rows[8], so a wrong count has to end the test here.
  ASSERT_EQ(rows.size(), 9u);
  EXPECT_EQ(rows[0].type, "leftarrow");
  EXPECT_TRUE(rows[1].randomY);
  EXPECT_EQ(*rows[2].pair(), (Offset{-200, 0}));
  EXPECT_EQ(*rows[3].number(), 4);
  // A null fourth field means no option, while the fifth sets the barrier. Row 4 therefore has a
  // barrier without an option, and row 5 has the spin factor -1 without a barrier.
  EXPECT_TRUE(rows[4].barrier);
  EXPECT_FALSE(rows[4].hasOption());
  EXPECT_EQ(*rows[5].number(), -1);
  EXPECT_FALSE(rows[5].barrier);
  EXPECT_EQ(*rows[6].text(), "top");
  EXPECT_EQ(*rows[8].number(), 12);
  // Pointers are compared, so the number 12 and the name "map_12" must reach the same segment
  // object. Names are matched exactly: a padded number or a bare prefix finds nothing.
  EXPECT_EQ(table->segment(12), table->segment("map_12"));
  EXPECT_EQ(table->segment("map_012"), nullptr);
  EXPECT_EQ(table->segment("map_"), nullptr);
}

TEST(LevelTableParsers, SegmentsAndFilesAreCheckedAsAWhole) {
  struct Case {
    const char* json;
    const char* error;
  };
  const Case obstacleCases[] = {
      {R"({"map_1": {"journey": 0, "rows": []}})", "test: map_1: journey must be positive"},
      {R"({"map_1": {"rows": []}})", "test: map_1: journey must be a number"},
      {R"({"map_1": {"journey": 10, "rows": [], "jorney": 5}})", "test: map_1: unknown field \"jorney\""},
      {R"({"map_x": {"journey": 10, "rows": []}})", "is not \"map_\" followed by a number"},
      {R"({"map_01": {"journey": 10, "rows": []}})", "is not \"map_\" followed by a number"},
      {R"({"map_1": {"journey": 10, "rows": {"a": 1}}})", "test: map_1, rows: expected a list"},
      {R"([1, 2])", "test: expected an object"},
      {R"({"map_1": )", "test: malformed JSON"},
  };
  for (const Case& c : obstacleCases) {
    std::string error;
    // A fault at this level costs the whole table, unlike a faulty row, which would leave the
    // table usable.
    EXPECT_FALSE(parseObstacleTable(c.json, names(), formations(), "test", &error));
    EXPECT_NE(error.find(c.error), std::string::npos) << c.json << "\n  gave: " << error;
  }

  // Each case pairs one bad row with one good row, so both the dropping and the keeping are seen.
  // Image segments have no names, so messages give their position, counted from 1.
  const Case imageRowCases[] = {
      {R"({"heightShift": 0, "segments": [{"journey": 10, "rows": [["07", 1, 2], ["01", 1, 2]]}]})",
       "test: segment 1, row 1: unknown image key \"07\""},
      {R"({"heightShift": 0, "segments": [{"journey": 10, "rows": [["01", 1], ["01", 1, 2]]}]})",
       "an image row is [key, x, y]"},
  };
  for (const Case& c : imageRowCases) {
    std::string error;
    std::vector<std::string> skipped;
    auto table = parseImageTable(c.json, names().bg1, 640, "test", &error, &skipped);
    ASSERT_TRUE(table) << c.json << ": " << error;
    EXPECT_EQ(table->segments.at(0).rows.size(), 1u) << "the good row stays";
    ASSERT_EQ(skipped.size(), 1u) << c.json;
    EXPECT_NE(skipped[0].find(c.error), std::string::npos) << c.json << "\n  gave: " << skipped[0];
  }

  const Case imageCases[] = {
      {R"({"segments": []})", "heightShift must be a number"},
      {R"({"heightShift": 0, "segments": []})", "a stream needs at least one segment"},
      {R"({"heightShift": 0, "segments": [{"journey": -5, "rows": []}]})", "segment 1: journey must be positive"},
  };
  for (const Case& c : imageCases) {
    std::string error;
    EXPECT_FALSE(parseImageTable(c.json, names().bg1, 640, "test", &error));
    EXPECT_NE(error.find(c.error), std::string::npos) << c.json << "\n  gave: " << error;
  }

  std::string error;
  EXPECT_FALSE(parseNameTable(R"({"collision": {}, "bg1": {}, "bg2": {}, "bg3": {}})", "Data/Date.json", &error));
  // The same string serves three failing calls and is compared whole, so each parser has to
  // replace the earlier message, not append to it. Coins are counted from 1 too: [47] is the
  // second entry and is reported as coin 2.
  EXPECT_EQ(error, "Data/Date.json: the map \"prospect\" is missing");
  EXPECT_FALSE(parseFormationTable(R"({"4line": [[0, 0], [47]]})", "Data/coinType.json", &error));
  EXPECT_EQ(error, "Data/coinType.json: 4line, coin 2: an offset must be a pair [dx, dy]");
  EXPECT_FALSE(parseFormationTable(R"({"none": []})", "Data/coinType.json", &error));
  EXPECT_EQ(error, "Data/coinType.json: none: a formation needs at least one coin");
}

TEST(LevelTableParsers, LoadingNamesTheFileThatIsMissingOrBroken) {
  namespace fs = std::filesystem;
  // A folder of its own, so two runs of the suite at once do not share it.
  testsupport::TempFolder temp;
  const fs::path folder = temp.path();
  fs::create_directories(folder / "Data");
  for (const char* name : {"Date.json", "coinType.json", "imgDateCollision.json", "imgDateBg1.json", "imgDateBg2.json",
                           "imgDateBg3.json", "imgDateProspect.json"}) {
    fs::copy_file(fs::path(VELMIDASH_RESOURCES) / "Data" / name, folder / "Data" / name);
  }
  // The untouched copy must load first; otherwise a later error could not be put down to the
  // damage done below.
  ASSERT_TRUE(loadLevelTables(folder, 640)) << loadLevelTables(folder, 640).error;

  // Reads from the shipped file and writes to the copy, so each call also undoes the previous
  // damage to that file. Just the first occurrence of the text is replaced. The output stream is a
  // temporary that closes at the end of its statement, so the next load sees the complete file.
  auto rewrite = [&](const char* name, const std::string& from, const std::string& to) {
    std::ifstream in(fs::path(VELMIDASH_RESOURCES) / "Data" / name);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_NE(text.find(from), std::string::npos) << from;
    text.replace(text.find(from), from.size(), to);
    std::ofstream(folder / "Data" / name) << text;
  };
  // The new name is still valid and the JSON still parses, which leaves the absence of map_217 as
  // the fault to find.
  rewrite("imgDateCollision.json", "\"map_217\"", "\"map_1217\"");
  EXPECT_EQ(loadLevelTables(folder, 640).error, "Data/imgDateCollision.json: the segment map_217 is missing");
  // The replacement is a known editor name, so the row itself still parses and the check on
  // map_500 is what fails.
  rewrite("imgDateCollision.json", "\"bossLine\"", "\"coins_point\"");
  EXPECT_EQ(loadLevelTables(folder, 640).error,
            "Data/imgDateCollision.json: the segment map_500 holds no \"bossLine\" row");
  // Puts the good obstacle file back so that its fault cannot hide the missing file tested next.
  // Without the overwrite option copy_file fails on an existing target.
  fs::copy_file(fs::path(VELMIDASH_RESOURCES) / "Data/imgDateCollision.json", folder / "Data/imgDateCollision.json",
                fs::copy_options::overwrite_existing);

  fs::remove(folder / "Data/imgDateBg3.json");
  auto missing = loadLevelTables(folder, 640);
  EXPECT_FALSE(missing);
  EXPECT_EQ(missing.error.rfind("Data/imgDateBg3.json: cannot be read from the resource folder", 0), 0u)
      << missing.error;

  // The Bg3 file is still missing at this point, so the check below also relies on the formation
  // file's fault being reported ahead of that one.
  std::ofstream(folder / "Data/coinType.json") << "{\"fish\": [[0, 0]";
  auto broken = loadLevelTables(folder, 640);
  EXPECT_FALSE(broken);
  EXPECT_EQ(broken.error.rfind("Data/coinType.json: malformed JSON", 0), 0u) << broken.error;
  fs::remove_all(folder);
}
