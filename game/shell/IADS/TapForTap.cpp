/*
 * Starts the TapForTap network, shows its three kinds of ad and passes its events to handlers by
 * kind. The nested ad objects hold a reference to the wrapper and ask ready() before each request,
 * so init must have succeeded first. Events come back through onEvent, which logs them and then
 * looks for a handler whose kind name equals the event's name.
 */
#include "game/shell/IADS/TapForTap.hpp"

#include "game/shell/platform/Platform.hpp"

namespace game {

namespace {
constexpr const char* kPart = "TapForTap";
}

// onEvent compares these strings with event names, so changing one stops that kind's handler from
// being called.
const char* tapForTapKindName(TapForTapAds::Kind kind) {
  switch (kind) {
    case TapForTapAds::Kind::AppWall: return "AppWall";
    case TapForTapAds::Kind::Interstitial: return "Interstitial";
    case TapForTapAds::Kind::AdView: return "AdView";
  }
  return "";
}

TapForTapAds::TapForTapAds(AdContext& ads) : AppWall(*this), Interstitial(*this), AdView(*this), ads_(ads) {}

void TapForTapAds::init() {
  platform::TapForTapNetwork& network = ads_.networks.tapForTap;
  // The listener is set before the network starts, so events raised during the start are not
  // missed.
  network.setListener([this](const platform::PlatformEvent& event) { onEvent(event); });
  network.initialize(ads_.params.tapForTapKey());
  if (!network.started()) {
    ads_.line(AdLevel::Error, kPart, "Not started.");
    // inited_ stays false here, which makes ready() refuse every kind.
    return;
  }
  network.prepareAppWall();
  network.prepareInterstitial();
  inited_ = true;
  ads_.line(AdLevel::Success, kPart, "Initialized.");
}

void TapForTapAds::SetTFTListener(Handlers handlers) { handlers_ = std::move(handlers); }

bool TapForTapAds::activate(const engine::Value& flag) {
  if (flag.isBool()) active_ = flag.asBool();
  return active_;
}

void TapForTapAds::onEvent(const platform::PlatformEvent& event) {
  ads_.line(AdLevel::Info, kPart, event.name + " event " + platform::typeAndPhase(event));
  for (auto& [kind, handler] : handlers_) {
    // An empty handler is skipped, since calling an empty std::function throws.
    if (handler && event.name == tapForTapKindName(kind)) handler(event);
  }
}

bool TapForTapAds::Ad::activate(const engine::Value& flag) {
  if (flag.isBool()) active_ = flag.asBool();
  return active_;
}

// With the switch off and all flags on, ready(false) is true and ready(true) is false.
bool TapForTapAds::Ad::ready(bool needsSwitch) const {
  return owner_.inited_ && owner_.active_ && active_ && (!needsSwitch || owner_.ads_.switchOn);
}

void TapForTapAds::AppWallAd::show() {
  // The app wall does not depend on the facade's switch.
  if (ready(false)) owner_.ads_.networks.tapForTap.showAppWall();
}

void TapForTapAds::InterstitialAd::show() {
  if (ready(true)) owner_.ads_.networks.tapForTap.showInterstitial();
}

void TapForTapAds::AdViewAd::show(int v, int h) {
  if (!ready(true)) return;
  // Codes 1 and 3 give "top" and "right"; codes 0 and 0 fall through to "bottom" and "center".
  const char* vertical = v == Align::V::TOP ? "top" : v == Align::V::CENTER ? "center" : "bottom";
  const char* horizontal = h == Align::H::LEFT ? "left" : h == Align::H::RIGHT ? "right" : "center";
  owner_.ads_.networks.tapForTap.showAdView(vertical, horizontal);
}

void TapForTapAds::AdViewAd::hide() {
  if (ready(true)) owner_.ads_.networks.tapForTap.hideAdView();
}

}  // namespace game
