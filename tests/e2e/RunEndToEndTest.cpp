// A run played through the real executable, headless: from the welcome menu into a run, through
// the tutorial by steering, shooting with the Space key, and the HUD as the state dump shows it.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <string>

#include "tests/support/TempFolder.hpp"

namespace {

int runGame(const testsupport::TempFolder& dir, const std::string& script, std::string* output) {
  const std::string scriptFile = dir / "script.txt";
  std::ofstream(scriptFile) << script;
  const std::string command = std::string(VELMIDASH_EXE) + " --headless --seed 3 --docs " + (dir / "docs") +
                              " --settings " + VELMIDASH_TEST_DATA + "/services/ServiceParams.local.json" +
                              " --script " + scriptFile + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return -1;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output->append(buffer, n);
  const int status = pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

nlohmann::json readDump(const std::string& file) {
  std::ifstream in(file);
  return nlohmann::json::parse(in, nullptr, false);
}

/// The objects of a dump whose name starts with `prefix`.
std::vector<nlohmann::json> named(const nlohmann::json& dump, const std::string& prefix) {
  std::vector<nlohmann::json> found;
  for (const auto& object : dump["objects"]) {
    if (object["name"].get<std::string>().rfind(prefix, 0) == 0) found.push_back(object);
  }
  return found;
}

/// The figure a digit board shows, read from its digit pictures left to right.
std::string boardFigure(const nlohmann::json& dump, const std::string& prefix, double y) {
  std::vector<std::pair<double, char>> digits;
  for (const auto& object : named(dump, prefix)) {
    if (object["y"].get<double>() != y) continue;
    const std::string name = object["name"];
    digits.emplace_back(object["x"].get<double>(), name[name.size() - 5]);
  }
  std::sort(digits.begin(), digits.end());
  std::string figure;
  for (auto& [x, d] : digits) figure += d;
  return figure;
}

}  // namespace

TEST(RunEndToEnd, PlayFromTheWelcomeMenuSteerThroughTheTutorialAndShoot) {
  testsupport::TempFolder dir;
  const std::string d1 = dir / "entered.json", d2 = dir / "climbed.json", d3 = dir / "flying.json",
                    d4 = dir / "shooting.json";
  std::string out;
  const int status = runGame(dir,
                             "wait 2000\n"
                             "tap btn_play\n"
                             "wait 1000\n"
                             "dump " +
                                 d1 +
                                 "\n"
                                 // Up to the tutorial's top target, then down to its bottom one.
                                 "touch began 600 150\n"
                                 "wait 1500\n"
                                 "dump " +
                                 d2 +
                                 "\n"
                                 "touch moved 600 560\n"
                                 "wait 2500\n"
                                 "touch ended 600 560\n"
                                 "wait 3000\n"
                                 "dump " +
                                 d3 +
                                 "\n"
                                 "key space down\n"
                                 "wait 300\n"
                                 "dump " +
                                 d4 +
                                 "\n"
                                 "key space up\n"
                                 "quit\n",
                             &out);
  ASSERT_EQ(status, 0) << out;

  const auto entered = readDump(d1);
  ASSERT_FALSE(entered.is_discarded());
  EXPECT_EQ(entered["scene"], "SceneGame");
  for (const char* hud : {"game_coin", "game_silver", "game_meter", "btn_pause", "btn_shoot", "contral_01",
                          "contral_03", "steerSurface", "game_bullet"}) {
    EXPECT_FALSE(named(entered, hud).empty()) << hud;
  }
  EXPECT_EQ(boardFigure(entered, "text/coin_", 50), "00");  // coins and silver
  EXPECT_EQ(boardFigure(entered, "text/meter_", 50), "0");  // the tutorial holds the metres
  EXPECT_EQ(named(entered, "game_bullet").size(), 20u);
  ASSERT_EQ(named(entered, "player01_").size(), 1u);
  EXPECT_NEAR(named(entered, "player01_")[0]["y"].get<double>(), 320, 30);  // steered to the band's middle

  // Steering by touch: the aircraft climbed towards the touch, and the knob shows the height.
  const auto climbed = readDump(d2);
  EXPECT_LT(named(climbed, "player01_")[0]["y"].get<double>(), 200);
  EXPECT_DOUBLE_EQ(named(climbed, "contral_03")[0]["y"].get<double>(), 150);

  // After both targets the metres count.
  const auto flying = readDump(d3);
  EXPECT_EQ(flying["scene"], "SceneGame");
  EXPECT_GT(named(flying, "player01_")[0]["y"].get<double>(), 450);
  const std::string metres = boardFigure(flying, "text/meter_", 50);
  ASSERT_FALSE(metres.empty());
  EXPECT_GT(std::stoi(metres), 0);

  // The Space key holds the shoot button: bullets fly and the ammunition row shrinks.
  const auto shooting = readDump(d4);
  EXPECT_GE(named(shooting, "bullet").size(), 4u);
  EXPECT_EQ(named(shooting, "game_bullet").size(), 18u);
  EXPECT_FALSE(named(shooting, "btn_shoot").empty());
}
