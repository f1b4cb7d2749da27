// The executable refuses to start on a bad settings file or device option, saying which and why.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "engine/storage/LocalFileSystem.hpp"
#include "tests/support/TempFolder.hpp"

namespace {

struct Outcome {
  int status = -1;
  std::string out;
};

Outcome start(const testsupport::TempFolder& dir, const std::string& args) {
  engine::LocalFileSystem files;
  files.write(dir / "quit.txt", "quit\n");
  std::string command = std::string(VELMIDASH_EXE) + " --headless --docs " + (dir / "docs") + " --script " +
                        (dir / "quit.txt") + " " + args + " 2>&1";
  Outcome outcome;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return outcome;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) outcome.out.append(buffer, n);
  int status = pclose(pipe);
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

TEST(ServicesStart, BadSettingsOrDeviceKeysStopTheStart) {
  testsupport::TempFolder dir;
  engine::LocalFileSystem files;
  ASSERT_TRUE(files.write(dir / "broken.json", "{\"Integrity\": {\"Game\": "));
  ASSERT_TRUE(files.write(dir / "array.json", "[]"));
  struct Case { std::string args; std::string message; };
  const Case cases[] = {
      {"--settings " + (dir / "missing.json"), "velmidash: settings " + (dir / "missing.json") + ": cannot be read"},
      {"--settings " + (dir / "broken.json"), "velmidash: settings " + (dir / "broken.json") + ": malformed JSON"},
      {"--settings " + (dir / "array.json"), "velmidash: settings " + (dir / "array.json") + ": must be a JSON object"},
      {"--device clock=yesterday", "velmidash: --device clock: bad date and time"},
  };
  for (const auto& c : cases) {
    Outcome outcome = start(dir, c.args);
    EXPECT_NE(outcome.status, 0) << c.args;
    EXPECT_NE(outcome.out.find(c.message), std::string::npos) << outcome.out;
  }
}

TEST(ServicesStart, LocalTestSettingsStart) {
  testsupport::TempFolder dir;
  Outcome outcome = start(dir, std::string("--settings ") + VELMIDASH_TEST_DATA + "/services/ServiceParams.local.json");
  EXPECT_EQ(outcome.status, 0) << outcome.out;
}

}  // namespace
