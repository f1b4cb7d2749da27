#pragma once
// A local stand-in for the Playhaven plug-in (iOS): content requests by placement. It logs each
// request, never the token or the secret, and answers the listener on a later frame.
#include <string>

#include "game/shell/platform/PlatformEvent.hpp"

namespace game::platform {

class PlayhavenPlugin {
 public:
  explicit PlayhavenPlugin(engine::Engine& engine);

  void contentRequest(const std::string& token, const std::string& secret, const std::string& placement,
                      PlatformListener listener);

 private:
  engine::Log& log_;
  Later later_;
};

}  // namespace game::platform
