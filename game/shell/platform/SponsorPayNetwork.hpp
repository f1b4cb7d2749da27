#pragma once
// A local stand-in for the SponsorPay offer-wall network. Coins that the player "earns" on the
// desktop are queued with earn(); the next ask for new coins hands them over as transactions.
// It logs every call, never the security token.
#include <functional>
#include <string>
#include <vector>

#include "game/shell/platform/PlatformEvent.hpp"

namespace game::platform {

class SponsorPayNetwork {
 public:
  /// The amounts of the transactions made since the last ask.
  using CoinsAnswer = std::function<void(const std::vector<double>& amounts)>;

  explicit SponsorPayNetwork(engine::Engine& engine);

  void start(const std::string& appId, const std::string& userId, const std::string& securityToken,
             const std::string& currencyName);
  bool started() const { return started_; }
  /// Answers on a later frame.
  void requestNewCoins(CoinsAnswer answer);
  void showOfferWall();
  /// Answers on a later frame whether a video offer is there.
  void requestBrandEngageOffers(std::function<void(bool available)> answer);
  void startBrandEngage();
  /// A transaction for the next ask (tests, and the desktop's pretend offers).
  void earn(double amount) { earned_.push_back(amount); }
  int asks() const { return asks_; }

 private:
  bool ready(const std::string& what);

  engine::Log& log_;
  Later later_;
  bool started_ = false;
  int asks_ = 0;
  std::vector<double> earned_;
};

}  // namespace game::platform
