#pragma once
// `googleCall`, the app's native side on Android builds other than Amazon's, as a local stand-in:
// the partner network's ads, the Chinese channels' accounts, the offer walls and the analytics
// calls. Every call is accepted and logged as "googleCall.NAME(ARGUMENTS)"; keys and tokens are
// never among the logged arguments. Callbacks are answered on a later frame.
#include <functional>
#include <optional>
#include <string>

#include "engine/storage/Value.hpp"
#include "game/shell/platform/PlatformEvent.hpp"
#include "game/shell/platform/ServicePanel.hpp"

namespace game::platform {

class GoogleCall {
 public:
  GoogleCall(engine::Engine& engine, const PanelTexts& texts);

  // Partner ads.
  void adsInit(int interstitialCount);
  /// "banner" with on or off; "smartwall", "moreapps" and "video" without.
  void ads(const std::string& kind, std::optional<bool> on = std::nullopt);
  /// The notice that stands in for the partner's more-apps page.
  ServicePanel& notice() { return notice_; }

  // Chinese channel accounts: each answers its callback once the channel has done it.
  void channelLogin(const engine::Value& a, const engine::Value& b, const engine::Value& c);
  void channelExitApp(std::function<void()> callback);
  void channelLogout(std::function<void()> callback);
  void switchUser(std::function<void()> callback);

  // Offer walls.
  void showTJOfferWall(const engine::Value& x);
  void ShowTJVideo(const engine::Value& x);
  void phInit(PlatformListener listener, const std::string& token, const std::string& secret);
  void phContentRequest(const std::string& placement, bool show);

  // Analytics of the Chinese channel builds. Params are a structure or JSON text.
  void trackData(const std::string& event, const engine::Value& params = {});
  void trackUserInfo(const std::string& json);
  void uploadUserInfo(const std::string& json);
  void buoControl(const engine::Value& value);
  void trackReward(const engine::Value& a, const engine::Value& b);
  void trackMission(const engine::Value& mission, int state, const engine::Value& reason = {});
  void shareCode(const engine::Value& code);

 private:
  void line(const std::string& call, const std::string& arguments = "");
  void answerLater(std::function<void()> callback);

  engine::Log& log_;
  Later later_;
  PlatformListener playhavenListener_;
  ServicePanel notice_;
};

/// A value as a call argument in a log line: texts and tables as JSON, nil as "nil".
std::string argumentText(const engine::Value& value);

}  // namespace game::platform
