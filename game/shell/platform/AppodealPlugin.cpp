/*
 * Logs ad calls and tracks whether the banner is up. init() needs a key before show() has an
 * effect, while hide() works at any time.
 */
#include "game/shell/platform/AppodealPlugin.hpp"

#include "engine/core/Log.hpp"

namespace game::platform {

namespace {
constexpr const char* kTag = "[Appodeal plugin] ";
}

void AppodealPlugin::init(const std::string& appKey, int interstitialCount) {
  if (appKey.empty()) {
    log_.line(std::string(kTag) + "start refused: no app key");
    return;
  }
  started_ = true;
  log_.line(std::string(kTag) + "started, interstitial count " + std::to_string(interstitialCount));
}

void AppodealPlugin::show(const std::string& kind) {
  if (!started_) {
    log_.line(std::string(kTag) + "not started: show " + kind + " ignored");
    return;
  }
  // Only the banner stays up and needs a flag; other kinds are just logged.
  if (kind == "banner") bannerShowing_ = true;
  log_.line(std::string(kTag) + "show " + kind);
}

void AppodealPlugin::hide(const std::string& kind) {
  if (kind == "banner") bannerShowing_ = false;
  log_.line(std::string(kTag) + "hide " + kind);
}

}  // namespace game::platform
