#pragma once
// A local stand-in for the analytics plug-in: it accepts every event and logs it, never the key.
#include <string>

#include "engine/storage/Value.hpp"

namespace engine {
class Log;
}

namespace game::platform {

class AnalyticsPlugin {
 public:
  explicit AnalyticsPlugin(engine::Log& log) : log_(log) {}

  void init(const std::string& apiKey);
  bool started() const { return started_; }
  /// An event with optional parameters (a table).
  void logEvent(const std::string& event, const engine::Value& params = {});

 private:
  engine::Log& log_;
  bool started_ = false;
};

}  // namespace game::platform
