/*
 * Resolves a text key from one of two sources, never both. An installed lookup answers alone, even
 * for a key it lacks, and the built-in English table serves only while no lookup is set. Either
 * way the caller gets its own copy.
 */
#include "game/shell/platform/PanelTexts.hpp"

#include <map>

namespace game::platform {

namespace {
// The English words, as in languages/English.txt.
const std::map<std::string_view, std::string_view> kEnglish = {
    {"notice_more_games", "More Games"},
    {"notice_more_games_text", "On a device, the store's page of the maker's other games opens here."},
    {"notice_close", "Tap to close"},
    {"service_leaderboards", "Leaderboards"},
    {"service_achievements", "Achievements"},
    {"service_friends", "Friends"},
    {"service_no_scores", "No scores yet"},
    {"service_no_achievements", "No achievements yet"},
    {"service_no_friends", "No friend requests"},
    {"service_none", "This build has no game service to show them."},
    {"service_more", "and {n} more"},
    {"service_done", "Done"},
};
}  // namespace

std::string PanelTexts::operator()(std::string_view key) const {
  if (lookup_) {
    const std::string* text = lookup_(key);
    return text ? *text : std::string();
  }
  // The table's views point at string literals, which live as long as the program, so only the
  // result needs a new string.
  auto it = kEnglish.find(key);
  return it == kEnglish.end() ? std::string() : std::string(it->second);
}

}  // namespace game::platform
