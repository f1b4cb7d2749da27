#pragma once
// The outside services the menus call: ad placements, the banner and the game service's
// screens. Each goes through the facade in the registry, and does nothing while the build has
// none (the start-up makes them; tests may leave them out).
#include <string_view>

#include "engine/storage/Value.hpp"

namespace game {

class Registry;

/// Requests an interstitial placement ("click_more_games", "click_missions"...).
void requestPlacement(Registry& r, std::string_view placement);
void showBanner(Registry& r);
void hideBanner(Registry& r);
/// Opens a game-service screen ("leaderboards"), or starts the sign-in when signed out.
void showGameService(Registry& r, std::string_view screen);
/// Submits a score to a leaderboard, given by its identifier table.
void submitHighScore(Registry& r, const engine::Value& leaderboard, double value);
/// Unlocks an achievement, given by its identifier table.
void unlockAchievement(Registry& r, const engine::Value& achievement);
/// Counts one result screen that credited a run towards the rating prompt.
void countResultScreen(Registry& r);
/// Asks the interstitial network itself for an interstitial (the Amazon builds' menu button).
void showNetworkInterstitial(Registry& r);

}  // namespace game
