#pragma once
// `IADS/iAds`, the ad facade on a device: interstitials by placement routed by build kind, the
// banner, the Chartboost, TapForTap and SponsorPay wrappers and the banner rotation, all behind
// one switch that is on when the facade is made. The ad start-up (initAds.hpp) makes it and turns
// the switch off. Nothing is reported back to the screens: every request returns at once.
#include <optional>
#include <vector>

#include "game/shell/IADS/AdContext.hpp"
#include "game/shell/IADS/AdsApi.hpp"
#include "game/shell/IADS/BannerAds.hpp"
#include "game/shell/IADS/BannersQueue.hpp"
#include "game/shell/IADS/ChartboostAds.hpp"
#include "game/shell/IADS/InterstitialAds.hpp"
#include "game/shell/IADS/SponsorPay.hpp"
#include "game/shell/IADS/TapForTap.hpp"

namespace game {

class Registry;

class AdFacade final : public IAds {
 public:
  /// Needs the runtime flags, the platform stand-ins and the partner plug-ins (`cps`).
  explicit AdFacade(Registry& r);

  game::InterstitialAds& InterstitialAds() override { return interstitials_; }
  game::BannerAds& BannerAds() override { return banner_; }
  ChartboostAds& Chartboost() override { return chartboost_; }
  TapForTapAds& TapForTap() { return tapForTap_; }
  SponsorPayAds& SponsorPay() { return sponsorPay_; }

  /// A boolean sets the switch and logs "[AD][WARNING][AD] Is active." or "... Is not active.";
  /// anything else changes nothing and logs nothing. A banner that is up stays up.
  bool activate(const engine::Value& flag) override;
  bool active() const { return ads_.switchOn; }
  void isTest(const engine::Value& flag) override;
  std::optional<bool> testFlag() const { return ads_.test; }

  /// `iAds.BannersQueue(period, tags...)`.
  void BannersQueue(std::optional<double> periodSeconds, const std::vector<BannerTag>& tags) {
    queue_.start(periodSeconds, tags);
  }
  void slideshow(bool on) { queue_.slideshow(on); }
  const game::BannersQueue& bannersQueue() const { return queue_; }

 private:
  AdContext ads_;
  ChartboostAds chartboost_;
  game::InterstitialAds interstitials_;
  game::BannerAds banner_;
  TapForTapAds tapForTap_;
  SponsorPayAds sponsorPay_;
  game::BannersQueue queue_;
};

}  // namespace game
