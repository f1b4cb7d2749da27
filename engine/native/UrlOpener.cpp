/*
 * Removes the user part from a web address and starts a program with an address as its argument.
 * The two functions are independent: spawnUrlOpener passes on what it gets, so stripping is up to
 * the caller.
 */
#include "engine/native/UrlOpener.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <thread>
#include <vector>

extern char** environ;

namespace engine {

std::string withoutUserInfo(std::string_view url) {
  size_t scheme = url.find("//");
  if (scheme == std::string_view::npos) return std::string(url);
  size_t start = scheme + 2;
  size_t end = url.find_first_of("/?#", start);
  std::string_view authority = url.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
  // The last "@" counts, so a password containing one goes whole: "//u:p@q@host/a@b" becomes
  // "//host/a@b". The position is relative to start.
  size_t at = authority.rfind('@');
  if (at == std::string_view::npos) return std::string(url);
  return std::string(url.substr(0, start)) + std::string(url.substr(start + at + 1));
}

bool spawnUrlOpener(const std::string& url, const std::string& program, std::string* error) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  // The argument list must end with a null pointer.
  std::vector<char*> argv = {const_cast<char*>(program.c_str()), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  int failed = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) {
    // posix_spawnp returns the error number itself, so errno is not consulted.
    if (error) *error = program + ": " + std::strerror(failed);
    return false;
  }
  // Reaped off the frame thread, so an opener that lingers never leaves a zombie nor a stall.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  return true;
}

}  // namespace engine
