#pragma once
// The outside services the menus call: ad placements, the banner and the game service's
// screens. Each goes through the facade in the registry, and does nothing while the build has
// none (the start-up makes them; tests may leave them out).
#include <string_view>

namespace game {

class Registry;

/// Requests an interstitial placement ("click_more_games", "click_missions"...).
void requestPlacement(Registry& r, std::string_view placement);
void showBanner(Registry& r);
void hideBanner(Registry& r);
/// Opens a game-service screen ("leaderboards"), or starts the sign-in when signed out.
void showGameService(Registry& r, std::string_view screen);

}  // namespace game
