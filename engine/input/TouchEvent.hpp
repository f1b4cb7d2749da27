#pragma once
// Touch and tap events as listeners receive them.
#include <functional>
#include <string>

#include "engine/display/Handle.hpp"

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

/// "began", "moved", "ended", "cancelled".
const char* phaseName(TouchPhase phase);
/// Reads a phase name; false when the text names none.
bool parsePhase(const std::string& text, TouchPhase* out);

struct TouchEvent {
  int id = 1;
  TouchPhase phase = TouchPhase::Began;
  /// Content coordinates of this event and of the touch's start.
  double x = 0, y = 0;
  double xStart = 0, yStart = 0;
  /// The node whose listener is being called (empty for the application-wide listener).
  Handle<Node> target;
  /// Application time of the event in ms.
  double time = 0;
};

struct TapEvent {
  int id = 1;
  double x = 0, y = 0;
  int numTaps = 1;
  Handle<Node> target;
};

/// A node or application touch listener; returning true consumes the touch.
using TouchListener = std::function<bool(const TouchEvent&)>;
/// A tap listener; returning true consumes the tap.
using TapListener = std::function<bool(const TapEvent&)>;

}  // namespace engine
