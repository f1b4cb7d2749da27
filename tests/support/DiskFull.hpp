#pragma once
// A full disk for this process, as root too (where a read-only folder does not stop a write):
// the file-size limit at 0 makes every write to a file fail with EFBIG, as a full or read-only
// disk fails it, while reads, pipes and the terminal go on. The signal a write past the limit
// raises is ignored for as long, so the write only fails.
#include <sys/resource.h>

#include <csignal>
#include <string>

namespace testsupport {

class DiskFull {
 public:
  DiskFull() {
    getrlimit(RLIMIT_FSIZE, &before_);
    signal_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit full = before_;
    full.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &full);
  }
  ~DiskFull() { end(); }
  DiskFull(const DiskFull&) = delete;
  DiskFull& operator=(const DiskFull&) = delete;

  /// Frees the disk again.
  void end() {
    if (ended_) return;
    ended_ = true;
    setrlimit(RLIMIT_FSIZE, &before_);
    std::signal(SIGXFSZ, signal_);
  }

 private:
  rlimit before_{};
  void (*signal_)(int) = SIG_DFL;
  bool ended_ = false;
};

/// The shell words that start a command of a game process on a full disk (see DiskFull).
inline std::string onAFullDisk() { return "trap '' XFSZ; ulimit -f 0; exec "; }

}  // namespace testsupport
