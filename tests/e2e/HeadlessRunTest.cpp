// Drives the real executable headless through scripts and checks its output and exit status.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The status stays -1 when the command could not be started or did not exit by itself, for example
// when a signal ended it. No test here expects -1, so such a run fails its check.
struct RunResult {
  int status = -1;
  std::string out;
};

// One folder per test process, shared by its tests, so that two processes side by side do not
// meet. The docs folder inside it outlives a single run: records saved by one run are there for
// the next unless a test removes them.
std::string tempDir() {
  auto dir = std::filesystem::temp_directory_path() / ("velmidash-e2e-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  return dir.string();
}

std::string writeScript(const std::string& name, const std::string& text) {
  std::string path = tempDir() + "/" + name;
  std::ofstream(path) << text;
  return path;
}

/// Runs velmidash with arguments; stdout and stderr together.
RunResult run(const std::string& args) {
  // Every address local, so that no run reaches the internet.
  std::string command = std::string(VELMIDASH_EXE) + " " + args + " --docs " + tempDir() +
                        "/docs --settings " VELMIDASH_TEST_DATA "/services/ServiceParams.local.json 2>&1";
  RunResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  // Reads until the game closes its output, and only then is the pipe closed. Closing earlier
  // could cut off a game that is still writing and change its exit status.
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.out.append(buffer, n);
  int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

}  // namespace

TEST(HeadlessRun, SameScriptTwiceGivesTheSameOutput) {
  auto script = writeScript("same.txt",
                            "# touches, keys and app events on the game's first screen\n"
                            "wait 1500\n"
                            "dump\n"
                            "touch began 100 600\n"
                            "touch moved 120 610 1\n"
                            "touch ended 120 610\n"
                            "key back\n"
                            "system suspend\n"
                            "wait 5000\n"
                            "system resume\n"
                            "wait 100\n"
                            "dump\n"
                            "quit\n"
                            "dump\n");
  // Removed before both runs. Otherwise the second would start from the records the first had
  // saved, and the outputs could differ for that reason alone.
  std::filesystem::remove_all(tempDir() + "/docs");
  RunResult first = run("--headless --seed 7 --script " + script);
  std::filesystem::remove_all(tempDir() + "/docs");
  RunResult second = run("--headless --seed 7 --script " + script);
  EXPECT_EQ(first.status, 0) << first.out;
  EXPECT_EQ(first.out, second.out);
  // Frames last 1000/60 ms, so 1517 is 91 frames (1516.7 rounded). The wait of 100 after the
  // resume adds 6 frames: 97 frames are 1616.7, shown as 1617. Had the 5000 ms of suspension
  // counted, the second dump would be near 6617.
  EXPECT_NE(first.out.find("{\"time\":1517,"), std::string::npos) << first.out;
  EXPECT_NE(first.out.find("{\"time\":1617,"), std::string::npos) << "suspended time does not count";
  size_t dumps = 0;
  for (size_t at = first.out.find("{\"time\":"); at != std::string::npos; at = first.out.find("{\"time\":", at + 1)) {
    ++dumps;
  }
  // The script has three dump lines; the one after quit must not run.
  EXPECT_EQ(dumps, 2u) << "nothing runs after quit";
}

TEST(HeadlessRun, BadInputGivesAClearMessageAndAnExitStatus) {
  struct Case {
    std::string args;
    int status;
    std::string message;
  };
  // Status 2 is for a start that is refused, 3 for a script that fails while running. The number
  // in a script error is the line of the script: btn_nothing stands on the second line, hence 2.
  // The script files are written while this table is built, before the first run.
  const Case cases[] = {
      {"--fly", 2, "unknown option: --fly"},
      {"--headless --script /nonexistent/script.txt", 2, "cannot read script: /nonexistent/script.txt"},
      {"--headless --resources /nonexistent/assets", 2, "resource folder not readable: /nonexistent/assets"},
      {"--headless --script " + writeScript("noobj.txt", "wait 10\ntap btn_nothing\ndump\n"), 3,
       "script error: 2: no visible touchable object named btn_nothing"},
      {"--headless --script " + writeScript("nocmd.txt", "fly away\n"), 3, "script error: 1: unknown command: fly"},
      {"--headless --script " + writeScript("noalert.txt", "alert OK\n"), 3, "script error: 1: no alert up"},
      {"--headless --script " + writeScript("badwait.txt", "wait soon\n"), 3, "script error: 1: wait needs"},
  };
  for (const Case& c : cases) {
    RunResult r = run(c.args);
    EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.out;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << "\n" << r.out;
  }
  RunResult help = run("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--script FILE"), std::string::npos);
  // In the build tree the built assets are the resource folder used when none is named.
  const std::string builtAssets = std::filesystem::canonical(VELMIDASH_RESOURCES).string();
  EXPECT_NE(help.out.find("(default: " + builtAssets + ")"), std::string::npos) << help.out;
}

