#pragma once
// Runs automation commands (one per line) against the engine: wait, settle, tap, touch, key,
// system, alert, type, submit, dump, screenshot, quit.
#include <functional>
#include <istream>
#include <ostream>
#include <string>

namespace engine {

class Engine;

/// What the script needs from the backend.
class ScriptDriver {
 public:
  virtual ~ScriptDriver() = default;
  /// Lets ms of time pass, frame by frame.
  virtual void advance(double ms) = 0;
  /// Runs exactly one frame.
  virtual void frame() = 0;
  /// Renders the current frame to a PNG; false and a reason when it cannot.
  virtual bool screenshot(const std::string& path, std::string* error) = 0;
};

class ScriptRunner {
 public:
  ScriptRunner(Engine& engine, ScriptDriver& driver, std::ostream& out, std::ostream& err);

  /// Runs one line; false on a script error (already printed as "script error: N: REASON").
  bool runLine(const std::string& line, int lineNumber);
  /// Runs every line until the end, a quit or an error. Returns the exit status: 3 after a
  /// script error, else the engine's (0).
  int run(std::istream& in);
  /// True once quit or system exit ran.
  bool finished() const;

  /// How long `settle` without a time waits at most, in ms of real time.
  static constexpr double kSettleMs = 10000;

 private:
  bool fail(int lineNumber, const std::string& reason);
  bool tapAt(double x, double y);
  /// Lets real time pass, running no frames, until every request expected to answer soon (all
  /// but the held long polls) has been answered and delivered, or `ms` have passed.
  void settle(double ms);
  Engine& engine_;
  ScriptDriver& driver_;
  std::ostream& out_;
  std::ostream& err_;
};

}  // namespace engine
