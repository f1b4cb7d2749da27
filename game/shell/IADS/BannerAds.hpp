#pragma once
// `iAds.BannerAds`: the banner, in one of three variants fixed when the facade is made: AdMob's
// (the platform's banner library, only on iOS with the AdMob setting on), Amazon's (the native
// side) or the partner's (AirPush). Showing needs the switch and the banner's own flag; hiding
// needs the switch.
#include <string>

#include "game/shell/IADS/AdContext.hpp"
#include "game/shell/IADS/AdsApi.hpp"

namespace game {

/// The AdMob variant's start-up argument: the banner unit id.
struct AdmobBanner {
  std::string admob;
};

class BannerAds final : public BannerAdsApi {
 public:
  enum class Variant { AdMob, Amazon, Partner };
  /// Where the AdMob banner sits.
  enum class Position { Top, Bottom };

  explicit BannerAds(AdContext& ads);
  Variant variant() const { return variant_; }

  /// Partner variant: starts AirPush with the interstitial count. Amazon: only marks the banner
  /// initialised. AdMob needs its unit id instead.
  void init(int interstitialCount);
  /// AdMob variant: starts the banner library with the unit id and the test flag.
  void init(const AdmobBanner& ids);
  bool isInited() const { return isInit_; }
  bool isShowing() const { return isShowing_; }

  void show() override;
  /// The AdMob banner at a position (remembered for later shows).
  void show(Position position);
  void hide() override;
  void show360() override {}
  void hide360() override {}

  /// The banner's own flag (booleans only); turning it off takes a showing AdMob or Amazon
  /// banner down. Returns it.
  bool activate(const engine::Value& flag);
  bool active() const { return active_; }
  /// The AdMob banner's height in content units (0 for the other variants).
  double getSize() const;
  Position position() const { return position_; }

 private:
  void takeDown();

  AdContext& ads_;
  Variant variant_;
  bool isInit_ = false;
  bool isShowing_ = false;
  bool active_ = true;
  Position position_ = Position::Bottom;
};

}  // namespace game
