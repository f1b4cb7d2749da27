/*
 * Starts the offer-wall network and keeps asking it for earned coins. A successful init registers
 * a system listener and schedules a series of timers, each of which calls requestNewCoins; the
 * answer goes amount by amount to the coins listener. The two offers read the owner's state
 * through ready(), so neither shows anything before init succeeds.
 */
#include "game/shell/IADS/SponsorPay.hpp"

#include "engine/Engine.hpp"
#include "game/shell/platform/Platform.hpp"

namespace game {

namespace {
constexpr const char* kPart = "SponsorPay";
constexpr double kAskSeconds[] = {1, 2, 4, 8, 16, 32, 64};
}  // namespace

// The offers are built before ads_ is set, because they are declared first; their constructors may
// therefore store the owner but not use it.
SponsorPayAds::SponsorPayAds(AdContext& ads) : OfferWall(*this), BrandEngage(*this), ads_(ads) {}

// The timers and the system listener capture this, so both are withdrawn before the object goes;
// id 0 means no listener was added.
SponsorPayAds::~SponsorPayAds() {
  cancelAsks();
  if (systemListener_) ads_.engine.device().removeSystemListener(systemListener_);
}

void SponsorPayAds::init(const SponsorPayStart& start) {
  if (inited_) return;
  platform::SponsorPayNetwork& network = ads_.networks.sponsorPay;
  network.start(start.appId, start.userId, start.securityToken, start.currencyName);
  // A failed start leaves inited_ false, so init can be called again; after a success further
  // calls do nothing.
  if (!network.started()) {
    ads_.line(AdLevel::Error, kPart, "Not started.");
    return;
  }
  inited_ = true;
  ads_.line(AdLevel::Success, kPart, "Initialized.");
  systemListener_ = ads_.engine.device().addSystemListener([this](engine::SystemEvent event) {
    if (event == engine::SystemEvent::Resume) scheduleAsks();
    if (event == engine::SystemEvent::Suspend) cancelAsks();
  });
  scheduleAsks();
}

void SponsorPayAds::scheduleAsks() {
  // Dropping the old series first keeps a resume without a suspend before it from doubling the
  // asks.
  cancelAsks();
  for (double seconds : kAskSeconds) {
    // The delays are in milliseconds and all run from this moment, not one after another: the last
    // ask comes 64 seconds from now, not 127.
    asks_.push_back(ads_.engine.plain().delay(seconds * 1000, [this] { requestNewCoins(); }));
  }
}

void SponsorPayAds::cancelAsks() {
  for (const engine::TimerHandle& ask : asks_) ads_.engine.plain().cancel(ask);
  asks_.clear();
}

void SponsorPayAds::requestNewCoins() {
  if (!inited_ || !active_) return;
  ads_.networks.sponsorPay.requestNewCoins([this](const std::vector<double>& amounts) {
    for (double amount : amounts) {
      // Zero and negative amounts are neither logged nor reported.
      if (amount <= 0) continue;
      ads_.line(AdLevel::Success, kPart, "Earned " + engine::formatNumber(amount) + ".");
      if (coinsListener_) coinsListener_(amount);
    }
  });
}

bool SponsorPayAds::activate(const engine::Value& flag) {
  if (flag.isBool()) active_ = flag.asBool();
  return active_;
}

bool SponsorPayAds::Offer::activate(const engine::Value& flag) {
  if (flag.isBool()) active_ = flag.asBool();
  return active_;
}

void SponsorPayAds::OfferWallOffer::show() {
  if (ready()) owner_.ads_.networks.sponsorPay.showOfferWall();
}

void SponsorPayAds::BrandEngageOffer::show() {
  if (!ready()) return;
  platform::SponsorPayNetwork& network = owner_.ads_.networks.sponsorPay;
  // The callback captures the network, not the offer, and checks no flag again when the answer
  // arrives.
  network.requestBrandEngageOffers([&network](bool available) {
    if (available) network.startBrandEngage();
  });
}

}  // namespace game
