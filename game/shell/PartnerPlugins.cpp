/*
 * Sends partner-ad calls either to the Appodeal plug-in or to the app's native side. Cps makes
 * that choice in its constructor from the runtime flags and hands out the result through AirPush,
 * so callers see one interface. The Tapjoy and Playhaven wrappers keep the registry instead and
 * look at the flags on each call. The flags and the platform slot must therefore be filled before
 * a Cps is made.
 */
#include "game/shell/PartnerPlugins.hpp"

#include "engine/Engine.hpp"
#include "game/shell/Registry.hpp"
#include "game/shell/ServiceParams.hpp"
#include "game/shell/platform/Platform.hpp"

namespace game {

namespace {

// iOS: the Appodeal plug-in.
class AppodealBackEnd final : public PartnerBackEnd {
 public:
  // The plug-in is held by reference and must outlive this object; the key waits here until init
  // passes it on.
  AppodealBackEnd(platform::AppodealPlugin& plugin, std::string appKey) : plugin_(plugin), appKey_(std::move(appKey)) {}
  void init(int interstitialCount) override { plugin_.init(appKey_, interstitialCount); }
  void showBanner() override { plugin_.show("banner"); }
  void hideBanner() override { plugin_.hide("banner"); }
  void showSmartWall() override { plugin_.show("interstitial"); }
  bool offersMoreAppsAndVideo() const override { return false; }
  void showMoreApps() override {}
  void showVideo() override {}

 private:
  platform::AppodealPlugin& plugin_;
  std::string appKey_;
};

// Every other build: the app's native side.
class NativeBackEnd final : public PartnerBackEnd {
 public:
  explicit NativeBackEnd(platform::GoogleCall& googleCall) : googleCall_(googleCall) {}
  void init(int interstitialCount) override { googleCall_.adsInit(interstitialCount); }
  void showBanner() override { googleCall_.ads("banner", true); }
  void hideBanner() override { googleCall_.ads("banner", false); }
  void showSmartWall() override { googleCall_.ads("smartwall"); }
  bool offersMoreAppsAndVideo() const override { return true; }
  void showMoreApps() override { googleCall_.ads("moreapps"); }
  void showVideo() override { googleCall_.ads("video"); }

 private:
  platform::GoogleCall& googleCall_;
};

}  // namespace

Cps::Cps(Registry& r) : Tapjoy(r), Playhaven(r) {
  // RE::compute sets isAdmobAd only on iOS, so an iOS build with that switch on takes the native
  // branch too.
  if (r.RE.isIOS && !r.RE.isAdmobAd) {
    airPush_ = std::make_unique<AppodealBackEnd>(r.platform->appodeal,
                                                 ServiceParams(r.engine.services().settings()).appodealKeyIOS());
  } else {
    airPush_ = std::make_unique<NativeBackEnd>(r.platform->googleCall);
  }
}

Cps::~Cps() = default;

void TapjoyOffers::showAD(const engine::Value& x) {
  r_.engine.log().line("Tapjoy.showAD");
  if (r_.RE.isAndroid) r_.platform->googleCall.showTJOfferWall(x);
}

void TapjoyOffers::showVideo(const engine::Value& x) {
  r_.engine.log().line("Tapjoy.showVideo");
  if (r_.RE.isAndroid) r_.platform->googleCall.ShowTJVideo(x);
}

void PlayhavenOffers::init(PlayhavenOptions options) {
  // On iOS nothing is sent yet: the keys and the listener are kept for contentRequest, so init has
  // to run before the first request. Elsewhere they go to the native side at once and the members
  // stay empty.
  if (r_.RE.isIOS) {
    ios_ = std::move(options.ios);
    listener_ = std::move(options.listener);
  } else {
    r_.platform->googleCall.phInit(std::move(options.listener), options.android.token, options.android.secret);
  }
}

void PlayhavenOffers::contentRequest(const std::string& placement) {
  if (r_.RE.isIOS) {
    r_.platform->playhaven.contentRequest(ios_.token, ios_.secret, placement, listener_);
  } else {
    r_.platform->googleCall.phContentRequest(placement, true);
  }
}

}  // namespace game
