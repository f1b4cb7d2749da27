/*
 * Queues earned amounts and hands them over in batches. Every call but start() passes through
 * ready(), which logs it and turns it away until a start has succeeded.
 */
#include "game/shell/platform/SponsorPayNetwork.hpp"

#include "engine/Engine.hpp"

namespace game::platform {

namespace {
constexpr const char* kTag = "[SponsorPay network] ";
}

SponsorPayNetwork::SponsorPayNetwork(engine::Engine& engine) : log_(engine.log()), later_(engine) {}

void SponsorPayNetwork::start(const std::string& appId, const std::string& userId, const std::string& securityToken,
                              const std::string& currencyName) {
  // A refused start leaves started_ alone, so it doesn't undo an earlier good one.
  if (appId.empty() || userId.empty() || securityToken.empty()) {
    log_.line(std::string(kTag) + "start refused: app id, user id or security token missing");
    return;
  }
  started_ = true;
  log_.line(std::string(kTag) + "started, currency " + currencyName);
}

bool SponsorPayNetwork::ready(const std::string& what) {
  if (started_) {
    log_.line(std::string(kTag) + what);
    return true;
  }
  log_.line(std::string(kTag) + "not started: " + what + " ignored");
  return false;
}

void SponsorPayNetwork::requestNewCoins(CoinsAnswer answer) {
  // Before the start the answer is never called, and the earned amounts stay queued.
  if (!ready("ask for new coins")) return;
  ++asks_;
  // The batch is fixed at the ask: after earn(5) and earn(3) the answer gets 5 and 3, and an
  // amount earned before it arrives waits for the next ask. clear() is needed because a moved-from
  // vector's content is unspecified.
  std::vector<double> amounts = std::move(earned_);
  earned_.clear();
  later_.call([answer = std::move(answer), amounts] {
    if (answer) answer(amounts);
  });
}

void SponsorPayNetwork::showOfferWall() { ready("show offer wall"); }

void SponsorPayNetwork::requestBrandEngageOffers(std::function<void(bool)> answer) {
  if (!ready("ask for video offers")) return;
  later_.call([answer = std::move(answer)] {
    if (answer) answer(true);
  });
}

void SponsorPayNetwork::startBrandEngage() { ready("start video offer"); }

}  // namespace game::platform
