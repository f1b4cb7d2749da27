#pragma once
// `FacebookLogin`, the social share: posts the game's store page to the player's feed at most once
// a day (the daily share gate). The share is thanked, counted and recorded only when the post
// went through. Login answers are logged by type and phase only.
#include <functional>

#include "game/shell/SystemDataTimer.hpp"
#include "game/shell/platform/PlatformEvent.hpp"

namespace game {

class Registry;

class FacebookLogin {
 public:
  explicit FacebookLogin(Registry& r) : r_(r), gate_(r) {}

  /// Logs in and, on the login, shares (or says the day's share is used up).
  void sharefacebook(std::function<void()> onShared = {});
  /// Logs in unless already logged in; onDone runs on the login's answer.
  void loginfacebook(std::function<void()> onDone = {});
  bool isloginfacebook() const { return isloginfacebook_; }

 private:
  void logIn(std::function<void(const platform::PlatformEvent&)> then);
  void share(std::function<void()> onShared);
  std::string storePage() const;

  Registry& r_;
  SystemDataTimer gate_;
  bool isloginfacebook_ = false;
};

}  // namespace game
