/*
 * Turns a placement name into one route and hands it to the Chartboost wrapper or the partner
 * plug-in.
 */
#include "game/shell/IADS/InterstitialAds.hpp"

#include "game/shell/IADS/AdRouting.hpp"
#include "game/shell/PartnerPlugins.hpp"

namespace game {

void InterstitialAds::show(std::string_view placement) {
  switch (adRouteFor(ads_.re, placement, ads_.switchOn)) {
    case AdRoute::None: break;
    // The wrapper checks the switch again and also its own flag, so a routed request can still
    // show nothing.
    case AdRoute::ChartboostInterstitial: chartboost_.show(); break;
    case AdRoute::ChartboostMoreApps: chartboost_.moregames(); break;
    case AdRoute::PartnerSmartWall: ads_.partner.showSmartWall(); break;
    case AdRoute::PartnerMoreApps: ads_.partner.showMoreApps(); break;
    case AdRoute::PartnerVideo: ads_.partner.showVideo(); break;
  }
}

void InterstitialAds::autoShow(const engine::Value& n) {
  // No placement routing here.
  if (ads_.countTo(n)) ads_.partner.showSmartWall();
}

}  // namespace game
