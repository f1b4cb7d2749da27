/*
 * Converts touch phases to names and back, with phaseName() as the one source of the spelling.
 */
#include "engine/input/TouchEvent.hpp"

namespace engine {

const char* phaseName(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began: return "began";
    case TouchPhase::Moved: return "moved";
    case TouchPhase::Ended: return "ended";
    case TouchPhase::Cancelled: return "cancelled";
  }
  return "";
}

// Tries the phases in turn; the match is case-sensitive, and *out keeps its value when nothing
// fits.
bool parsePhase(const std::string& text, TouchPhase* out) {
  for (auto phase : {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended, TouchPhase::Cancelled}) {
    if (text == phaseName(phase)) {
      *out = phase;
      return true;
    }
  }
  return false;
}

}  // namespace engine
