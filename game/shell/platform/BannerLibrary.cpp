/*
 * Logs banner calls and tracks whether the banner shows. show() is ignored until init() has
 * accepted a unit id.
 */
#include "game/shell/platform/BannerLibrary.hpp"

#include "engine/core/Log.hpp"
#include "engine/storage/Value.hpp"

namespace game::platform {

namespace {
constexpr const char* kTag = "[banner library] ";
}

void BannerLibrary::init(const std::string& provider, const std::string& unitId, bool testMode) {
  // A refused call changes nothing, so an earlier successful start stays in force.
  if (unitId.empty()) {
    log_.line(std::string(kTag) + "start refused: no unit id");
    return;
  }
  started_ = true;
  log_.line(std::string(kTag) + "started with " + provider + (testMode ? " in test mode" : ""));
}

void BannerLibrary::show(double y) {
  if (!started_) {
    log_.line(std::string(kTag) + "not started: show ignored");
    return;
  }
  showing_ = true;
  log_.line(std::string(kTag) + "show at y " + engine::formatNumber(y));
}

// Needs no start, and hiding a hidden banner only logs again.
void BannerLibrary::hide() {
  showing_ = false;
  log_.line(std::string(kTag) + "hide");
}

}  // namespace game::platform
