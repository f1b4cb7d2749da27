#pragma once
// Keys and device events: the back key, suspend, resume, exit and memory warnings.
#include <functional>
#include <string>

#include "engine/core/ListenerList.hpp"

namespace engine {

enum class SystemEvent { Suspend, Resume, Exit, MemoryWarning };
/// "suspend", "resume", "exit", "memoryWarning".
const char* systemEventName(SystemEvent event);
bool parseSystemEvent(const std::string& text, SystemEvent* out);

enum class KeyPhase { Down, Up };

struct KeyEvent {
  /// "back" for the hardware back key (Escape on the desktop).
  std::string keyName;
  KeyPhase phase = KeyPhase::Down;
};

class DeviceEvents {
 public:
  using SystemListener = std::function<void(SystemEvent)>;
  /// Returns true when it handled the key (later listeners then do not see it).
  using KeyListener = std::function<bool(const KeyEvent&)>;

  ListenerId addSystemListener(SystemListener listener, Owner owner = {}) {
    return system_.add(std::move(listener), owner);
  }
  void removeSystemListener(ListenerId id) { system_.remove(id); }
  ListenerId addKeyListener(KeyListener listener, Owner owner = {}) { return keys_.add(std::move(listener), owner); }
  void removeKeyListener(ListenerId id) { keys_.remove(id); }
  void removeOwnedBy(Owner owner) {
    system_.removeOwnedBy(owner);
    keys_.removeOwnedBy(owner);
  }

  void dispatchSystem(SystemEvent event) {
    system_.dispatch([&](SystemListener& fn) {
      fn(event);
      return false;
    });
  }
  /// True when a listener handled the key.
  bool dispatchKey(const KeyEvent& event) {
    return keys_.dispatch([&](KeyListener& fn) { return fn(event); });
  }

 private:
  ListenerList<SystemListener> system_;
  ListenerList<KeyListener> keys_;
};

}  // namespace engine
