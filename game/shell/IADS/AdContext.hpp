#pragma once
// What the parts of the ad facade share: the engine, the runtime flags, the networks, the partner
// back end, the settings, and the facade's switch, test flag and shared count.
#include <optional>
#include <string_view>

#include "game/shell/IADS/AdLog.hpp"
#include "game/shell/ServiceParams.hpp"

namespace engine {
class Engine;
}

namespace game {

struct RE;
class PartnerBackEnd;
namespace platform {
class Platform;
}

struct AdContext {
  AdContext(engine::Engine& engineIn, const RE& reIn, platform::Platform& networksIn, PartnerBackEnd& partnerIn,
            ServiceParams paramsIn)
      : engine(engineIn), re(reIn), networks(networksIn), partner(partnerIn), params(std::move(paramsIn)) {}

  engine::Engine& engine;
  const RE& re;
  platform::Platform& networks;
  PartnerBackEnd& partner;
  ServiceParams params;

  /// The switch of every interstitial and banner: on when the facade is made.
  bool switchOn = true;
  /// The AdMob banner's test mode: true, false or unset.
  std::optional<bool> test;
  /// The count shared by `InterstitialAds.auto` and `Chartboost.auto`.
  int autoCount = 0;

  void line(AdLevel level, std::string_view part, std::string_view text);
  /// One more call of an `auto`: true (and the count back to 0) when it reaches n.
  bool countTo(const engine::Value& n);
};

}  // namespace game
