#pragma once
// `amazonCall`, the app's native side on Amazon builds, as a local stand-in: the Amazon ads
// (start-up and banner) and GameCircle, whose scores and screen the local game service serves.
// Every call is logged as "amazonCall.NAME(ARGUMENTS)", never with the ads key.
#include <string>

namespace engine {
class Log;
}

namespace game::platform {

class LocalGameService;

class AmazonCall {
 public:
  AmazonCall(engine::Log& log, LocalGameService& gameCircle) : log_(log), gameCircle_(gameCircle) {}

  void initAds(const std::string& apiKey);
  void displayAds(bool on);
  bool bannerShowing() const { return bannerShowing_; }
  void submitScore(const std::string& identifier, double value);
  /// Opens GameCircle's leaderboards; true when the player is signed in (GameCircle signs in
  /// by itself unless the game service refuses sign-ins).
  bool showGameCircle(const std::string& kind);

 private:
  engine::Log& log_;
  LocalGameService& gameCircle_;
  bool bannerShowing_ = false;
};

}  // namespace game::platform
