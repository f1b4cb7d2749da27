#pragma once
// `iAds.InterstitialAds`: full-screen ads by placement name, routed by the build kind and gated
// by the switch (AdRouting.hpp). Each request leads to at most one network call and returns at
// once.
#include "game/shell/IADS/AdContext.hpp"
#include "game/shell/IADS/AdsApi.hpp"
#include "game/shell/IADS/ChartboostAds.hpp"

namespace game {

class InterstitialAds final : public InterstitialAdsApi {
 public:
  InterstitialAds(AdContext& ads, ChartboostAds& chartboost) : ads_(ads), chartboost_(chartboost) {}

  void show(std::string_view placement) override;
  /// Interstitials close themselves; there is nothing to take down.
  void hide() override {}
  /// `InterstitialAds.auto`: every n-th call asks for the partner's full-screen ad, whatever
  /// the switch.
  void autoShow(const engine::Value& n);

 private:
  AdContext& ads_;
  ChartboostAds& chartboost_;
};

}  // namespace game
