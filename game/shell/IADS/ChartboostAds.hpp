#pragma once
// The facade's Chartboost wrapper: it starts the network, shows its interstitial (only while the
// switch and its own flag are on) and its more-apps page (always), and logs where each came from.
// The network's events are logged by type and phase only: their fields carry the app's ids.
#include <optional>

#include "game/shell/IADS/AdContext.hpp"
#include "game/shell/IADS/AdsApi.hpp"
#include "game/shell/platform/PlatformEvent.hpp"

namespace game {

class ChartboostAds final : public ChartboostApi {
 public:
  explicit ChartboostAds(AdContext& ads) : ads_(ads) {}

  /// Amazon builds: one set of ids with the package name.
  bool init(const ChartboostIds& amazon);
  /// Other builds: iOS uses the first pair, every other build the second.
  bool init(const ChartboostIds& ios, const ChartboostIds& android);

  std::optional<bool> show() override;
  bool moregames() override;
  /// Caches an interstitial and the more-apps page unless each is cached already.
  void cacheAds();
  /// Sets the wrapper's own flag (booleans only) and returns it.
  bool activate(const engine::Value& flag);
  bool active() const { return active_; }
  /// `Chartboost.auto`: every n-th call shows an interstitial.
  void autoShow(const engine::Value& n);

 private:
  bool start(const ChartboostIds& ids);
  void onEvent(const platform::PlatformEvent& event);

  AdContext& ads_;
  bool active_ = true;
};

}  // namespace game
