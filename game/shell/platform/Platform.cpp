#include "game/shell/platform/Platform.hpp"

#include "engine/core/Engine.hpp"

namespace game::platform {

Platform::Platform(engine::Engine& engine)
    : chartboost(engine),
      appodeal(engine.log()),
      bannerLibrary(engine.log(), engine.contentWidth()),
      tapForTap(engine),
      sponsorPay(engine),
      playhaven(engine),
      gameService(engine, engine.services().files(), engine.services().folders().documents),
      storeRating(engine.log()),
      notifications(engine),
      analytics(engine.log()),
      social(engine),
      googleCall(engine),
      amazonCall(engine.log(), gameService),
      messaging(engine, engine.services().files(), engine.services().folders().documents),
      notice(engine) {}

}  // namespace game::platform
