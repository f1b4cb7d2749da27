#pragma once
// A local stand-in for the Chartboost ad network: it accepts every call, logs it (never the ids),
// keeps what is cached, and answers its listener on a later frame. Ads are not drawn; the
// more-apps page, which the player asks for with a button, shows as a small notice.
#include <optional>
#include <set>
#include <string>

#include "game/shell/platform/PlatformEvent.hpp"
#include "game/shell/platform/ServicePanel.hpp"

namespace engine {
class Log;
}

namespace game::platform {

class ChartboostNetwork {
 public:
  ChartboostNetwork(engine::Engine& engine, const PanelTexts& texts);

  /// Starts a session with the app's id and signature (and, on Amazon, its package name).
  /// Every event of the session goes to the listener.
  void start(const std::string& appId, const std::string& appSignature, const std::optional<std::string>& appBundle,
             PlatformListener listener);
  /// Connects the started session.
  void connect(const std::string& appId, const std::string& appSignature);
  /// With automatic caching on, a location shown is cached again right after.
  void setAutoCacheAds(bool on);
  bool started() const { return started_; }

  /// Locations: "interstitial" and "moreApps".
  bool hasCached(const std::string& location) const { return cached_.count(location) > 0; }
  void cache(const std::string& location);
  void show(const std::string& location);
  /// How many times a location was shown (for tests).
  int shows(const std::string& location) const;
  ServicePanel& notice() { return notice_; }

 private:
  void tell(std::string type, std::string phase);

  engine::Log& log_;
  Later later_;
  PlatformListener listener_;
  std::string appId_;
  bool started_ = false;
  bool autoCache_ = false;
  std::set<std::string> cached_;
  std::multiset<std::string> shown_;
  ServicePanel notice_;
};

}  // namespace game::platform
