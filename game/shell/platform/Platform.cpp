#include "game/shell/platform/Platform.hpp"

#include "engine/Engine.hpp"
#include "game/shell/platform/MessagingSettings.hpp"

namespace game::platform {

// Members are built in the order the header declares them, whatever the order of this list.
// `texts` has to stay ahead of the members that take it, and `gameService` ahead of `amazonCall`.
Platform::Platform(engine::Engine& engine)
    : chartboost(engine, texts),
      appodeal(engine.log()),
      bannerLibrary(engine.log(), engine.contentWidth()),
      tapForTap(engine),
      sponsorPay(engine),
      playhaven(engine),
      gameService(engine, engine.services().files(), engine.services().folders().documents, texts),
      storeRating(engine.log()),
      notifications(engine),
      analytics(engine.log()),
      social(engine),
      googleCall(engine, texts),
      amazonCall(engine.log(), gameService),
      messaging(engine, engine.services().files(), engine.services().folders().documents),
      notice(engine, texts) {
  const engine::Value* origin = engine.services().settings().find(kOriginField);
  // A missing, non-text or empty origin is an ordinary setup, so it leaves without a log line.
  if (!origin || !origin->isText() || origin->asText().empty()) return;
  // The start-up has checked the origin; a harness that skipped the check keeps the local channel.
  if (auto base = messagingBaseUrl(origin->asText())) {
    hostedMessaging = std::make_unique<HostedMessaging>(engine, *base, engine.services().device().deviceId);
  } else {
    engine.log().line("[messaging] the origin setting is not usable: the race channel stays local");
  }
}

std::unique_ptr<MessagingClient> Platform::createMessagingClient(const std::string& publishKey,
                                                                 const std::string& subscribeKey) {
  if (hostedMessaging) return hostedMessaging->createClient(publishKey, subscribeKey);
  return messaging.createClient(publishKey, subscribeKey);
}

}  // namespace game::platform