TEST(HeadlessRun, ScreenshotWritesThePictureOfTheContentArea) {
  const std::string png = tempDir() + "/shot.png";
  // A picture already lying there would hide a screenshot that was not written.
  std::filesystem::remove(png);
  // The third line fails on purpose, after the good screenshot, so one run shows both the written
  // picture and the error with its status 3.
  auto script = writeScript("shot.txt", "wait 100\nscreenshot " + png + "\nscreenshot /nonexistent/dir/x.png\n");
  RunResult r = run("--headless --script " + script);
  EXPECT_EQ(r.status, 3) << r.out;
  EXPECT_NE(r.out.find("script error: 3: cannot write /nonexistent/dir/x.png"), std::string::npos) << r.out;
  std::ifstream in(png, std::ios::binary);
  ASSERT_TRUE(in) << r.out;
  // The first 24 bytes of a PNG: 8 of signature, 4 of chunk length, 4 of chunk type, then the
  // width at 16 and the height at 20.
  unsigned char header[24] = {};
  in.read(reinterpret_cast<char*>(header), sizeof header);
  // PNG numbers have their highest byte first: 960 is stored as 0, 0, 3, 192, and 3 * 256 + 192
  // gives 960 again.
  auto be32 = [&](int at) {
    return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
  };
  // The letters of the signature start at byte 1; byte 0 is not a letter.
  EXPECT_EQ(header[1], 'P');
  EXPECT_EQ(be32(16), 960);
  EXPECT_EQ(be32(20), 640);
}

TEST(HeadlessRun, FrameLogHasOneWellFormedLinePerFrame) {
  const std::string log = tempDir() + "/frames.txt";
  auto script = writeScript("frame-log-script.txt", "wait 500\n");  // 30 frames of 1000/60 ms
  RunResult r = run("--headless --seed 3 --frame-log " + log + " --script " + script);
  ASSERT_EQ(r.status, 0) << r.out;
  std::ifstream in(log);
  ASSERT_TRUE(in) << "no frame log";
  std::string line;
  // Starting from 0 makes the first frame number 1, and each line must then be one higher, so a
  // skipped or repeated frame fails.
  long long previous = 0, lines = 0;
  while (std::getline(in, line)) {
    long long frame = -1, update = -1, draw = -1, present = -1;
    char rest = 0;
    // The fifth conversion catches anything after the four numbers. A good line gives 4, a line
    // with something extra gives 5, and one with too few numbers gives less than 4.
    ASSERT_EQ(std::sscanf(line.c_str(), "%lld %lld %lld %lld %c", &frame, &update, &draw, &present, &rest), 4)
        << "line: " << line;
    EXPECT_EQ(frame, previous + 1) << "line: " << line;
    EXPECT_GE(update, 0);
    EXPECT_EQ(draw, 0) << "headless frames draw nothing";
    EXPECT_EQ(present, 0);
    previous = frame;
    ++lines;
  }
  // At least 30 and not exactly 30, as the log may hold frames beyond those of the wait.
  EXPECT_GE(lines, 30);
  // A frame log that cannot be written is a clear start-up error.
  RunResult bad = run("--headless --frame-log /nonexistent-folder/frames.txt --script " + script);
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.out.find("cannot write the frame log"), std::string::npos) << bad.out;
}
