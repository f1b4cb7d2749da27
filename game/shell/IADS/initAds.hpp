#pragma once
// `IADS/initAds`, the ad start-up on a device: making it makes the ad facade `iAds` (test mode
// off), starts Chartboost and the banner of the build, and offers init(flag), the facade's switch.
//
// What starts, per build: iOS, Google Play, Nook, Samsung and other Android stores start
// Chartboost with their platform's ids; Amazon starts it with the Amazon ids and package name
// and hands the Amazon ads key to the native side; China starts no Chartboost. The banner starts
// when the interstitial count is 0 or more (the partner back end with that count; on Amazon it
// is only marked initialised), or with its unit id in the AdMob variant.
#include "engine/storage/Value.hpp"

namespace game {

class Registry;
class AdFacade;

class InitAds {
 public:
  /// Needs the runtime flags, the platform stand-ins and `cps`; fills `iAds`.
  explicit InitAds(Registry& r);

  /// A boolean is passed on to the facade's activate; anything else is ignored.
  void init(const engine::Value& flag);

 private:
  AdFacade& ads_;
};

}  // namespace game
