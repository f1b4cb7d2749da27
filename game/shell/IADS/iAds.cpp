/*
 * Builds the shared ad context and the wrappers around it, and changes the switch and test flag
 * they read from it.
 */
#include "game/shell/IADS/iAds.hpp"

#include "engine/Engine.hpp"
#include "game/shell/PartnerPlugins.hpp"
#include "game/shell/Registry.hpp"

namespace game {

// The registry's platform and cps must be set already, as both are dereferenced. Members are built
// in declaration order: the context first, the queue after the banners it refers to.
AdFacade::AdFacade(Registry& r)
    : ads_(r.engine, r.RE, *r.platform, r.cps->AirPush(), ServiceParams(r.engine.services().settings())),
      chartboost_(ads_),
      interstitials_(ads_, chartboost_),
      banner_(ads_),
      tapForTap_(ads_),
      sponsorPay_(ads_),
      queue_(ads_, banner_, tapForTap_) {}

bool AdFacade::activate(const engine::Value& flag) {
  if (!flag.isBool()) return ads_.switchOn;
  ads_.switchOn = flag.asBool();
  ads_.line(AdLevel::Warning, "AD", ads_.switchOn ? "Is active." : "Is not active.");
  return ads_.switchOn;
}

void AdFacade::isTest(const engine::Value& flag) {
  if (flag.isBool())
    ads_.test = flag.asBool();
  else
    ads_.test.reset();
}

}  // namespace game
