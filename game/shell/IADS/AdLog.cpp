/*
 * Builds one ad log line as text and leaves writing it to the caller.
 */
#include "game/shell/IADS/AdLog.hpp"

namespace game {

std::string adLine(AdLevel level, std::string_view part, std::string_view text) {
  // INFO also serves a level outside the enum, so name always has a value.
  const char* name = "INFO";
  switch (level) {
    case AdLevel::Error: name = "ERROR"; break;
    case AdLevel::Warning: name = "WARNING"; break;
    case AdLevel::Info: name = "INFO"; break;
    case AdLevel::Success: name = "SUCCESS"; break;
  }
  std::string line = "[AD][";
  line += name;
  line += "][";
  line += part;
  line += "] ";
  line += text;
  return line;
}

}  // namespace game
