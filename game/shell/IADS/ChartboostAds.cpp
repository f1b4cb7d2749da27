/*
 * Starts the Chartboost network and passes ad requests on to it. Both init overloads end in start,
 * which hands over the event callback, connects and turns on automatic caching. After that, show,
 * moregames and cacheAds are independent calls on the same network object. The cache check before
 * showing decides just the wording of the log line; the show request is the same either way.
 */
#include "game/shell/IADS/ChartboostAds.hpp"

#include "engine/Engine.hpp"
#include "game/shell/RE.hpp"
#include "game/shell/platform/Platform.hpp"

namespace game {

bool ChartboostAds::init(const ChartboostIds& amazon) { return start(amazon); }

bool ChartboostAds::init(const ChartboostIds& ios, const ChartboostIds& android) {
  return start(ads_.re.isIOS ? ios : android);
}

// The callback keeps a bare this, so the wrapper must stay in place for as long as the network can
// deliver events.
bool ChartboostAds::start(const ChartboostIds& ids) {
  platform::ChartboostNetwork& network = ads_.networks.chartboost;
  network.start(ids.appId, ids.appSignature, ids.appBundle,
                [this](const platform::PlatformEvent& event) { onEvent(event); });
  network.connect(ids.appId, ids.appSignature);
  network.setAutoCacheAds(true);
  return true;
}

void ChartboostAds::onEvent(const platform::PlatformEvent& event) {
  ads_.engine.log().line("Chartboost: event " + platform::typeAndPhase(event));
}

// Nothing comes back when the switch or the flag refuses the request; true means the network was
// asked, not that an ad appeared.
std::optional<bool> ChartboostAds::show() {
  if (!ads_.switchOn || !active_) return std::nullopt;
  platform::ChartboostNetwork& network = ads_.networks.chartboost;
  ads_.engine.log().line(network.hasCached("interstitial") ? "Chartboost: Loading Interstitial From Cache"
                                                           : "Chartboost: Loading Interstitial From Server");
  network.show("interstitial");
  return true;
}

bool ChartboostAds::moregames() {
  platform::ChartboostNetwork& network = ads_.networks.chartboost;
  ads_.engine.log().line(network.hasCached("moreApps") ? "Chartboost: Loading MoreApps From Cache"
                                                       : "Chartboost: Loading MoreApps From Server");
  network.show("moreApps");
  return true;
}

void ChartboostAds::cacheAds() {
  platform::ChartboostNetwork& network = ads_.networks.chartboost;
  engine::Log& log = ads_.engine.log();
  if (network.hasCached("interstitial")) {
    log.line("Interstitial have cached !");
  } else {
    log.line("Interstitial is caching !");
    network.cache("interstitial");
  }
  if (network.hasCached("moreApps")) {
    log.line("MoreApps have cached !");
  } else {
    log.line("MoreApps is caching !");
    network.cache("moreApps");
  }
}

// A value that is not a boolean leaves the flag alone, so such a call just reads it.
bool ChartboostAds::activate(const engine::Value& flag) {
  if (flag.isBool()) active_ = flag.asBool();
  return active_;
}

void ChartboostAds::autoShow(const engine::Value& n) {
  // The count is taken before show checks the switch and the flag, so calls made while ads are off
  // still pass through the counter.
  if (ads_.countTo(n)) show();
}

}  // namespace game
