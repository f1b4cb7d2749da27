// The executable refuses to start on a bad settings file or device option, saying which and why.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <functional>
#include <string>

#include "engine/storage/LocalFileSystem.hpp"
#include "engine/storage/ValueJson.hpp"
#include "tests/support/TempFolder.hpp"

namespace {

// The tests run the executable through a shell with one set of options at a time and judge it by
// its exit status and its printed text. Faulty settings files are made by changing one field of a
// working file or by writing broken text, and the last test starts with the working file
// unchanged. A status of -1 remains when the command could not be run or did not exit normally.
struct Outcome {
  int status = -1;
  std::string out;
};

// Runs the executable once and waits for it to end. The script holds only quit, so a start that
// succeeds also ends by itself instead of hanging the test. The args come last, so a case can give
// --docs or --script again and have its own value reported.
Outcome start(const testsupport::TempFolder& dir, const std::string& args) {
  engine::LocalFileSystem files;
  files.write(dir / "quit.txt", "quit\n");
  // The args go in unquoted so that one text can carry several options, and 2>&1 puts error
  // messages into the same pipe as normal output.
  std::string command = std::string(VELMIDASH_EXE) + " --headless --docs " + (dir / "docs") + " --script " +
                        (dir / "quit.txt") + " " + args + " 2>&1";
  Outcome outcome;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return outcome;
  char buffer[4096];
  // Reads until the pipe closes, so a long output can't block the child before pclose waits for
  // it. The length n is passed because the buffer has no terminating zero.
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) outcome.out.append(buffer, n);
  int status = pclose(pipe);
  // pclose gives a wait status, not the exit code: on Linux an exit with 2 arrives as 512, and
  // WEXITSTATUS takes the 2 back out.
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

const std::string kLocalSettings = std::string(VELMIDASH_TEST_DATA) + "/services/ServiceParams.local.json";

/// The test settings with one change, written to `path`.
void writeSettings(const std::string& path, const std::function<void(engine::Value&)>& change) {
  engine::LocalFileSystem files;
  engine::Value root = engine::fromJson(files.read(kLocalSettings).value_or("")).value_or(engine::Value());
  change(root);
  // A failed ASSERT returns from this helper only, and the calling test carries on with its next
  // line. It also needs the helper to return void.
  ASSERT_TRUE(files.write(path, engine::toJson(root, {engine::JsonKeys::Plain, 2})));
}

TEST(ServicesStart, EveryStartUpFaultEndsWithExit2AndItsMessage) {
  testsupport::TempFolder dir;
  engine::LocalFileSystem files;
  const std::string settings = " --settings " + kLocalSettings;
  ASSERT_TRUE(files.write(dir / "broken.json", "{\n  \"Integrity\": {\n    \"Game\": \"5bf6711a8e39 x"));
  ASSERT_TRUE(files.write(dir / "array.json", "[]"));
  // A plain file used as a parent folder: nothing can be created below it, which makes the --docs
  // and --log cases fail.
  ASSERT_TRUE(files.write(dir / "a-file", "not a folder"));
  // The folder exists but is empty, so it passes as a resource folder while offering no settings.
  ASSERT_TRUE(files.makeFolder(dir / "no-shipped-settings"));
  // Each file differs from the working settings in one field, so the message can only be about
  // that field: one missing, one of the wrong type and two empty.
  writeSettings(dir / "lacking.json", [](engine::Value& root) { root.at("Integrity").erase("Mission"); });
  writeSettings(dir / "mistyped.json", [](engine::Value& root) { root.at("Admob").set("IOS", "no"); });
  writeSettings(dir / "empty-key.json", [](engine::Value& root) { root.at("Integrity").set("Game", ""); });
  writeSettings(dir / "empty-service-key.json", [](engine::Value& root) { root.at("PubNub").set("subscribeKey", ""); });
  struct Case {
    std::string args;
    std::string message;
  };
  // The messages are searched for as parts of the output, so some leave out the program's name.
  // The one for broken.json ends in a line break, which proves that nothing follows the column
  // number.
  const Case cases[] = {
      {"--no-such-option", "velmidash: "},
      {"--script " + (dir / "no-script.txt"), "velmidash: cannot read script: " + (dir / "no-script.txt")},
      {"--resources " + (dir / "no-resources"), "velmidash: resource folder not readable: " + (dir / "no-resources")},
      {"--docs " + (dir / "a-file") + "/docs",
       "velmidash: cannot create the documents folder: " + (dir / "a-file") + "/docs"},
      {"--log " + (dir / "a-file") + "/log.txt" + settings, "velmidash: cannot write the log file"},
      {"--device clock=yesterday", "velmidash: --device clock: bad date and time"},
      {"--device colour=blue", "velmidash: --device colour: unknown key"},
      {"--settings " + (dir / "missing.json"), "velmidash: settings " + (dir / "missing.json") + ": cannot be read"},
      // The place only: the parser's own words would quote the key being read.
      {"--settings " + (dir / "broken.json"),
       "velmidash: settings " + (dir / "broken.json") + ": malformed JSON at line 3, column 28\n"},
      {"--settings " + (dir / "array.json"), "velmidash: settings " + (dir / "array.json") + ": must be a JSON object"},
      {"--settings " + (dir / "lacking.json"),
       "settings " + (dir / "lacking.json") + ": field Integrity.Mission is missing"},
      {"--settings " + (dir / "mistyped.json"),
       "settings " + (dir / "mistyped.json") + ": field Admob.IOS must be true or false"},
      {"--settings " + (dir / "empty-key.json"),
       "settings " + (dir / "empty-key.json") + ": field Integrity.Game must be a text that is not empty"},
      {"--settings " + (dir / "empty-service-key.json"),
       "settings " + (dir / "empty-service-key.json") + ": field PubNub.subscribeKey must be a text that is not empty"},
      // Without shipped settings to compare with, the game's own list of fields still decides.
      {"--resources " + (dir / "no-shipped-settings") + " --settings " + (dir / "lacking.json"),
       "settings " + (dir / "lacking.json") + ": field Integrity.Mission is missing"},
  };
  for (const auto& c : cases) {
    Outcome outcome = start(dir, c.args);
    // Status 2 tells a refused start from a normal quit, which gives 0.
    EXPECT_EQ(outcome.status, 2) << c.args << "\n" << outcome.out;
    EXPECT_NE(outcome.out.find(c.message), std::string::npos) << c.args << "\n" << outcome.out;
    // Checked for each case, but broken.json is the one written with this text, right where
    // parsing fails.
    EXPECT_EQ(outcome.out.find("5bf6711a8e39"), std::string::npos) << "a key in the message: " << outcome.out;
  }
}

TEST(ServicesStart, LocalTestSettingsStart) {
  testsupport::TempFolder dir;
  // The control for the cases above: with the same quit script and unchanged settings the program
  // ends with 0, so their status 2 comes from the faults and not from the way it is launched.
  Outcome outcome = start(dir, std::string("--settings ") + VELMIDASH_TEST_DATA + "/services/ServiceParams.local.json");
  EXPECT_EQ(outcome.status, 0) << outcome.out;
}

}  // namespace
