#pragma once
// `G_plugin/PartnerPlugins`, reachable as `cps`: the partner back end `AirPush` of the ad facade
// (a banner, a full-screen ad, a more-apps page and a video: Appodeal on iOS, the app's native
// side elsewhere), and the Tapjoy and Playhaven wrappers. The back end is fixed when the module
// is made.
#include <memory>
#include <string>

#include "engine/storage/Value.hpp"
#include "game/shell/platform/PlatformEvent.hpp"

namespace game {

class Registry;
namespace platform {
class Platform;
}

/// The partner back end. No operation returns anything, and no answer is used.
class PartnerBackEnd {
 public:
  virtual ~PartnerBackEnd() = default;
  virtual void init(int interstitialCount) = 0;
  virtual void showBanner() = 0;
  virtual void hideBanner() = 0;
  virtual void showSmartWall() = 0;
  /// False for the Appodeal variant, which has no more-apps page and no video: the facade
  /// never asks it for them.
  virtual bool offersMoreAppsAndVideo() const = 0;
  virtual void showMoreApps() = 0;
  virtual void showVideo() = 0;
  void cacheAds() {}
  void showBanner360() {}
  void hideBanner360() {}
};

/// Tapjoy's offer wall and video: the native side on Android builds, a log line elsewhere.
class TapjoyOffers {
 public:
  TapjoyOffers(Registry& r) : r_(r) {}
  void showAD(const engine::Value& x);
  void showVideo(const engine::Value& x);

 private:
  Registry& r_;
};

struct PlayhavenKeys {
  std::string token;
  std::string secret;
};

struct PlayhavenOptions {
  PlayhavenKeys ios;
  PlayhavenKeys android;
  platform::PlatformListener listener;
};

/// Playhaven's content requests: the plug-in on iOS, the native side elsewhere.
class PlayhavenOffers {
 public:
  PlayhavenOffers(Registry& r) : r_(r) {}
  void init(PlayhavenOptions options);
  void contentRequest(const std::string& placement);

 private:
  Registry& r_;
  PlayhavenKeys ios_;
  platform::PlatformListener listener_;
};

class Cps {
 public:
  /// Needs the runtime flags and the platform stand-ins.
  explicit Cps(Registry& r);
  ~Cps();

  PartnerBackEnd& AirPush() { return *airPush_; }
  TapjoyOffers Tapjoy;
  PlayhavenOffers Playhaven;

 private:
  std::unique_ptr<PartnerBackEnd> airPush_;
};

}  // namespace game
