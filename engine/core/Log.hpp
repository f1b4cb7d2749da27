#pragma once
// The engine's log: every line goes to standard output and to any extra sinks (a --log file).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A value from outside (a stored text, a name) made fit for a log line: quotes, backslashes,
/// control characters and bytes that are not UTF-8 escaped, and the result cut to `most`
/// characters (with "..." after a cut), so no outside text can forge or flood a line.
std::string logSafe(std::string_view outside, size_t most = 200);

class Log {
 public:
  using Sink = std::function<void(std::string_view line)>;

  /// Writes one line (no trailing newline needed) to standard output and every sink.
  void line(std::string_view text);
  /// Adds a sink that sees every later line.
  void addSink(Sink sink);
  /// Standard output can be silenced for tests; sinks still see every line.
  void setEcho(bool echo) { echo_ = echo; }
  /// Appends every later line to a file; false when it cannot be opened.
  bool openFile(const std::string& path);

 private:
  std::vector<Sink> sinks_;
  bool echo_ = true;
};

}  // namespace engine
