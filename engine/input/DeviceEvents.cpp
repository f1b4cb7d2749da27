/*
 * Turns system events into names and back; parsing compares against systemEventName(), so both
 * directions share one spelling.
 */
#include "engine/input/DeviceEvents.hpp"

namespace engine {

const char* systemEventName(SystemEvent event) {
  switch (event) {
    case SystemEvent::Suspend: return "suspend";
    case SystemEvent::Resume: return "resume";
    case SystemEvent::Exit: return "exit";
    case SystemEvent::MemoryWarning: return "memoryWarning";
  }
  return "";
}

// Matching is exact, including case, and *out stays untouched on failure. An event missing from
// this list cannot be parsed.
bool parseSystemEvent(const std::string& text, SystemEvent* out) {
  for (auto e : {SystemEvent::Suspend, SystemEvent::Resume, SystemEvent::Exit, SystemEvent::MemoryWarning}) {
    if (text == systemEventName(e)) {
      *out = e;
      return true;
    }
  }
  return false;
}

}  // namespace engine
