#pragma once
// The ad facade as the screens see it (`iAds`): interstitials by placement name, the banner, the
// Chartboost wrapper's show and more-apps page, and the switch. Two classes offer it: the full
// facade (AdFacade, iAds.hpp) on devices, and SimulatorAds on the development simulator, where
// every one of these members does nothing.
#include <optional>
#include <string_view>

#include "engine/storage/Value.hpp"

namespace game {

class InterstitialAdsApi {
 public:
  virtual ~InterstitialAdsApi() = default;
  /// Shows what the placement calls for on this build, if anything; returns at once.
  virtual void show(std::string_view placement) = 0;
  virtual void hide() = 0;
};

class BannerAdsApi {
 public:
  virtual ~BannerAdsApi() = default;
  virtual void show() = 0;
  virtual void hide() = 0;
  virtual void show360() = 0;
  virtual void hide360() = 0;
};

class ChartboostApi {
 public:
  virtual ~ChartboostApi() = default;
  /// True when a show was requested; nothing otherwise.
  virtual std::optional<bool> show() = 0;
  /// Opens the more-apps page, whatever the switch.
  virtual bool moregames() = 0;
};

class IAds {
 public:
  virtual ~IAds() = default;
  virtual InterstitialAdsApi& InterstitialAds() = 0;
  virtual BannerAdsApi& BannerAds() = 0;
  virtual ChartboostApi& Chartboost() = 0;
  /// A boolean sets the switch of interstitials and banners; anything else leaves it. Returns it.
  virtual bool activate(const engine::Value& flag) = 0;
  /// A boolean sets the banner's test mode; anything else unsets it.
  virtual void isTest(const engine::Value& flag) = 0;
};

/// The simulator's facade: it offers every member that any screen calls, and each does nothing.
class SimulatorAds final : public IAds {
 public:
  InterstitialAdsApi& InterstitialAds() override { return interstitials_; }
  BannerAdsApi& BannerAds() override { return banner_; }
  ChartboostApi& Chartboost() override { return chartboost_; }
  bool activate(const engine::Value&) override { return false; }
  void isTest(const engine::Value&) override {}

 private:
  struct NoInterstitials final : InterstitialAdsApi {
    void show(std::string_view) override {}
    void hide() override {}
  };
  struct NoBanner final : BannerAdsApi {
    void show() override {}
    void hide() override {}
    void show360() override {}
    void hide360() override {}
  };
  struct NoChartboost final : ChartboostApi {
    std::optional<bool> show() override { return std::nullopt; }
    bool moregames() override { return false; }
  };
  NoInterstitials interstitials_;
  NoBanner banner_;
  NoChartboost chartboost_;
};

}  // namespace game
