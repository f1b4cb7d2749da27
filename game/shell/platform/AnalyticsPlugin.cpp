/*
 * Logs analytics events once init() has been given a key; events sent earlier are dropped, not
 * queued.
 */
#include "game/shell/platform/AnalyticsPlugin.hpp"

#include "engine/core/Log.hpp"
#include "engine/storage/ValueJson.hpp"

namespace game::platform {

void AnalyticsPlugin::init(const std::string& apiKey) {
  if (apiKey.empty()) {
    log_.line("[analytics plugin] start refused: no key");
    return;
  }
  started_ = true;
  log_.line("[analytics plugin] started");
}

void AnalyticsPlugin::logEvent(const std::string& event, const engine::Value& params) {
  if (!started_) {
    log_.line("[analytics plugin] not started: event " + event + " ignored");
    return;
  }
  // The default params value is not a table, so such an event is logged by name alone.
  log_.line("[analytics plugin] event " + event + (params.isTable() ? " " + engine::toJson(params) : ""));
}

}  // namespace game::platform
