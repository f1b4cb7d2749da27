#pragma once
// The outside services a phone gives the game and a desktop lacks, as small local stand-ins:
// the ad networks, the game service, the store's rating popup, local notifications, analytics,
// the social network, the app's native side (`googleCall`, `amazonCall`) and the messaging
// service of the race channel. Made once per
// process, before the start-up's first step, and kept in the registry.
#include <memory>

#include "game/shell/platform/AmazonCall.hpp"
#include "game/shell/platform/AnalyticsPlugin.hpp"
#include "game/shell/platform/AppodealPlugin.hpp"
#include "game/shell/platform/BannerLibrary.hpp"
#include "game/shell/platform/ChartboostNetwork.hpp"
#include "game/shell/platform/GoogleCall.hpp"
#include "game/shell/platform/HostedMessaging.hpp"
#include "game/shell/platform/LocalGameService.hpp"
#include "game/shell/platform/LocalMessaging.hpp"
#include "game/shell/platform/LocalNotifications.hpp"
#include "game/shell/platform/PlayhavenPlugin.hpp"
#include "game/shell/platform/ServicePanel.hpp"
#include "game/shell/platform/SocialNetwork.hpp"
#include "game/shell/platform/SponsorPayNetwork.hpp"
#include "game/shell/platform/StoreRating.hpp"
#include "game/shell/platform/TapForTapNetwork.hpp"

namespace game::platform {

class Platform {
 public:
  /// Needs an engine whose services have started (the game service keeps its file in the
  /// documents folder).
  explicit Platform(engine::Engine& engine);

  /// The words of the stand-ins' panels and notices (first: the panels keep a reference).
  PanelTexts texts;
  ChartboostNetwork chartboost;
  AppodealPlugin appodeal;
  BannerLibrary bannerLibrary;
  TapForTapNetwork tapForTap;
  SponsorPayNetwork sponsorPay;
  PlayhavenPlugin playhaven;
  LocalGameService gameService;
  StoreRating storeRating;
  LocalNotifications notifications;
  AnalyticsPlugin analytics;
  SocialNetwork social;
  GoogleCall googleCall;
  AmazonCall amazonCall;
  /// The embedded stand-in of the race channel's service, used when no origin is set.
  LocalMessaging messaging;
  /// The desktop's own notice, for a call that no stand-in takes (a build without a game service).
  ServicePanel notice;
  /// The hosted service, when the settings give its origin.
  std::unique_ptr<HostedMessaging> hostedMessaging;

  /// A client of the race channel's service: the hosted one when there is one, else the local.
  std::unique_ptr<MessagingClient> createMessagingClient(const std::string& publishKey,
                                                         const std::string& subscribeKey);
};

}  // namespace game::platform
