/*
 * Turns a placement name into one route by plain comparison, keeping no state. adRouteFor settles
 * the build kind, answers the more-games and video placements whatever the switch says, and hands
 * the rest to gatedRoute only while the switch is on. An unknown name gives None.
 */
#include "game/shell/IADS/AdRouting.hpp"

#include "game/shell/RE.hpp"

namespace game {

AdBuild adBuildOf(const RE& re) {
  // The order decides when both flags are set: China wins over Amazon.
  if (re.isChina) return AdBuild::China;
  if (re.isAmazon) return AdBuild::Amazon;
  return AdBuild::Default;
}

namespace {

// The placements that show something only while the switch is on.
AdRoute gatedRoute(AdBuild build, const RE& re, std::string_view placement) {
  const AdRoute chartboost = AdRoute::ChartboostInterstitial;
  // Only the Default build reads this, for game_over and game_result, so isAdmobAd changes no
  // route on the other two.
  const AdRoute partnerOrChartboost = re.isAdmobAd ? chartboost : AdRoute::PartnerSmartWall;
  if (placement == "game_launch" || placement == "game_exit") {
    return build == AdBuild::China ? AdRoute::None : chartboost;
  }
  if (placement == "pause_screen" || placement == "daily_reward" || placement == "press_shop") {
    return build == AdBuild::China ? AdRoute::PartnerSmartWall : chartboost;
  }
  // This differs from game_result only on China, which shows nothing here and the partner's ad
  // there.
  if (placement == "game_over") {
    if (build == AdBuild::China) return AdRoute::None;
    return build == AdBuild::Amazon ? chartboost : partnerOrChartboost;
  }
  if (placement == "game_result") {
    if (build == AdBuild::China) return AdRoute::PartnerSmartWall;
    return build == AdBuild::Amazon ? chartboost : partnerOrChartboost;
  }
  return AdRoute::None;
}

}  // namespace

AdRoute adRouteFor(const RE& re, std::string_view placement, bool switchOn) {
  const AdBuild build = adBuildOf(re);
  if (placement == "click_more_games") {
    return build == AdBuild::China ? AdRoute::PartnerMoreApps : AdRoute::ChartboostMoreApps;
  }
  if (placement == "video_reward") {
    // iOS's partner back end has no video.
    if (build == AdBuild::Amazon || (build == AdBuild::Default && re.isIOS)) return AdRoute::None;
    return AdRoute::PartnerVideo;
  }
  return switchOn ? gatedRoute(build, re, placement) : AdRoute::None;
}

const char* adRouteName(AdRoute route) {
  switch (route) {
    case AdRoute::None: return "nothing";
    case AdRoute::ChartboostInterstitial: return "Chartboost interstitial";
    case AdRoute::ChartboostMoreApps: return "Chartboost more-apps page";
    case AdRoute::PartnerSmartWall: return "partner full-screen ad";
    case AdRoute::PartnerMoreApps: return "partner more-apps page";
    case AdRoute::PartnerVideo: return "partner video";
  }
  return "nothing";
}

}  // namespace game
