#include "game/menus/MenuServices.hpp"

#include "game/shell/Registry.hpp"

namespace game {

// The ad and game-service facades are not part of the build yet: until they are, every request
// is dropped here, exactly as the ads switched off would drop it.
void requestPlacement(Registry&, std::string_view) {}
void showBanner(Registry&) {}
void hideBanner(Registry&) {}
void showGameService(Registry&, std::string_view) {}
void submitHighScore(Registry&, const engine::Value&, double) {}
void unlockAchievement(Registry&, const engine::Value&) {}
void countResultScreen(Registry&) {}
void showNetworkInterstitial(Registry&) {}

}  // namespace game
