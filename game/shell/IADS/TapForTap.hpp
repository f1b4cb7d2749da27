#pragma once
// `iAds.TapForTap`: a wrapper of the TapForTap network with its app wall, interstitial and ad
// view. init() starts the network with its API key from the settings and prepares the app wall
// and the interstitial. The interstitial and the ad view show only while the facade's switch is
// on; every kind has its own flag, and the wrapper one for all.
#include <functional>
#include <map>

#include "game/shell/IADS/AdContext.hpp"
#include "game/shell/platform/PlatformEvent.hpp"

namespace game {

class TapForTapAds {
 public:
  enum class Kind { AppWall, Interstitial, AdView };
  /// The ad view's alignment codes; a missing or other code means bottom (V) or centre (H).
  struct Align {
    struct V {
      static constexpr int TOP = 1, CENTER = 2, BOTTOM = 3;
    };
    struct H {
      static constexpr int LEFT = 1, CENTER = 2, RIGHT = 3;
    };
  };
  using Handlers = std::map<Kind, platform::PlatformListener>;

  /// One kind of ad, with its own flag.
  class Ad {
   public:
    /// Sets the kind's flag (booleans only) and returns it.
    bool activate(const engine::Value& flag);
    bool active() const { return active_; }

   protected:
    Ad(TapForTapAds& owner, Kind kind) : owner_(owner), kind_(kind) {}
    /// The wrapper is started, active, and so is this kind (and the switch, when asked).
    bool ready(bool needsSwitch) const;
    TapForTapAds& owner_;
    Kind kind_;
    bool active_ = true;
  };
  class AppWallAd : public Ad {
   public:
    explicit AppWallAd(TapForTapAds& owner) : Ad(owner, Kind::AppWall) {}
    void show();
  };
  class InterstitialAd : public Ad {
   public:
    explicit InterstitialAd(TapForTapAds& owner) : Ad(owner, Kind::Interstitial) {}
    void show();
  };
  class AdViewAd : public Ad {
   public:
    explicit AdViewAd(TapForTapAds& owner) : Ad(owner, Kind::AdView) {}
    void show(int v = Align::V::BOTTOM, int h = Align::H::CENTER);
    void hide();
  };

  explicit TapForTapAds(AdContext& ads);

  void init();
  bool isInited() const { return inited_; }
  /// Handlers by kind; every event is also logged (by type and phase).
  void SetTFTListener(Handlers handlers);
  /// The wrapper's own flag (booleans only); returns it.
  bool activate(const engine::Value& flag);
  bool active() const { return active_; }

  AppWallAd AppWall;
  InterstitialAd Interstitial;
  AdViewAd AdView;

 private:
  void onEvent(const platform::PlatformEvent& event);

  AdContext& ads_;
  Handlers handlers_;
  bool inited_ = false;
  bool active_ = true;
};

const char* tapForTapKindName(TapForTapAds::Kind kind);

}  // namespace game
