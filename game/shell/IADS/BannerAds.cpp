/*
 * Drives one banner through the back end picked in the constructor, which stays fixed, so the
 * methods branch on variant_. isShowing_ records the last show or hide that went through, not what
 * the network reports. The shared switch gates show and hide, while activate works on the banner's
 * own flag and can take a banner down whatever the switch says.
 */
#include "game/shell/IADS/BannerAds.hpp"

#include "engine/Engine.hpp"
#include "game/shell/PartnerPlugins.hpp"
#include "game/shell/RE.hpp"
#include "game/shell/platform/Platform.hpp"

namespace game {

namespace {
constexpr const char* kPart = "ads";
}

// isAdmobAd is tested first, so it wins when isAmazon is set too.
BannerAds::BannerAds(AdContext& ads)
    : ads_(ads),
      variant_(ads.re.isAdmobAd  ? Variant::AdMob
               : ads.re.isAmazon ? Variant::Amazon
                                 : Variant::Partner) {}

void BannerAds::init(int interstitialCount) {
  switch (variant_) {
    case Variant::Partner:
      ads_.partner.init(interstitialCount);
      isInit_ = true;
      break;
    case Variant::Amazon: isInit_ = true; break;
    case Variant::AdMob: ads_.line(AdLevel::Error, kPart, "The AdMob banner needs its unit id."); break;
  }
}

void BannerAds::init(const AdmobBanner& ids) {
  if (variant_ != Variant::AdMob) {
    ads_.line(AdLevel::Error, kPart, "Only the AdMob banner takes a unit id.");
    return;
  }
  // The test flag is read here only, so it has to be set before this call; unset counts as false.
  ads_.networks.bannerLibrary.init("admob", ids.admob, ads_.test.value_or(false));
  isInit_ = true;
}

void BannerAds::show() {
  if (!ads_.switchOn || !active_) return;
  switch (variant_) {
    case Variant::Partner: ads_.partner.showBanner(); break;
    case Variant::Amazon: ads_.networks.amazonCall.displayAds(true); break;
    case Variant::AdMob: {
      platform::BannerLibrary& library = ads_.networks.bannerLibrary;
      // For the bottom, a content height of 480 and a banner height of 50 give 430.
      library.show(position_ == Position::Top ? 0 : ads_.engine.contentHeight() - library.height());
      break;
    }
  }
  isShowing_ = true;
}

void BannerAds::show(Position position) {
  position_ = position;
  show();
}

void BannerAds::hide() {
  // With the switch off no network is called and isShowing_ keeps its value.
  if (!ads_.switchOn) return;
  switch (variant_) {
    case Variant::Partner: ads_.partner.hideBanner(); break;
    case Variant::Amazon: ads_.networks.amazonCall.displayAds(false); break;
    case Variant::AdMob:
      // Only the banner library is spared a hide without a show; the other two are told each time.
      if (isShowing_) ads_.networks.bannerLibrary.hide();
      break;
  }
  isShowing_ = false;
}

bool BannerAds::activate(const engine::Value& flag) {
  // Anything but a boolean makes this a plain query of the flag.
  if (!flag.isBool()) return active_;
  active_ = flag.asBool();
  ads_.line(AdLevel::Warning, kPart, active_ ? "Is active." : "Is not active.");
  if (!active_ && isShowing_) takeDown();
  return active_;
}

// For the partner variant isShowing_ stays true, since its banner is still up.
void BannerAds::takeDown() {
  if (variant_ == Variant::AdMob) {
    ads_.networks.bannerLibrary.hide();
  } else if (variant_ == Variant::Amazon) {
    ads_.networks.amazonCall.displayAds(false);
  } else {
    return;  // the partner's banner stays; only its own hide takes it down
  }
  isShowing_ = false;
}

double BannerAds::getSize() const { return variant_ == Variant::AdMob ? ads_.networks.bannerLibrary.height() : 0; }

}  // namespace game
