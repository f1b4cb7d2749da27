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
#include <vector>

extern char** environ;

TEST(WindowedRun, OpensAWindowRunsAScriptAndExitsCleanly) {
  const char* xvfb = "/usr/bin/Xvfb";
  if (!std::filesystem::exists(xvfb)) GTEST_SKIP() << "Xvfb is not installed";
  // The server picks a free display itself and writes its number on the pipe once it is ready.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const std::string readyFd = std::to_string(ready[1]);
  pid_t server = 0;
  const char* args[] = {xvfb,          "-displayfd", readyFd.c_str(), "-screen", "0",
                        "1280x900x24", "-nolisten",  "tcp",           nullptr};
  ASSERT_EQ(posix_spawn(&server, xvfb, nullptr, nullptr, const_cast<char**>(args), environ), 0);
  close(ready[1]);
  std::string number;
  for (char c; read(ready[0], &c, 1) == 1 && c != '\n';) number += c;
  close(ready[0]);
  ASSERT_FALSE(number.empty()) << "Xvfb did not start";
  const std::string display = ":" + number;

  // The window opens at the content's shape as large as fits nine tenths of the 1280 x 900
  // screen, or at the device's named screen.
  struct Launch {
    const char* device;
    const char* window;
  };
  for (const Launch launch : {Launch{"", "window: 1152x768"}, Launch{" --device screen=800x600", "window: 800x600"}}) {
    SCOPED_TRACE(launch.window);
    const auto dir = std::filesystem::temp_directory_path() / ("velmidash-window-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string shot = (dir / "window.png").string();
    const std::string script = (dir / "script.txt").string();
    const std::string out = (dir / "out.txt").string();
    std::ofstream(script) << "wait 300\nkey back\nsystem memoryWarning\nscreenshot " << shot << "\nquit\n";
    // The X and D-Bus client libraries keep a few blocks until exit; under the sanitizers their
    // leak report is not about this program, so it is off for this child only.
    const std::string command = "env -u SDL_RENDER_DRIVER -u SDL_FRAMEBUFFER_ACCELERATION DISPLAY=" + display +
                                " SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 timeout 60 " + VELMIDASH_EXE +
                                " --docs " + (dir / "docs").string() + launch.device + " --script " + script + " >" +
                                out + " 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_TRUE(std::filesystem::exists(shot));
    // A virtual X server has no graphics hardware behind its OpenGL: the software renderer is
    // chosen, and said once.
    std::ifstream log(out);
    std::vector<std::string> choices, windows;
    for (std::string line; std::getline(log, line);) {
      if (line.starts_with("renderer: ")) choices.push_back(line);
      if (line.starts_with("window: ")) windows.push_back(line);
    }
    EXPECT_EQ(windows, std::vector<std::string>{launch.window});
    EXPECT_EQ(choices.size(), 1u);
    if (!choices.empty()) {
      EXPECT_TRUE(choices[0].starts_with("renderer: software (")) << choices[0];
    }
  }
  kill(server, SIGTERM);
  waitpid(server, nullptr, 0);
}
