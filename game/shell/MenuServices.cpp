/*
 * Forwards menu calls to the registry's ad facade, game service or review prompt. The entry is
 * tested at each call, so it may be filled in later; a call that finds it empty is dropped, not
 * queued.
 */
#include "game/shell/MenuServices.hpp"

#include "game/shell/GameCenter.hpp"
#include "game/shell/IADS/AdsApi.hpp"
#include "game/shell/Registry.hpp"
#include "game/shell/Reviews.hpp"

namespace game {

void requestPlacement(Registry& r, std::string_view placement) {
  if (r.iAds) r.iAds->InterstitialAds().show(placement);
}

void showBanner(Registry& r) {
  if (r.iAds) r.iAds->BannerAds().show();
}

void hideBanner(Registry& r) {
  if (r.iAds) r.iAds->BannerAds().hide();
}

void showGameService(Registry& r, std::string_view screen) {
  if (r.gameCenter) r.gameCenter->show(screen);
}

void submitHighScore(Registry& r, const engine::Value& leaderboard, double value) {
  if (r.gameCenter) r.gameCenter->request("setHighScore", leaderboard, value);
}

void unlockAchievement(Registry& r, const engine::Value& achievement) {
  if (r.gameCenter) r.gameCenter->request("unlockAchievement", achievement);
}

void countResultScreen(Registry& r) {
  if (r.Reviews) r.Reviews->run();
}

// Bypasses placement routing, but the Chartboost wrapper's own switch and flag checks still apply.
void showNetworkInterstitial(Registry& r) {
  if (r.iAds) r.iAds->Chartboost().show();
}

}  // namespace game
