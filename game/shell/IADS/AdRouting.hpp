#pragma once
// Which network serves a placement: the build kind picks the column, the switch gates the
// interstitials. Names are compared exactly, letter case included.
#include <string_view>

namespace game {

struct RE;

/// Build kinds of the ad facade, tested in this order.
enum class AdBuild { China, Amazon, Default };
AdBuild adBuildOf(const RE& re);

enum class AdRoute {
  None,
  ChartboostInterstitial,
  ChartboostMoreApps,
  PartnerSmartWall,
  PartnerMoreApps,
  PartnerVideo,
};

/// The one network call (or none) a placement leads to.
AdRoute adRouteFor(const RE& re, std::string_view placement, bool switchOn);

const char* adRouteName(AdRoute route);

}  // namespace game
