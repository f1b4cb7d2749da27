/*
 * Imitates an ad session: start() stores the listener and app id, and later calls update the
 * cached and shown sets and report through tell(). Caching and showing are ignored until a start
 * succeeds. Events are queued for later, so a caller never hears back from inside its own call.
 */
#include "game/shell/platform/ChartboostNetwork.hpp"

#include "engine/Engine.hpp"

namespace game::platform {

namespace {
constexpr const char* kTag = "[Chartboost network] ";
}

ChartboostNetwork::ChartboostNetwork(engine::Engine& engine, const PanelTexts& texts)
    : log_(engine.log()), later_(engine), notice_(engine, texts) {}

void ChartboostNetwork::start(const std::string& appId, const std::string& appSignature,
                              const std::optional<std::string>& appBundle, PlatformListener listener) {
  // Checked before anything is stored, so a refused start leaves a running session as it was.
  if (appId.empty() || appSignature.empty()) {
    log_.line(std::string(kTag) + "start refused: app id or signature missing");
    return;
  }
  // Must be set before tell(), which drops events while there is no listener.
  listener_ = std::move(listener);
  appId_ = appId;
  started_ = true;
  log_.line(std::string(kTag) + (appBundle ? "started for a package" : "started"));
  tell("session", "started");
}

void ChartboostNetwork::connect(const std::string& appId, const std::string& appSignature) {
  // The app id must equal the one given to start(); the signature need only be present.
  if (!started_ || appId != appId_ || appSignature.empty()) {
    log_.line(std::string(kTag) + "connect refused: no session for these ids");
    return;
  }
  log_.line(std::string(kTag) + "connected");
  tell("session", "connected");
}

void ChartboostNetwork::setAutoCacheAds(bool on) {
  autoCache_ = on;
  log_.line(std::string(kTag) + (on ? "automatic caching on" : "automatic caching off"));
}

void ChartboostNetwork::cache(const std::string& location) {
  if (!started_) {
    log_.line(std::string(kTag) + "not started: cache " + location + " ignored");
    return;
  }
  // Caching a location twice keeps one entry but sends "cached" each time.
  cached_.insert(location);
  log_.line(std::string(kTag) + "cache " + location);
  tell(location, "cached");
}

// The location need not be cached. With automatic caching on, the events are queued as "shown",
// "closed", "cached", and the location ends up cached again.
void ChartboostNetwork::show(const std::string& location) {
  if (!started_) {
    log_.line(std::string(kTag) + "not started: show " + location + " ignored");
    return;
  }
  cached_.erase(location);
  shown_.insert(location);
  log_.line(std::string(kTag) + "show " + location);
  if (location == "moreApps") notice_.moreGames();
  tell(location, "shown");
  tell(location, "closed");
  if (autoCache_) cache(location);
}

// shown_ is a multiset, so repeated shows of one location add up.
int ChartboostNetwork::shows(const std::string& location) const { return static_cast<int>(shown_.count(location)); }

void ChartboostNetwork::tell(std::string type, std::string phase) {
  if (!listener_) return;
  PlatformEvent event;
  event.name = "chartboost";
  event.type = std::move(type);
  event.phase = std::move(phase);
  // The network's events carry the app id, as real ones do: listeners must not log the fields.
  event.data.set("appId", appId_);
  // The event is copied because the local one is gone by then; listener_ is read when the call
  // runs, so a restart in between sends it to the new listener.
  later_.call([this, event] { listener_(event); });
}

}  // namespace game::platform
