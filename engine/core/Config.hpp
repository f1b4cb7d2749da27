#pragma once
// What the command line (or a test) tells the engine before it starts.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace engine {

struct Config {
  /// No window, no audio device; time advances only when asked.
  bool headless = false;
  /// The resource folder (the game's shipped files).
  std::string resourcesDir;
  /// The documents folder (records, databases).
  std::string docsDir;
  /// The service settings file; empty means the shipped default.
  std::string settingsFile;
  /// Device profile pairs from --device KEY=VALUE, kept as given.
  std::map<std::string, std::string> device;
  /// The random seed; absent means "from the clock", decided by the start-up.
  std::optional<uint64_t> seed;
  /// Automation script path ("-" for standard input); empty for none.
  std::string scriptFile;
  /// Extra log file; empty for none.
  std::string logFile;
  /// Frame-time record file; empty for none.
  std::string frameLogFile;
  /// Content area in content units.
  int contentWidth = 960;
  int contentHeight = 640;
};

}  // namespace engine
