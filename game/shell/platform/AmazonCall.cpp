/*
 * Logs each call and hands scores and the leaderboard screen to the shared game service; for ads
 * it keeps nothing but whether the banner is on.
 */
#include "game/shell/platform/AmazonCall.hpp"

#include "engine/core/Log.hpp"
#include "engine/storage/Value.hpp"
#include "game/shell/platform/LocalGameService.hpp"

namespace game::platform {

void AmazonCall::initAds(const std::string& apiKey) {
  // Only the presence of a key is logged, not its text.
  log_.line(std::string("amazonCall.initAds(") + (apiKey.empty() ? "no key" : "key") + ")");
}

void AmazonCall::displayAds(bool on) {
  bannerShowing_ = on;
  log_.line(std::string("amazonCall.displayAds(") + (on ? "true" : "false") + ")");
}

void AmazonCall::submitScore(const std::string& identifier, double value) {
  log_.line("amazonCall.submitScore(\"" + identifier + "\", " + engine::formatNumber(value) + ")");
  gameCircle_.submitScore(identifier, value);
}

bool AmazonCall::showGameCircle(const std::string& kind) {
  // Read once, so that the log line, the opened screen and the result agree.
  const bool signedIn = !gameCircle_.refusesSignIn();
  log_.line("amazonCall.showGameCircle(\"" + kind + "\") -> " + (signedIn ? "true" : "false"));
  if (signedIn) gameCircle_.show("leaderboards");
  return signedIn;
}

}  // namespace game::platform
