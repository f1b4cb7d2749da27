// The level tables through the real executable, headless, on a copied resource folder: a row of
// an unknown type is left out with one log line and the runs go on; a table file that cannot be
// read stops the start, naming the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/DumpQuery.hpp"
#include "tests/support/GameProcess.hpp"
#include "tests/support/RecordFiles.hpp"
#include "tests/support/TempFolder.hpp"

namespace fs = std::filesystem;

namespace {

/// The resource folder as links to the built one, with the level file `name` of its own.
std::string resourcesWith(const testsupport::TempFolder& dir, const std::string& name, const std::string& text) {
  const fs::path from = fs::absolute(VELMIDASH_RESOURCES), copy = dir / "resources";
  for (const auto& entry : fs::recursive_directory_iterator(from)) {
    const fs::path to = copy / fs::relative(entry.path(), from);
    if (entry.is_directory()) {
      fs::create_directories(to);
    } else {
      fs::create_directories(to.parent_path());
      fs::create_symlink(entry.path(), to);
    }
  }
  fs::remove(copy / name);
  if (!text.empty()) std::ofstream(copy / name) << text;
  return copy.string();
}

std::string builtFile(const std::string& name) {
  std::ifstream in(fs::path(VELMIDASH_RESOURCES) / name);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// The metre board's digits, left to right.
std::string metres(const nlohmann::json& dump) {
  std::string digits;
  for (const auto& o : dump["objects"]) {
    const std::string name = o["name"];
    if (name.rfind("text/meter_0", 0) == 0) digits += name[12];
  }
  return digits;
}

size_t count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

}  // namespace

TEST(LevelTablesEndToEnd, ARowOfAnUnknownTypeIsLeftOutAndTheRunsGoOn) {
  testsupport::TempFolder dir;
  std::string collision = builtFile("Data/imgDateCollision.json");
  const std::string first = R"("map_0": {"journey": 1400, "rows": [)";
  ASSERT_NE(collision.find(first), std::string::npos);
  collision.insert(collision.find(first) + first.size(), R"(["sensor", 300, 300], )");
  const std::string resources = resourcesWith(dir, "Data/imgDateCollision.json", collision);
  const std::string docs = dir / "docs";
  testsupport::launchOnce(docs);
  const auto run = testsupport::runGame(
      docs, "wait 2500\ntap btn_play\nwait 8000\ndump " + (dir / "run.json") + "\nquit\n", "--resources " + resources);
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(count(run.out, "level table row skipped: "), 1u) << run.out;
  EXPECT_EQ(count(run.out,
                  "level table row skipped: Data/imgDateCollision.json: map_0, row 1: row type \"sensor\" "
                  "is neither a kind nor a formation"),
            1u)
      << run.out;
  const std::string flown = metres(testsupport::readDump(dir / "run.json"));
  ASSERT_FALSE(flown.empty());
  EXPECT_GT(std::stoi(flown), 0) << "the metres move on";
}

TEST(LevelTablesEndToEnd, ATableThatCannotBeReadStopsTheStartNamingTheFile) {
  struct Case {
    const char* file;
    const char* text;  // "" leaves the file out
    const char* message;
  };
  const Case cases[] = {
      {"Data/imgDateCollision.json", R"({"map_0": {"journey": )",
       "velmidash: level tables not loaded: Data/imgDateCollision.json: malformed JSON"},
      {"Data/imgDateBg2.json", "", "velmidash: level tables not loaded: Data/imgDateBg2.json: cannot be read"},
      // The shipped default records stop it the same way.
      {"Data/Game.json", "", "velmidash: the start-up failed: the shipped record Data/Game.json cannot be read"},
      {"Data/Fingure.json", "[1, 2]",
       "velmidash: the start-up failed: the shipped record Data/Fingure.json cannot be read"},
  };
  for (const Case& c : cases) {
    testsupport::TempFolder dir;
    const auto run =
        testsupport::runGame(dir / "docs", "wait 100\nquit\n", "--resources " + resourcesWith(dir, c.file, c.text));
    EXPECT_EQ(run.status, 2) << c.file << run.out;
    EXPECT_NE(run.out.find(c.message), std::string::npos) << run.out;
  }
}
