/*
 * Answers each accepted content request with a "dismissed" event on a later frame, as if the
 * content had been shown and closed.
 */
#include "game/shell/platform/PlayhavenPlugin.hpp"

#include "engine/Engine.hpp"

namespace game::platform {

PlayhavenPlugin::PlayhavenPlugin(engine::Engine& engine) : log_(engine.log()), later_(engine) {}

void PlayhavenPlugin::contentRequest(const std::string& token, const std::string& secret, const std::string& placement,
                                     PlatformListener listener) {
  // A refused request ends here: the listener is never called, so callers can't count on an
  // answer.
  if (token.empty() || secret.empty()) {
    log_.line("[Playhaven plugin] content request refused: token or secret missing");
    return;
  }
  log_.line("[Playhaven plugin] content request " + placement);
  PlatformEvent event;
  event.name = "playhaven";
  event.type = "contentRequest";
  event.phase = "dismissed";
  event.data.set("placement", placement);
  // Listener and event are captured by value because this function has returned by then.
  later_.call([listener = std::move(listener), event] {
    if (listener) listener(event);
  });
}

}  // namespace game::platform
