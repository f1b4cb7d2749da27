#pragma once
// A local stand-in for the store's own rating popup (Android stores): it says whether it can
// show a popup on this device and logs each popup it would show.
#include <string>

namespace engine {
class Log;
}

namespace game::platform {

class StoreRating {
 public:
  explicit StoreRating(engine::Log& log) : log_(log) {}

  /// Tests can make the popup unavailable.
  void setAvailable(bool available) { available_ = available; }
  bool canShowPopup() const { return available_; }
  /// The popup for the app's ids and the build's store.
  void rateApp(const std::string& iOSAppId, const std::string& nookAppEAN, const std::string& androidStore);
  int popups() const { return popups_; }

 private:
  engine::Log& log_;
  bool available_ = true;
  int popups_ = 0;
};

}  // namespace game::platform
