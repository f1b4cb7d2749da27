#pragma once
// A local stand-in for the TapForTap ad network: an app wall, an interstitial and an ad view.
// It logs every call (never the API key) and answers its listener on a later frame.
#include <string>

#include "game/shell/platform/PlatformEvent.hpp"

namespace game::platform {

class TapForTapNetwork {
 public:
  explicit TapForTapNetwork(engine::Engine& engine);

  void initialize(const std::string& apiKey);
  bool started() const { return started_; }
  /// Every event: name = the ad kind ("AppWall", "Interstitial", "AdView"), phase = what happened.
  void setListener(PlatformListener listener) { listener_ = std::move(listener); }
  void prepareAppWall();
  void prepareInterstitial();
  void showAppWall();
  void showInterstitial();
  /// Shows the ad view at an edge or the centre: vertical "top", "center" or "bottom",
  /// horizontal "left", "center" or "right".
  void showAdView(const std::string& vertical, const std::string& horizontal);
  void hideAdView();
  bool adViewShowing() const { return adViewShowing_; }

 private:
  bool ready(const std::string& what);
  void tell(const std::string& kind, const std::string& phase);

  engine::Log& log_;
  Later later_;
  PlatformListener listener_;
  bool started_ = false;
  bool adViewShowing_ = false;
};

}  // namespace game::platform
