#pragma once
// `G_plugin/Android-izing`: the hardware back key. One key listener, installed at start-up and
// kept for the life of the process, asks the player whether to leave the game. It handles the
// key "back" released (the "up" phase) and consumes it; every other key and phase passes on.
// While the question is up, further presses are consumed and ignored.
#include "engine/core/ListenerList.hpp"
#include "engine/input/DeviceEvents.hpp"
#include "engine/native/Native.hpp"

namespace game {

class Registry;

class BackKey {
 public:
  explicit BackKey(Registry& r);
  ~BackKey();
  BackKey(const BackKey&) = delete;
  BackKey& operator=(const BackKey&) = delete;

  bool questionShown() const;

 private:
  bool onKey(const engine::KeyEvent& event);
  void ask();

  Registry& r_;
  engine::ListenerId listener_ = 0;
  engine::AlertHandle question_;
};

}  // namespace game
