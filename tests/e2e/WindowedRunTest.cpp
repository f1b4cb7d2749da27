// The windowed backend itself, on a virtual X server (the set-up installs Xvfb; skipped without it).
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

extern char** environ;

TEST(WindowedRun, OpensAWindowRunsAScriptAndExitsCleanly) {
  const char* xvfb = "/usr/bin/Xvfb";
  if (!std::filesystem::exists(xvfb)) GTEST_SKIP() << "Xvfb is not installed";
  // The server picks a free display itself and writes its number on the pipe once it is ready.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const std::string readyFd = std::to_string(ready[1]);
  pid_t server = 0;
  const char* args[] = {xvfb, "-displayfd", readyFd.c_str(), "-screen", "0", "1280x900x24", "-nolisten", "tcp",
                        nullptr};
  ASSERT_EQ(posix_spawn(&server, xvfb, nullptr, nullptr, const_cast<char**>(args), environ), 0);
  close(ready[1]);
  std::string number;
  for (char c; read(ready[0], &c, 1) == 1 && c != '\n';) number += c;
  close(ready[0]);
  ASSERT_FALSE(number.empty()) << "Xvfb did not start";
  const std::string display = ":" + number;

  const auto dir = std::filesystem::temp_directory_path() / ("velmidash-window-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string shot = (dir / "window.png").string();
  const std::string script = (dir / "script.txt").string();
  std::ofstream(script) << "wait 300\nkey back\nsystem memoryWarning\nscreenshot " << shot << "\nquit\n";
  // The X and D-Bus client libraries keep a few blocks until exit; under the sanitizers their
  // leak report is not about this program, so it is off for this child only.
  const std::string command = "DISPLAY=" + display + " SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 timeout 60 " +
                              VELMIDASH_EXE +
                              " --docs " + (dir / "docs").string() + " --script " + script + " >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  kill(server, SIGTERM);
  waitpid(server, nullptr, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(std::filesystem::exists(shot));
}
