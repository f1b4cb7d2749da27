#pragma once
// The words of the desktop stand-ins' own panels and notices (the more-apps notice, the game
// service's lists), by their keys in the game's language files, so that they speak the player's
// language. They are read when a panel opens, so a change of language shows at the next one.
#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace game::platform {

/// Every key the panels use; each language file holds them all.
inline constexpr std::array<const char*, 12> kPanelTextKeys = {
    "notice_more_games",    "notice_more_games_text", "notice_close",      "service_leaderboards",
    "service_achievements", "service_friends",        "service_no_scores", "service_no_achievements",
    "service_no_friends",   "service_none",           "service_more",      "service_done"};

class PanelTexts {
 public:
  /// The current language's text of a key, or nothing when the language has none.
  using Lookup = std::function<const std::string*(std::string_view key)>;

  /// The start-up hands over the game's language table once it has one.
  void setLookup(Lookup lookup) { lookup_ = std::move(lookup); }
  /// The key's text in the player's language ("" when the language lacks it, as for every text of
  /// the game); the English words before the game has a language (a stand-in used on its own).
  std::string operator()(std::string_view key) const;

 private:
  Lookup lookup_;
};

}  // namespace game::platform
