#pragma once
// A local stand-in for the Appodeal plug-in (iOS): a banner and a full-screen ad. It accepts and
// logs every call, never the app key.
#include <string>

namespace engine {
class Log;
}

namespace game::platform {

class AppodealPlugin {
 public:
  explicit AppodealPlugin(engine::Log& log) : log_(log) {}

  void init(const std::string& appKey, int interstitialCount);
  /// Kinds: "banner", "interstitial".
  void show(const std::string& kind);
  void hide(const std::string& kind);
  bool started() const { return started_; }
  bool bannerShowing() const { return bannerShowing_; }

 private:
  engine::Log& log_;
  bool started_ = false;
  bool bannerShowing_ = false;
};

}  // namespace game::platform
