// One game per documents folder, through the real executable: a second game on the same folder
// is refused and changes nothing; once the first has ended, quit or killed, a game starts again.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "tests/support/GameProcess.hpp"
#include "tests/support/TempFolder.hpp"

namespace {

std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

/// A headless game whose process id the test knows, so it can be killed.
class KillableGame {
 public:
  KillableGame(const std::string& docs, const std::string& outFile)
      : docs_(docs), markers_(std::filesystem::absolute(docs).parent_path().string()) {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(fds[0], STDIN_FILENO);
      int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(out, STDOUT_FILENO);
      dup2(out, STDERR_FILENO);
      close(fds[1]);
      execl(VELMIDASH_EXE, VELMIDASH_EXE, "--headless", "--docs", docs.c_str(), "--script", "-", "--settings",
            VELMIDASH_TEST_DATA "/services/ServiceParams.local.json", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[0]);
    in_ = fds[1];
  }
  ~KillableGame() {
    if (in_ >= 0) close(in_);
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  /// Sends commands and waits until the game has carried them out.
  bool send(const std::string& commands) {
    const std::string marker = docs_ + ".mark";
    const std::string text = commands + "\ndump " + marker + "\n";
    if (write(in_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) return false;
    return markers_.waitFor(marker, std::chrono::seconds(10)) && std::filesystem::remove(marker);
  }
  void killNow() {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  std::string docs_;
  testsupport::FolderWatch markers_;  // the marker is written beside the documents folder
  pid_t pid_ = -1;
  int in_ = -1;
};

TEST(DocumentsLock, ASecondGameOnTheFolderIsRefusedUntilTheFirstHasEnded) {
  testsupport::TempFolder dir;
  const std::string docs = dir / "docs";
  const std::string refusal = "velmidash: another game is using the documents folder " + docs;
  {
    testsupport::LiveGame first(docs);
    ASSERT_TRUE(first.send("wait 500")) << first.output();
    const std::string game = fileText(docs + "/Game.json");
    ASSERT_FALSE(game.empty());
    auto second = testsupport::runGame(docs, "wait 500\nquit\n");
    EXPECT_EQ(second.status, 2) << second.out;
    EXPECT_NE(second.out.find(refusal), std::string::npos) << second.out;
    EXPECT_EQ(fileText(docs + "/Game.json"), game) << "the refused game touched the first one's records";
    EXPECT_FALSE(std::filesystem::exists(docs + "/Game_new.json"));
    EXPECT_EQ(first.finish("quit"), 0) << first.output();
  }
  EXPECT_EQ(testsupport::runGame(docs, "quit\n").status, 0) << "after a normal exit";

  KillableGame killed(docs, dir / "killed.txt");
  ASSERT_TRUE(killed.send("wait 500")) << fileText(dir / "killed.txt");
  EXPECT_EQ(testsupport::runGame(docs, "quit\n").status, 2);
  killed.killNow();
  auto after = testsupport::runGame(docs, "quit\n");
  EXPECT_EQ(after.status, 0) << "after the first was killed\n" << after.out;
}

}  // namespace
