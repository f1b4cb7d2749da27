#pragma once
// `Logger`, reachable as `l`: a line to the log, and a scene-event hook that stays silent.
#include <string_view>

namespace engine {
class Log;
}

namespace game {

class Logger {
 public:
  explicit Logger(engine::Log& log) : log_(log) {}
  /// Writes the text to the log.
  void prt(std::string_view text);
  /// Scene events are not logged.
  void scn(std::string_view) {}

 private:
  engine::Log& log_;
};

}  // namespace game
