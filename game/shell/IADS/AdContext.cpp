/*
 * Writes ad log lines and counts calls.
 */
#include "game/shell/IADS/AdContext.hpp"

#include "engine/Engine.hpp"

namespace game {

void AdContext::line(AdLevel level, std::string_view part, std::string_view text) {
  engine.log().line(adLine(level, part, text));
}

bool AdContext::countTo(const engine::Value& n) {
  // A non-number is not counted; with n at 3, the third call after a reset returns true.
  if (!n.isNumber()) return false;
  ++autoCount;
  if (autoCount != n.asNumber()) return false;
  autoCount = 0;
  return true;
}

}  // namespace game
