/*
 * Checks how arguments and environment variables become a Config, and that bad input yields no
 * result but a reason. The environment comes in as a function, so the tests do not depend on the
 * variables of the machine they run on.
 */
#include <gtest/gtest.h>

#include "engine/automation/CommandLine.hpp"
#include "engine/device/DeviceProfile.hpp"

using namespace engine;

namespace {
// Only HOME is set here, which makes the documents folder fall back to .local/share below it.
const char* fakeEnv(const char* name) {
  std::string n = name;
  if (n == "HOME") return "/home/pilot";
  return nullptr;
}
std::optional<CommandLine> parse(std::vector<std::string> args, std::string* error) {
  return parseCommandLine(args, "/built/assets", fakeEnv, error);
}
}  // namespace

TEST(CommandLine, ReadsEveryOption) {
  std::string error;
  // --device may be given repeatedly; each use adds one key to the map. The clock value contains a
  // space and still arrives whole, as it is a single argument.
  auto cl = parse({"--headless", "--docs", "/d", "--resources", "/r", "--settings", "/s.json", "--device", "model=iPad",
                   "--device", "clock=2024-01-01 10:00", "--seed", "42", "--script", "-", "--log", "/l.txt"},
                  &error);
  ASSERT_TRUE(cl) << error;
  const Config& c = cl->config;
  EXPECT_TRUE(c.headless);
  EXPECT_EQ(c.docsDir, "/d");
  EXPECT_EQ(c.resourcesDir, "/r");
  EXPECT_EQ(c.settingsFile, "/s.json");
  EXPECT_EQ(c.device.at("model"), "iPad");
  EXPECT_EQ(c.device.at("clock"), "2024-01-01 10:00");
  EXPECT_EQ(c.seed, 42u);
  EXPECT_EQ(c.scriptFile, "-");
  EXPECT_EQ(c.logFile, "/l.txt");
}

TEST(CommandLine, Defaults) {
  std::string error;
  auto cl = parse({}, &error);
  ASSERT_TRUE(cl);
  EXPECT_EQ(cl->config.docsDir, "/home/pilot/.local/share/velmidash");
  EXPECT_EQ(cl->config.resourcesDir, "/built/assets");
  EXPECT_FALSE(cl->config.seed);
  // This environment answers every name, HOME included, so the result shows that XDG_DATA_HOME is
  // preferred when both are set.
  auto xdg = parseCommandLine(
      {}, "", [](const char* n) -> const char* { return std::string(n) == "XDG_DATA_HOME" ? "/xdg" : "/home/x"; },
      &error);
  EXPECT_EQ(xdg->config.docsDir, "/xdg/velmidash");
}

TEST(CommandLine, BadOptionsAreRefusedWithAReason) {
  // Covers an unknown name, missing values, a number with trailing letters, a negative seed, a
  // device pair without "=" or without a key, and an empty script name.
  const std::vector<std::vector<std::string>> bad = {
      {"--fly"},          {"--seed"}, {"--seed", "12x"}, {"--seed", "-1"}, {"--device", "model"},
      {"--device", "=x"}, {"--docs"}, {"--script", ""},
  };
  for (auto& args : bad) {
    std::string error;
    EXPECT_FALSE(parse(args, &error)) << args[0];
    EXPECT_FALSE(error.empty());
  }
  std::string error;
  parse({"--fly"}, &error);
  EXPECT_EQ(error, "unknown option: --fly");
}

TEST(CommandLine, HelpNamesEveryDeviceKeyAndTheDefaultResourceFolder) {
  const std::string help = commandLineHelp("/opt/game/share/velmidash");
  EXPECT_NE(help.find("(default: /opt/game/share/velmidash)"), std::string::npos) << help;
  // The keys come from the device profile itself, so adding one there without mentioning it in the
  // help fails here.
  for (const auto& key : deviceProfileKeys()) EXPECT_NE(help.find(key), std::string::npos) << key;
  EXPECT_NE(help.find("clock"), std::string::npos);
}
