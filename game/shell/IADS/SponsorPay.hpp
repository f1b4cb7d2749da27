#pragma once
// `iAds.SponsorPay`: a wrapper of the SponsorPay offer-wall network. init starts the network once;
// then at that start and at every resume of the app it asks for newly earned coins after 1, 2,
// 4, 8, 16, 32 and 64 seconds (a suspend cancels the asks still pending). The coins listener
// hears every new transaction with a positive amount.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/ListenerList.hpp"
#include "engine/timing/TimerManager.hpp"
#include "game/shell/IADS/AdContext.hpp"

namespace game {

struct SponsorPayStart {
  std::string appId;
  std::string userId;
  std::string securityToken;
  std::string currencyName;
};

class SponsorPayAds {
 public:
  /// One kind of offer with its own flag.
  class Offer {
   public:
    bool activate(const engine::Value& flag);
    bool active() const { return active_; }

   protected:
    explicit Offer(SponsorPayAds& owner) : owner_(owner) {}
    bool ready() const { return owner_.inited_ && owner_.active_ && active_; }
    SponsorPayAds& owner_;
    bool active_ = true;
  };
  class OfferWallOffer : public Offer {
   public:
    explicit OfferWallOffer(SponsorPayAds& owner) : Offer(owner) {}
    void show();
  };
  class BrandEngageOffer : public Offer {
   public:
    explicit BrandEngageOffer(SponsorPayAds& owner) : Offer(owner) {}
    /// Asks for video offers and starts one when there is one.
    void show();
  };

  explicit SponsorPayAds(AdContext& ads);
  ~SponsorPayAds();
  SponsorPayAds(const SponsorPayAds&) = delete;
  SponsorPayAds& operator=(const SponsorPayAds&) = delete;

  void init(const SponsorPayStart& start);
  bool isInited() const { return inited_; }
  void SetVCSListener(std::function<void(double coins)> listener) { coinsListener_ = std::move(listener); }
  void requestNewCoins();
  /// The wrapper's own flag (booleans only); returns it.
  bool activate(const engine::Value& flag);

  OfferWallOffer OfferWall;
  BrandEngageOffer BrandEngage;

 private:
  void scheduleAsks();
  void cancelAsks();

  AdContext& ads_;
  bool inited_ = false;
  bool active_ = true;
  std::function<void(double)> coinsListener_;
  std::vector<engine::TimerHandle> asks_;
  engine::ListenerId systemListener_ = 0;
};

}  // namespace game
