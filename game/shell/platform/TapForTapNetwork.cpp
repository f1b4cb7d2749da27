/*
 * Acts out the ad calls by logging them and reporting each to one shared listener. ready() turns
 * calls away until initialize() has had a key, and tell() sends the event for those let through.
 */
#include "game/shell/platform/TapForTapNetwork.hpp"

#include "engine/Engine.hpp"

namespace game::platform {

namespace {
constexpr const char* kTag = "[TapForTap network] ";
}

TapForTapNetwork::TapForTapNetwork(engine::Engine& engine) : log_(engine.log()), later_(engine) {}

void TapForTapNetwork::initialize(const std::string& apiKey) {
  if (apiKey.empty()) {
    log_.line(std::string(kTag) + "start refused: no API key");
    return;
  }
  started_ = true;
  log_.line(std::string(kTag) + "started");
}

// A call turned away is only logged: no event follows, so the listener can't tell it from silence.
bool TapForTapNetwork::ready(const std::string& what) {
  if (started_) {
    log_.line(std::string(kTag) + what);
    return true;
  }
  log_.line(std::string(kTag) + "not started: " + what + " ignored");
  return false;
}

void TapForTapNetwork::prepareAppWall() {
  if (ready("prepare AppWall")) tell("AppWall", "prepared");
}

void TapForTapNetwork::prepareInterstitial() {
  if (ready("prepare Interstitial")) tell("Interstitial", "prepared");
}

void TapForTapNetwork::showAppWall() {
  if (ready("show AppWall")) tell("AppWall", "shown");
}

void TapForTapNetwork::showInterstitial() {
  if (ready("show Interstitial")) tell("Interstitial", "shown");
}

void TapForTapNetwork::showAdView(const std::string& vertical, const std::string& horizontal) {
  if (!ready("show AdView at " + vertical + " " + horizontal)) return;
  // The flag changes at once and the event comes later, so adViewShowing() can be true before the
  // listener hears "shown".
  adViewShowing_ = true;
  tell("AdView", "shown");
}

void TapForTapNetwork::hideAdView() {
  if (!ready("hide AdView")) return;
  adViewShowing_ = false;
  tell("AdView", "hidden");
}

void TapForTapNetwork::tell(const std::string& kind, const std::string& phase) {
  PlatformEvent event;
  event.name = kind;
  event.type = kind;
  event.phase = phase;
  // listener_ is read when the answer runs, so a listener set or replaced after the call gets the
  // event. Capturing `this` relies on later_ cancelling its pending calls when the network is
  // destroyed.
  later_.call([this, event] {
    if (listener_) listener_(event);
  });
}

}  // namespace game::platform
