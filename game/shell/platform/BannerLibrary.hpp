#pragma once
// A local stand-in for the platform's banner-ads library (AdMob and similar providers): one
// banner at the top or the bottom of the screen. It logs every call, never the unit id.
#include <string>

namespace engine {
class Log;
}

namespace game::platform {

class BannerLibrary {
 public:
  BannerLibrary(engine::Log& log, double contentWidth) : log_(log), contentWidth_(contentWidth) {}

  void init(const std::string& provider, const std::string& unitId, bool testMode);
  /// Places the banner with its top edge at y (content units).
  void show(double y);
  void hide();
  bool started() const { return started_; }
  bool showing() const { return showing_; }
  /// The banner's height in content units: a 320 x 50 banner across the content's width.
  double height() const { return 50 * contentWidth_ / 320; }

 private:
  engine::Log& log_;
  double contentWidth_;
  bool started_ = false;
  bool showing_ = false;
};

}  // namespace game::platform
