#pragma once
// A headless game whose process the test owns, fed its commands on standard input, so that the
// test can end it with SIGKILL at a chosen moment: nothing of the game runs after that, as when a
// phone's system ends an app or its battery dies.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/GameProcess.hpp"

namespace testsupport {

class KillableGame {
 public:
  /// `args`: more options (`--seed 5`, `--settings FILE`); the tests' local settings unless a
  /// settings file is among them.
  KillableGame(const std::string& docs, std::vector<std::string> args = {})
      : docs_(docs), outFile_(docs + ".out.txt"), markers_(std::filesystem::absolute(docs).parent_path().string()) {
    bool settings = false;
    for (const std::string& a : args) settings = settings || a == "--settings";
    if (!settings) {
      args.push_back("--settings");
      args.push_back(VELMIDASH_TEST_DATA "/services/ServiceParams.local.json");
    }
    std::vector<std::string> all = {VELMIDASH_EXE, "--headless", "--docs", docs, "--script", "-"};
    all.insert(all.end(), args.begin(), args.end());
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(fds[0], STDIN_FILENO);
      const int out = open(outFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(out, STDOUT_FILENO);
      dup2(out, STDERR_FILENO);
      close(fds[1]);
      std::vector<char*> argv;
      for (std::string& a : all) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(VELMIDASH_EXE, argv.data());
      _exit(127);
    }
    close(fds[0]);
    in_ = fds[1];
  }
  ~KillableGame() {
    if (in_ >= 0) close(in_);
    if (pid_ > 0) killNow();
  }
  KillableGame(const KillableGame&) = delete;
  KillableGame& operator=(const KillableGame&) = delete;

  /// Sends commands and waits until the game has carried them out (a dump written after them
  /// appears); false when it did not within a minute.
  bool send(const std::string& commands) {
    const std::string marker = docs_ + ".mark";
    const std::string text = commands + "\ndump " + marker + "\n";
    if (in_ < 0 || write(in_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) return false;
    return markers_.waitFor(marker, std::chrono::minutes(1)) && std::filesystem::remove(marker);
  }
  /// Sends the last commands (`quit`), lets the game end by itself; its exit status.
  int finish(const std::string& commands) {
    const std::string text = commands + "\n";
    if (in_ >= 0 && write(in_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) return -1;
    if (in_ >= 0) close(in_);
    in_ = -1;
    int status = 0;
    if (pid_ <= 0 || waitpid(pid_, &status, 0) != pid_) return -1;
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  void killNow() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  /// Everything the game wrote so far.
  std::string output() const {
    std::ifstream in(outFile_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  std::string docs_;
  std::string outFile_;
  FolderWatch markers_;  // the marker is written beside the documents folder
  pid_t pid_ = -1;
  int in_ = -1;
};

}  // namespace testsupport
