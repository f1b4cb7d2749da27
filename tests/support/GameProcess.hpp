#pragma once
// Runs the real executable headless for end-to-end tests: either a whole script at once, or a
// live process fed line by line on standard input, so a test can look at the documents folder
// between commands.
#include <poll.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace testsupport {

/// The settings every test game runs with unless the test gives its own: all addresses local, so
/// no test reaches the internet.
inline std::string withLocalSettings(const std::string& args) {
  if (args.find("--settings") != std::string::npos) return args;
  return args + " --settings " VELMIDASH_TEST_DATA "/services/ServiceParams.local.json";
}

struct GameRun {
  int status = -1;
  std::string out;
};

/// Runs velmidash headless on a documents folder with a script text; output and errors together.
/// `shell`: shell words before the command (such as limits for the game alone).
inline GameRun runGame(const std::string& docs, const std::string& script, const std::string& args = "",
                       const std::string& shell = "") {
  const std::string scriptFile = docs + ".script.txt";
  std::ofstream(scriptFile) << script;
  const std::string command = shell + std::string(VELMIDASH_EXE) + " --headless --docs " + docs + " --script " +
                              scriptFile + " " + withLocalSettings(args) + " 2>&1";
  GameRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::filesystem::remove(scriptFile);
  return run;
}

/// Waits for files to appear in one folder: the folder's change notices wake the wait, so it
/// costs nothing while the game works. One watch serves many waits (making and closing one is
/// slow on Linux).
class FolderWatch {
 public:
  explicit FolderWatch(const std::string& folder) : watch_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (watch_ >= 0) inotify_add_watch(watch_, folder.c_str(), IN_CREATE | IN_MOVED_TO | IN_CLOSE_WRITE);
  }
  ~FolderWatch() {
    if (watch_ >= 0) close(watch_);
  }
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;

  /// Waits until `path` (in the folder) exists, or `limit` has passed; false at the limit.
  bool waitFor(const std::string& path, std::chrono::milliseconds limit) const {
    return waitUntil([&path] { return std::filesystem::exists(path); }, limit);
  }
  /// Waits until what is in the folder makes `holds` true (it is asked again at each change), or
  /// `limit` has passed; false at the limit.
  template <class Holds>
  bool waitUntil(const Holds& holds, std::chrono::milliseconds limit) const {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!holds()) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      if (watch_ < 0) {  // no notices to be had: look again every 10 ms
        poll(nullptr, 0, 10);
        continue;
      }
      pollfd ready{watch_, POLLIN, 0};
      if (poll(&ready, 1, static_cast<int>(left.count())) <= 0) continue;
      alignas(inotify_event) char events[4096];
      while (read(watch_, events, sizeof events) > 0) {
      }
    }
    return true;
  }

 private:
  int watch_;
};

/// A headless game reading its commands from standard input.
class LiveGame {
 public:
  LiveGame(const std::string& docs, const std::string& args = "")
      : outFile_(docs + ".out.txt"), markers_(std::filesystem::absolute(outFile_).parent_path().string()) {
    const std::string command = std::string(VELMIDASH_EXE) + " --headless --docs " + docs + " --script - " +
                                withLocalSettings(args) + " > " + outFile_ + " 2>&1";
    pipe_ = popen(command.c_str(), "w");
  }
  ~LiveGame() { finish(); }
  LiveGame(const LiveGame&) = delete;
  LiveGame& operator=(const LiveGame&) = delete;

  /// Sends commands, then waits until the game has carried them out (a dump asked for after them
  /// appears). False when the game did not get there within a minute: a guard against a hang,
  /// generous because sanitizer builds on a loaded machine simulate slowly.
  bool send(const std::string& commands) {
    if (!pipe_) return false;
    const std::string marker = outFile_ + ".mark" + std::to_string(++marks_);
    std::fputs((commands + "\ndump " + marker + "\n").c_str(), pipe_);
    std::fflush(pipe_);
    const bool done = markers_.waitFor(marker, std::chrono::minutes(1));
    std::filesystem::remove(marker);
    return done;
  }
  /// Sends the last commands and waits for the process to end; its exit status.
  int finish(const std::string& commands = "") {
    if (!pipe_) return status_;
    if (!commands.empty()) std::fputs((commands + "\n").c_str(), pipe_);
    const int status = pclose(pipe_);
    pipe_ = nullptr;
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return status_;
  }
  std::string output() const {
    std::ifstream in(outFile_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  FILE* pipe_ = nullptr;
  std::string outFile_;
  FolderWatch markers_;  // the markers are written beside the output file
  int marks_ = 0;
  int status_ = -1;
};

/// Lets a live game (LiveGame, KillableGame) run in steps of `stepMs` until its log holds
/// `line`; false when it did not within `steps` steps. Services it talks to answer in between:
/// each step first settles, so an answer that travels in real time is heard before the game's
/// own time moves on, however slow the machine.
template <class Game>
bool runUntilLogged(Game& game, const std::string& line, int stepMs = 100, int steps = 100) {
  for (int i = 0; i < steps; ++i) {
    if (game.output().find(line) != std::string::npos) return true;
    if (!game.send("settle\nwait " + std::to_string(stepMs))) return false;
  }
  return game.output().find(line) != std::string::npos;
}

}  // namespace testsupport
