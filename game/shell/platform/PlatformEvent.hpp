#pragma once
// What the outside services' stand-ins tell their listeners: a name, a type and a phase, an error
// flag, and the service's own fields. The fields may hold ids or tokens, so the game logs only
// the type and the phase of an answer.
#include <functional>
#include <string>
#include <vector>

#include "engine/storage/Value.hpp"
#include "engine/timing/TimerManager.hpp"

namespace engine {
class Engine;
class Log;
}  // namespace engine

namespace game::platform {

struct PlatformEvent {
  /// The kind of answer ("init", "request", "session", "chartboost"...).
  std::string name;
  std::string type;
  std::string phase;
  bool isError = false;
  /// Why it failed, when isError is set.
  std::string errorMessage;
  /// Everything else the service sent (a table).
  engine::Value data = engine::Value::table();
};

using PlatformListener = std::function<void(const PlatformEvent&)>;

/// "type=T phase=P" (empty parts left out): the only part of an answer that may be logged.
std::string typeAndPhase(const PlatformEvent& event);

/// Calls made on the frame thread at a later frame, as a service's answers arrive. Whatever is
/// still pending is cancelled when this goes, so an answer never reaches a module that is gone.
class Later {
 public:
  explicit Later(engine::Engine& engine) : engine_(engine) {}
  ~Later();
  Later(const Later&) = delete;
  Later& operator=(const Later&) = delete;

  /// Runs fn after delayMs of app time (0: at the next frame's timers).
  void call(std::function<void()> fn, double delayMs = 0);
  /// Cancels everything pending.
  void cancelAll();

 private:
  engine::Engine& engine_;
  std::vector<engine::TimerHandle> pending_;
};

}  // namespace game::platform
