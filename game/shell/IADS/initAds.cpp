/*
 * Makes the ad facade in the registry and starts the networks that suit the build.
 */
#include "game/shell/IADS/initAds.hpp"

#include "engine/Engine.hpp"
#include "game/shell/IADS/iAds.hpp"
#include "game/shell/Registry.hpp"
#include "game/shell/ServiceParams.hpp"
#include "game/shell/platform/Platform.hpp"

namespace game {

namespace {

AdFacade& startFacade(Registry& r) {
  AdFacade& ads = r.iAds.make<AdFacade>(r);
  // Stores an explicit false instead of leaving the test flag unset.
  ads.isTest(false);
  const ServiceParams params(r.engine.services().settings());
  if (r.RE.isAmazon) {
    ads.Chartboost().init(params.chartboostAmazon());
    r.engine.log().line("===amazon init Ads===");
    r.platform->amazonCall.initAds(params.amazonApiKey());
  } else if (!r.RE.isChina) {
    ads.Chartboost().init(params.chartboostIOS(), params.chartboostGoogle());
  }
  // The AdMob variant takes precedence over the interstitial count. Otherwise a count of 0 still
  // starts the banner, while -1 leaves it uninitialised.
  if (r.RE.isAdmobAd) {
    ads.BannerAds().init(AdmobBanner{params.admobUnitId(r.RE.isIOS)});
  } else if (params.interstitialCount() >= 0) {
    r.engine.log().line("=====iAds.BannerAds.init=====");
    ads.BannerAds().init(params.interstitialCount());
  }
  return ads;
}

}  // namespace

// The registry holds the facade; this object keeps a reference, so the facade must outlive it.
InitAds::InitAds(Registry& r) : ads_(startFacade(r)) {}

void InitAds::init(const engine::Value& flag) {
  if (flag.isBool()) ads_.activate(flag);
}

}  // namespace game
