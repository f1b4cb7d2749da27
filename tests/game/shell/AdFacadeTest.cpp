// The ad facade: routing of every placement by build and switch, the switch, the banner
// variants, the Chartboost wrapper, the ad start-up per build and the simulator's stub.
#include <gtest/gtest.h>

#include "game/shell/IADS/iAds.hpp"
#include "game/shell/IADS/initAds.hpp"
#include "game/shell/PartnerPlugins.hpp"
#include "tests/game/shell/FacadeHarness.hpp"

namespace {

using testsupport::FacadeHarness;

// The device-side ad start-up of the start-up: cps, initAds, then the switch.
game::AdFacade& startAds(FacadeHarness& h, bool switchOn) {
  // The wrappers are made before init, which starts the networks and sets the switch. The mark at
  // the end hides the start-up lines from since(), so a test sees only what it causes itself;
  // logged() and loggedContaining() still find them.
  h.r->cps.make(*h.r);
  h.r->initAds.make(*h.r);
  h.r->initAds->init(switchOn);
  h.frames();  // the networks' start-up events
  h.mark();
  return static_cast<game::AdFacade&>(*h.r->iAds);
}

// The one network line a placement leads to ("" when it leads nowhere).
std::string networkLineOf(FacadeHarness& h, const std::string& placement) {
  // The mark limits since() to the lines of this one show, so earlier placements on the same
  // harness do not count.
  h.mark();
  h.r->iAds->InterstitialAds().show(placement);
  std::string found;
  int networkLines = 0;
  for (const std::string& line : h.since()) {
    // rfind with position 0 matches only at the start of the line, so a network's name further
    // along in another message is not taken for a request.
    if (line.rfind("[Chartboost network] show", 0) == 0 || line.rfind("googleCall.ads(", 0) == 0 ||
        line.rfind("[Appodeal plugin] show", 0) == 0) {
      found = line;
      ++networkLines;
    }
  }
  EXPECT_LE(networkLines, 1) << placement << " asks one network at most";
  // A placement that leads nowhere must be silent altogether: a warning or any other line would
  // fail here even though it is not a network line.
  if (found.empty()) {
    EXPECT_TRUE(h.since().empty()) << placement << " logs nothing when it shows nothing";
  }
  return found;
}

// Checks six builds with the switch on and off against fourteen placements, 168 cases in all. Each
// expected value is the full text of the network line, or an empty string for no request.
TEST(AdFacade, EveryPlacementOnEveryBuildWithTheSwitchOnAndOff) {
  const std::string cbInterstitial = "[Chartboost network] show interstitial";
  const std::string cbMoreApps = "[Chartboost network] show moreApps";
  const std::string wall = "googleCall.ads(\"smartwall\")";
  const std::string appodealWall = "[Appodeal plugin] show interstitial";
  const std::string moreApps = "googleCall.ads(\"moreapps\")";
  const std::string video = "googleCall.ads(\"video\")";
  struct Row {
    std::string placement;
    std::string china, amazon, android, ios;  // android: Google Play, Nook, Samsung
    bool gated;
  };
  // A gated placement falls silent with the switch off; click_more_games and video_reward do not.
  // The last two rows repeat known names in another case and lead nowhere, which pins down that
  // names are matched exactly.
  const Row rows[] = {
      {"game_launch", "", cbInterstitial, cbInterstitial, cbInterstitial, true},
      {"pause_screen", wall, cbInterstitial, cbInterstitial, cbInterstitial, true},
      {"daily_reward", wall, cbInterstitial, cbInterstitial, cbInterstitial, true},
      {"press_shop", wall, cbInterstitial, cbInterstitial, cbInterstitial, true},
      {"game_exit", "", cbInterstitial, cbInterstitial, cbInterstitial, true},
      {"game_over", "", cbInterstitial, wall, appodealWall, true},
      {"game_result", wall, cbInterstitial, wall, appodealWall, true},
      {"click_more_games", moreApps, cbMoreApps, cbMoreApps, cbMoreApps, false},
      {"video_reward", video, "", video, "", false},
      {"after_death", "", "", "", "", true},
      {"click_menu", "", "", "", "", true},
      {"unlock_acheivement", "", "", "", "", true},
      {"Game_Result", "", "", "", "", true},
      {"CLICK_MORE_GAMES", "", "", "", "", true},
  };
  for (const char* build : {"chinaXiaomi", "amazon", "google", "nook", "samsung", "apple"}) {
    for (bool switchOn : {true, false}) {
      // A new harness for each build and switch state keeps network state from one combination out
      // of the next. The rows within a combination share it.
      FacadeHarness h(build);
      ASSERT_TRUE(h.started) << h.startError;
      startAds(h, switchOn);
      for (const Row& row : rows) {
        const std::string b = build;
        // google, nook and samsung match none of the named builds and fall through to the android
        // column.
        std::string expected = b == "chinaXiaomi" ? row.china
                               : b == "amazon"    ? row.amazon
                               : b == "apple"     ? row.ios
                                                  : row.android;
        // On google, game_over expects the smartwall with the switch on and nothing with it off,
        // while video_reward expects its video in both states.
        if (!switchOn && row.gated) expected = "";
        EXPECT_EQ(networkLineOf(h, row.placement), expected) << build << (switchOn ? " on " : " off ") << row.placement;
      }
    }
  }
}

TEST(AdFacade, WithTheAdmobBannerDefaultBuildsUseChartboostForTheResultPlacements) {
  FacadeHarness h("apple");
  // The flag is set before the start-up, which picks the banner variant from it. Without it, the
  // table above sends both placements on apple to Appodeal.
  h.r->RE.isAdmobAd = true;
  startAds(h, true);
  EXPECT_EQ(networkLineOf(h, "game_over"), "[Chartboost network] show interstitial");
  EXPECT_EQ(networkLineOf(h, "game_result"), "[Chartboost network] show interstitial");
}

TEST(AdFacade, SwitchTakesBooleansOnlyAndLogsEachChange) {
  FacadeHarness h("google");
  game::AdFacade& ads = startAds(h, true);
  EXPECT_TRUE(ads.active());
  // activate answers with the state after the call, so these three show that a number, an empty
  // value and even the text "false" leave the switch on.
  EXPECT_TRUE(ads.activate(1));
  EXPECT_TRUE(ads.activate(engine::Value()));
  EXPECT_TRUE(ads.activate("false"));
  EXPECT_TRUE(h.since().empty()) << "a value that is not a boolean changes nothing and logs nothing";
  EXPECT_FALSE(ads.activate(false));
  EXPECT_EQ(h.since(), std::vector<std::string>{"[AD][WARNING][AD] Is not active."});
  h.mark();
  // initAds hands its argument to the same switch, so a number or a text is ignored there too. The
  // switch is off at this point, and the silence shows that no change was logged.
  h.r->initAds->init(7);
  h.r->initAds->init("yes");
  EXPECT_FALSE(ads.active());
  EXPECT_TRUE(h.since().empty());
  h.r->initAds->init(true);
  EXPECT_EQ(h.since(), std::vector<std::string>{"[AD][WARNING][AD] Is active."});

  ads.isTest(true);
  EXPECT_EQ(ads.testFlag(), true);
  // Unlike the switch, the test flag does not keep its old value when given something that is not
  // a boolean: the 1 replaces true with no value at all.
  ads.isTest(1);
  EXPECT_EQ(ads.testFlag(), std::nullopt);
}

TEST(AdFacade, BannerVariantsAndTheSwitch) {
  struct Case {
    const char* build;
    game::BannerAds::Variant variant;
    const char* shown;
    const char* hidden;
  };
  const Case cases[] = {
      {"google", game::BannerAds::Variant::Partner, "googleCall.ads(\"banner\", true)",
       "googleCall.ads(\"banner\", false)"},
      {"chinaXiaomi", game::BannerAds::Variant::Partner, "googleCall.ads(\"banner\", true)",
       "googleCall.ads(\"banner\", false)"},
      {"amazon", game::BannerAds::Variant::Amazon, "amazonCall.displayAds(true)", "amazonCall.displayAds(false)"},
      {"apple", game::BannerAds::Variant::Partner, "[Appodeal plugin] show banner", "[Appodeal plugin] hide banner"},
  };
  for (const Case& c : cases) {
    FacadeHarness h(c.build);
    // The start-up runs with the switch off, and the banner is still set up. The switch holds back
    // showing only, not the start.
    game::AdFacade& ads = startAds(h, false);
    game::BannerAds& banner = ads.BannerAds();
    EXPECT_EQ(banner.variant(), c.variant) << c.build;
    EXPECT_TRUE(banner.isInited()) << c.build;
    banner.show();
    banner.hide();
    banner.show360();
    banner.hide360();
    EXPECT_TRUE(h.since().empty()) << c.build << ": with the switch off the banner does nothing";
    ads.activate(true);
    // Drops the "Is active" line of the activation just above, so the list compared at the end
    // begins with the banner's own show.
    h.mark();
    banner.show();
    EXPECT_TRUE(banner.isShowing());
    // Turning the switch off leaves a banner that is up where it is.
    ads.activate(false);
    EXPECT_TRUE(banner.isShowing()) << c.build;
    ads.activate(true);
    banner.hide();
    // The four lines must come in this order with nothing between them. No hide line stands
    // between the two switch lines, and the last hide still reaches the network because the banner
    // was kept up.
    EXPECT_EQ(h.since(), (std::vector<std::string>{c.shown, "[AD][WARNING][AD] Is not active.",
                                                   "[AD][WARNING][AD] Is active.", c.hidden}))
        << c.build;
  }
}

TEST(AdFacade, BannerFlagTakesAnAmazonOrAdmobBannerDown) {
  FacadeHarness amazon("amazon");
  game::BannerAds& banner = startAds(amazon, true).BannerAds();
  banner.show();
  // The banner's own flag behaves differently from the facade's switch: turning it off takes a
  // visible banner down at once, and its log line carries the tag "ads" instead of "AD".
  EXPECT_FALSE(banner.activate(false));
  EXPECT_FALSE(banner.isShowing());
  // The wrapper's state and the platform's are checked separately, so a wrapper that only forgot
  // its banner without hiding it would fail.
  EXPECT_FALSE(amazon.platform().amazonCall.bannerShowing());
  EXPECT_TRUE(amazon.logged("[AD][WARNING][ads] Is not active."));
  banner.show();
  EXPECT_FALSE(banner.isShowing()) << "the banner's own flag stops shows";

  FacadeHarness admob("apple");
  // This must come before startAds, as the variant is chosen while the ads start. With it, apple
  // gets the AdMob banner in place of the Appodeal one, and the usual banner start-up line does
  // not appear.
  admob.r->RE.isAdmobAd = true;
  game::AdFacade& ads = startAds(admob, true);
  EXPECT_EQ(ads.BannerAds().variant(), game::BannerAds::Variant::AdMob);
  EXPECT_TRUE(admob.loggedContaining("[banner library] started with admob"));
  EXPECT_FALSE(admob.loggedContaining("=====iAds.BannerAds.init====="));
  ads.BannerAds().show(game::BannerAds::Position::Top);
  EXPECT_TRUE(admob.platform().bannerLibrary.showing());
  EXPECT_GT(ads.BannerAds().getSize(), 0);
  ads.BannerAds().activate(false);
  EXPECT_FALSE(admob.platform().bannerLibrary.showing());
}

TEST(AdFacade, ChartboostSaysWhereItsAdsComeFromAndLogsEventsWithoutIds) {
  FacadeHarness h("google");
  game::AdFacade& ads = startAds(h, true);
  game::ChartboostAds& chartboost = ads.Chartboost();
  // Nothing is cached yet, so this show loads from the server. The frames that follow deliver the
  // shown event and let the next ad be cached, which the second show then uses.
  EXPECT_EQ(chartboost.show(), true);
  h.frames();
  EXPECT_EQ(chartboost.show(), true);
  EXPECT_TRUE(chartboost.moregames());
  const auto lines = h.since();
  EXPECT_EQ(lines[0], "Chartboost: Loading Interstitial From Server");
  // Whole lines are compared, so an event line with an id added to it would not match.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Chartboost: event type=interstitial phase=shown"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Chartboost: Loading Interstitial From Cache"), lines.end())
      << "automatic caching keeps the next one ready";
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Chartboost: Loading MoreApps From Server"), lines.end());

  h.mark();
  chartboost.cacheAds();
  EXPECT_EQ(h.since(), (std::vector<std::string>{"Interstitial have cached !", "MoreApps have cached !"}));

  // With its own flag or the switch off, show asks for nothing and answers nothing; the more-apps
  // page opens whatever the switch.
  EXPECT_FALSE(chartboost.activate(false));
  EXPECT_EQ(chartboost.show(), std::nullopt);
  // The text "on" is not a boolean, so the flag stays off and activate answers false.
  EXPECT_FALSE(chartboost.activate("on"));
  chartboost.activate(true);
  // The wrapper's own flag is on again here, so the empty answer that follows comes from the
  // facade's switch alone.
  ads.activate(false);
  EXPECT_EQ(chartboost.show(), std::nullopt);
  EXPECT_TRUE(chartboost.moregames());
  h.frames();

  // Neither the ids nor the signature ever reach the log.
  const game::ServiceParams params(h.engine->services().settings());
  // allLines covers the log from the beginning, so the start-up lines are searched as well as
  // those of this test.
  for (const std::string& secret : {params.chartboostGoogle().appId, params.chartboostGoogle().appSignature}) {
    EXPECT_EQ(h.allLines().find(secret), std::string::npos);
  }
}

TEST(AdFacade, AutoCountsAreSharedAndFireEveryNthCall) {
  FacadeHarness h("google");
  game::AdFacade& ads = startAds(h, false);
  // Both wrappers add to one count. These two calls make 1 and 2, the text "3" adds nothing, and
  // the next call makes 3 and fires. With separate counts the interstitials would stand at 2 and
  // stay silent.
  ads.InterstitialAds().autoShow(3);
  ads.Chartboost().autoShow(3);
  ads.InterstitialAds().autoShow("3");  // not a number: not counted
  EXPECT_TRUE(h.since().empty());
  ads.InterstitialAds().autoShow(3);
  EXPECT_EQ(h.since(), std::vector<std::string>{"googleCall.ads(\"smartwall\")"}) << "whatever the switch";
  h.mark();
  // Chartboost's show asks for nothing while the switch is off, so it has to be on before its turn
  // comes.
  ads.activate(true);
  // Of two calls in a row with an interval of 2, one falls on a multiple of 2 wherever the shared
  // count stands, so the test does not depend on which one fires.
  ads.Chartboost().autoShow(2);
  ads.Chartboost().autoShow(2);
  EXPECT_TRUE(h.loggedContaining("Chartboost: Loading Interstitial From"));
}

TEST(AdFacade, StartUpPerBuild) {
  struct Case {
    const char* build;
    std::vector<std::string> lines;  // in this order, among the start-up's lines
    std::vector<std::string> absent;
  };
  const Case cases[] = {
      {"chinaXiaomi", {"=====iAds.BannerAds.init=====", "googleCall.adsInit(1)"}, {"[Chartboost network] started"}},
      {"amazon",
       {"[Chartboost network] started for a package", "===amazon init Ads===", "amazonCall.initAds(key)",
        "=====iAds.BannerAds.init====="},
       {"googleCall.adsInit(1)"}},
      {"google", {"[Chartboost network] started", "=====iAds.BannerAds.init=====", "googleCall.adsInit(1)"}, {}},
      {"apple",
       {"[Chartboost network] started",
        "=====iAds.BannerAds.init=====", "[Appodeal plugin] started, interstitial count 1"},
       {"googleCall.adsInit(1)"}},
  };
  for (const Case& c : cases) {
    FacadeHarness h(c.build);
    startAds(h, false);
    size_t at = 0;
    for (const std::string& line : c.lines) {
      // Each search begins at the previous match, so the expected lines may have others between
      // them but must not change places.
      auto it = std::find(h.lines.begin() + static_cast<long>(at), h.lines.end(), line);
      ASSERT_NE(it, h.lines.end()) << c.build << ": " << line << "\n" << h.allLines();
      at = static_cast<size_t>(it - h.lines.begin());
    }
    // Looks through the whole log, start-up included, for a line equal to the one that must be
    // absent.
    for (const std::string& line : c.absent) EXPECT_FALSE(h.logged(line)) << c.build << ": " << line;
    EXPECT_TRUE(h.logged("[AD][WARNING][AD] Is not active.")) << c.build;
    // Keys never reach the log.
    const game::ServiceParams params(h.engine->services().settings());
    // The keys are read from the same settings the harness runs with, so the search uses the
    // values that the start-up really handled.
    for (const std::string& secret :
         {params.amazonApiKey(), params.appodealKeyIOS(), params.chartboostAmazon().appSignature}) {
      EXPECT_EQ(h.allLines().find(secret), std::string::npos) << c.build;
    }
  }
}

TEST(AdFacade, ANegativeInterstitialCountLeavesTheBannerUnstarted) {
  // Declared before the harness, so the folder is destroyed after it and the settings file
  // outlives its user.
  testsupport::TempFolder folder;
  const std::string settings =
      testsupport::settingsWith(folder, [](engine::Value& root) { root.at("Appodeal").set("INTERSTITIAL_COUNT", -1); });
  FacadeHarness h("google", "", settings);
  ASSERT_TRUE(h.started) << h.startError;
  // The switch is on, so the count of -1 in the settings is the only reason left for the banner
  // not to start.
  game::AdFacade& ads = startAds(h, true);
  EXPECT_FALSE(ads.BannerAds().isInited());
  EXPECT_FALSE(h.logged("=====iAds.BannerAds.init====="));
  EXPECT_FALSE(h.loggedContaining("googleCall.adsInit"));
  // Chartboost starts all the same: the negative count holds back the banner and the partner ads,
  // not the whole start-up.
  EXPECT_TRUE(h.logged("[Chartboost network] started"));
}

TEST(AdFacade, SimulatorStubOffersWhatTheScreensCall) {
  game::SimulatorAds ads;
  // The calls go through the interface, as a screen would make them. The show and hide calls have
  // no result to check; they only have to return normally.
  game::IAds& iAds = ads;
  iAds.InterstitialAds().show("game_result");
  iAds.InterstitialAds().hide();
  iAds.BannerAds().show();
  iAds.BannerAds().hide();
  iAds.BannerAds().show360();
  iAds.BannerAds().hide360();
  EXPECT_EQ(iAds.Chartboost().show(), std::nullopt);  // the Amazon results' menu button calls it
  EXPECT_FALSE(iAds.Chartboost().moregames());
  // Even when asked to turn on, the stub answers that it is off.
  EXPECT_FALSE(iAds.activate(true));
}

TEST(AdFacade, BannersQueueRotatesTheUsableBanners) {
  FacadeHarness h("google");
  game::AdFacade& ads = startAds(h, true);
  // Before BannersQueue has been given its banners, starting the slideshow logs one error and does
  // nothing else.
  ads.slideshow(true);
  EXPECT_EQ(h.since(), std::vector<std::string>{"[AD][ERROR][BannersQueue] BannersQueue is not initialized yet!"});

  // TapForTap has to be started before the queue is built, because the queue takes in only banners
  // whose wrapper is started. The second half of the test shows the other case.
  ads.TapForTap().init();
  h.frames();
  // The 2 is the time each banner stays, in seconds: the wait of 2000 ms below brings exactly one
  // change.
  ads.BannersQueue(2, {game::BannerTag::BannerAds, game::BannerTag::TapForTap});
  ASSERT_EQ(ads.bannersQueue().banners().size(), 2u);
  // Collects the lines of the two banner networks and then sets a new mark, so each call returns
  // only what happened since the one before.
  auto bannerLines = [&] {
    std::vector<std::string> found;
    for (const std::string& line : h.since()) {
      if (line.rfind("googleCall.ads(\"banner\"", 0) == 0 || line.rfind("[TapForTap network] ", 0) == 0) {
        found.push_back(line);
      }
    }
    h.mark();
    return found;
  };
  h.mark();
  ads.slideshow(true);  // the first start shows the first banner at once
  EXPECT_EQ(bannerLines(),
            (std::vector<std::string>{"googleCall.ads(\"banner\", true)", "[TapForTap network] hide AdView"}));
  // One period on, the first banner is hidden before the second is shown.
  h.wait(2000);
  EXPECT_EQ(bannerLines(), (std::vector<std::string>{"googleCall.ads(\"banner\", false)",
                                                     "[TapForTap network] show AdView at bottom center"}));
  // Stopping hides both banners, including the one that was not up.
  ads.slideshow(false);
  EXPECT_EQ(bannerLines(),
            (std::vector<std::string>{"googleCall.ads(\"banner\", false)", "[TapForTap network] hide AdView"}));
  // Five seconds is more than two periods, so a timer still running would have left lines here.
  h.wait(5000);
  EXPECT_TRUE(bannerLines().empty()) << "paused";

  // A banner whose wrapper is not started is left out of the rotation.
  FacadeHarness fresh("google");
  game::AdFacade& other = startAds(fresh, true);
  // Only BannerAds was set up by the start-up on this harness; TapForTap was never started and
  // drops out although it is named first.
  other.BannersQueue(std::nullopt, {game::BannerTag::TapForTap, game::BannerTag::BannerAds});
  EXPECT_EQ(other.bannersQueue().banners(), std::vector<game::BannerTag>{game::BannerTag::BannerAds});
}

TEST(AdFacade, TapForTapShowsByItsFlagsAndTheSwitch) {
  FacadeHarness h("google");
  game::AdFacade& ads = startAds(h, false);
  game::TapForTapAds& tft = ads.TapForTap();
  tft.AppWall.show();
  EXPECT_TRUE(h.since().empty()) << "nothing before init";
  std::vector<std::string> heard;
  // The listener is set before init so that it also hears the "prepared" event that the start
  // brings.
  tft.SetTFTListener(
      {{game::TapForTapAds::Kind::AppWall, [&](const game::platform::PlatformEvent& e) { heard.push_back(e.phase); }}});
  tft.init();
  EXPECT_TRUE(tft.isInited());
  h.mark();
  tft.AppWall.show();       // needs no switch
  tft.Interstitial.show();  // the switch is off
  // Dropped because the switch is still off. The same call after the activation goes through, so
  // only one "top right" line is expected.
  tft.AdView.show(game::TapForTapAds::Align::V::TOP, game::TapForTapAds::Align::H::RIGHT);
  ads.activate(true);
  tft.AdView.show(game::TapForTapAds::Align::V::TOP, game::TapForTapAds::Align::H::RIGHT);
  tft.AdView.show(9, 0);  // unknown codes: bottom centre
  tft.AppWall.activate(false);
  tft.AppWall.show();
  // Turns the whole wrapper off. The facade's switch is on by now, so the interstitial that
  // follows is held back by this flag alone.
  tft.activate(false);
  tft.Interstitial.show();
  h.frames();
  std::vector<std::string> network;
  for (const std::string& line : h.since()) {
    if (line.rfind("[TapForTap network] ", 0) == 0) network.push_back(line);
  }
  // Seven shows are asked for and three reach the network: the first app wall, the second AdView
  // and the one with unknown codes.
  EXPECT_EQ(network, (std::vector<std::string>{"[TapForTap network] show AppWall",
                                               "[TapForTap network] show AdView at top right",
                                               "[TapForTap network] show AdView at bottom center"}));
  // One "shown" only, as the second app wall was asked for after its own flag went off.
  EXPECT_EQ(heard, (std::vector<std::string>{"prepared", "shown"})) << "the app wall's handler hears its events";
  EXPECT_TRUE(h.logged("[AD][INFO][TapForTap] AdView event type=AdView phase=shown"));
  EXPECT_FALSE(h.loggedContaining(h.engine->services().settings().text("TapForTap.API_KEY")));
}

TEST(AdFacade, SponsorPayAsksForCoinsAfterStartAndEveryResume) {
  FacadeHarness h("google");
  game::AdFacade& ads = startAds(h, false);
  game::SponsorPayAds& offers = ads.SponsorPay();
  game::platform::SponsorPayNetwork& network = h.platform().sponsorPay;
  std::vector<double> coins;
  offers.SetVCSListener([&](double amount) { coins.push_back(amount); });
  offers.init({"app-7", "player-1", "s3cr3t-token-value", "coins"});
  // A second start would add a second row of asks, and the count after the first second would be 2
  // instead of 1.
  offers.init({"app-7", "player-1", "s3cr3t-token-value", "coins"});  // started once only
  h.wait(1000);
  EXPECT_EQ(network.asks(), 1);
  network.earn(25);
  network.earn(0);  // no coins: not passed on
  // Brings the time since the start to two seconds, where the second ask is due.
  h.wait(1000);
  h.frames();
  EXPECT_EQ(network.asks(), 2);
  EXPECT_EQ(coins, std::vector<double>{25});
  // The times count from the start and are not gaps between asks. From 2 s to 64 s the asks at 4,
  // 8, 16, 32 and 64 s fall due, five more than the two before.
  h.wait(62000);
  EXPECT_EQ(network.asks(), 7) << "after 1, 2, 4, 8, 16, 32 and 64 seconds";

  // A suspend cancels the asks still pending; a resume starts them over.
  h.engine->systemEvent(engine::SystemEvent::Resume);
  // Cancels the asks of the first resume before any is due. Had they survived, the next three
  // seconds would bring four asks instead of two.
  h.engine->systemEvent(engine::SystemEvent::Suspend);
  h.engine->systemEvent(engine::SystemEvent::Resume);
  // Three seconds cover the asks at 1 and 2 s but not the one at 4 s, so the total goes from 7 to
  // 9.
  h.wait(3000);
  EXPECT_EQ(network.asks(), 9);
  h.engine->systemEvent(engine::SystemEvent::Suspend);
  // 300 frames of a sixtieth of a second make five seconds, enough to reach the ask at 4 s if the
  // suspend had left it pending.
  for (int i = 0; i < 300; ++i) h.engine->runFrame(1000.0 / 60);  // frames forced while suspended
  EXPECT_EQ(network.asks(), 9);
  EXPECT_FALSE(h.loggedContaining("s3cr3t-token-value"));
}

TEST(AdFacade, TapjoyAndPlayhavenGoThroughTheBuildsSide) {
  FacadeHarness android("google");
  android.r->cps.make(*android.r);
  game::Cps& cps = *android.r->cps;
  cps.Tapjoy.showAD(1);
  cps.Tapjoy.showVideo(2);
  // Both platforms' pairs are passed in and the build picks its own. The log names the token and
  // the secret without printing their values.
  cps.Playhaven.init({{"ios-token", "ios-secret"}, {"droid-token", "droid-secret"}, {}});
  cps.Playhaven.contentRequest("more_games");
  EXPECT_EQ(android.since(),
            (std::vector<std::string>{"Tapjoy.showAD", "googleCall.showTJOfferWall(1)", "Tapjoy.showVideo",
                                      "googleCall.ShowTJVideo(2)", "googleCall.phInit(listener, token and secret)",
                                      "googleCall.phContentRequest(\"more_games\", true)"}));

  FacadeHarness ios("apple");
  ios.r->cps.make(*ios.r);
  ios.mark();
  ios.r->cps->Tapjoy.showAD(1);
  ios.r->cps->Playhaven.init({{"ios-token", "ios-secret"}, {"droid-token", "droid-secret"}, {}});
  ios.r->cps->Playhaven.contentRequest("more_games");
  // On iOS the Tapjoy call leaves only its own name in the log, with no googleCall line after it,
  // and Playhaven logs its content request through the plugin. The start of Playhaven adds no line
  // here.
  EXPECT_EQ(ios.since(), (std::vector<std::string>{"Tapjoy.showAD", "[Playhaven plugin] content request more_games"}));
  EXPECT_FALSE(ios.r->cps->AirPush().offersMoreAppsAndVideo());
}

}  // namespace
