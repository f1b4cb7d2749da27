#pragma once
// Keys that stand for a finger held on a display object: while a bound key is down, a touch of
// its own id rests on the object's centre and goes to that object alone. On a desktop with one
// mouse this lets a key hold one button (the mouse being the other finger).
#include <map>
#include <string>

#include "engine/display/Handle.hpp"
#include "engine/input/DeviceEvents.hpp"
#include "engine/input/TouchDispatcher.hpp"

namespace engine {

class KeyTouches {
 public:
  /// Touch ids of the key touches start here (far above the ids of mice and fingers).
  static constexpr int kFirstTouchId = 900;

  explicit KeyTouches(TouchDispatcher& touch) : touch_(touch) {}

  /// While the key named `keyName` ("space") is down, `target` is touched. Binding a key again
  /// replaces its object; a key held at that moment is released first.
  void bind(const std::string& keyName, Handle<Node> target);
  void unbind(const std::string& keyName);
  bool bound(const std::string& keyName) const { return bindings_.count(keyName) > 0; }
  /// A key event: true when the key is bound (it then began or ended its touch, or did nothing
  /// because the object is gone, hidden or below a modal overlay).
  bool handle(const KeyEvent& event);
  /// Whether the key's touch is down.
  bool held(const std::string& keyName) const;

 private:
  struct Binding {
    Handle<Node> target;
    int touchId = 0;
    bool down = false;
    Point at;
  };
  void release(Binding& binding);

  TouchDispatcher& touch_;
  std::map<std::string, Binding> bindings_;
  int nextId_ = kFirstTouchId;
};

}  // namespace engine
