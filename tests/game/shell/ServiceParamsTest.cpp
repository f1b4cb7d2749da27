// The service parameters the facades read: every id and key in its form, in the settings file.
#include <gtest/gtest.h>

#include <regex>

#include "engine/device/Settings.hpp"
#include "engine/storage/LocalFileSystem.hpp"
#include "game/menus/CharacterUnlock.hpp"
#include "game/menus/CreditRun.hpp"
#include "game/shell/ServiceParams.hpp"

namespace {

// Loads the settings file from the source tree and checks what ServiceParams makes of it: the form
// of ids, keys and store links, the identifiers behind leaderboards and character achievements,
// and the link to a store's review page. Each test loads its own settings through shipped() and
// puts a ServiceParams on top, so nothing carries over between tests. A failed load is recorded
// with the loader's error, and the test then runs on default settings instead of dereferencing an
// empty result.
engine::Settings shipped() {
  engine::LocalFileSystem files;
  std::string error;
  auto settings = engine::Settings::load(
      files, std::string(VELMIDASH_SOURCE_DIR) + "/assets/" + engine::Settings::kResourcePath, &error);
  EXPECT_TRUE(settings) << error;
  return settings ? *settings : engine::Settings();
}

TEST(ServiceParams, ShippedIdsAndAddressesInTheirForms) {
  const engine::Settings settings = shipped();
  const game::ServiceParams params(settings);
  struct Form {
    std::string value;
    const char* pattern;
  };
  const Form forms[] = {
      {params.tapForTapKey(), "[0-9a-f]{32}"},
      {params.facebookAppId(), "[0-9]{15}"},
      {params.appleStoreId(), "[0-9]+"},
      {params.storeHost(), "[a-z0-9.-]+"},
      {params.storePage(game::StorePage::Apple), "https://apps\\.apple\\.com/.+"},
      {params.storePage(game::StorePage::Google), "https://play\\.google\\.com/.+"},
      {params.storePage(game::StorePage::Amazon), "https://www\\.amazon\\.com/.+"},
      {params.defaultStorePage(), "https://apps\\.apple\\.com/.+"},
      {params.admobUnitId(true), "ca-app-pub-[0-9]{16}/[0-9]{10}"},
  };
  // regex_match must cover the whole string, so a stray space or a sixteenth digit in the Facebook
  // id fails, and so does an empty value.
  for (const Form& form : forms) EXPECT_TRUE(std::regex_match(form.value, std::regex(form.pattern))) << form.value;
  EXPECT_EQ(params.interstitialCount(), 1);
  EXPECT_FALSE(params.admobIOS());
  EXPECT_FALSE(params.flurry()) << "no analytics section";
  EXPECT_EQ(params.chartboostAmazon().appBundle, settings.text("Chartboost.AppBundle_AMAZON"));
  EXPECT_FALSE(params.chartboostGoogle().appBundle);
  EXPECT_EQ(params.leaderboardIds("Leaderboard001").length(), 3u);
  // An unknown name gives nil, so a caller can tell it from a set of three identifiers.
  EXPECT_TRUE(params.achievementIds("999").isNil());
}

// The game names its leaderboards and character achievements; each must have its three
// identifiers (Game Center, Google Play, GameCircle) in the shipped settings.
TEST(ServiceParams, EveryNamedLeaderboardAndAchievementHasItsIdentifiers) {
  const engine::Settings settings = shipped();
  const game::ServiceParams params(settings);
  for (const char* board : {game::kLeaderboardBestScore, game::kLeaderboardTotalScore}) {
    const engine::Value ids = params.leaderboardIds(board);
    EXPECT_EQ(ids.length(), 3u) << board;
    EXPECT_EQ(ids.get(1).asText(), std::string("Velmidash.") + board);
  }
  // Two boards sharing one set of identifiers would send both scores to the same place.
  EXPECT_NE(params.leaderboardIds(game::kLeaderboardBestScore), params.leaderboardIds(game::kLeaderboardTotalScore));
  // Starts at 2, since character 1 is already paid for in the shipped records.
  for (int k = 2; k <= 10; ++k) {
    const std::string name = game::characterAchievementName(k);
    const engine::Value ids = params.achievementIds(name);
    EXPECT_EQ(ids.length(), 3u) << k;
    EXPECT_EQ(ids.get(3).asText(), "Velmidash_Achievement_" + name);
  }
}

TEST(ServiceParams, ReviewPageTakesOnlyANumericAppId) {
  const engine::Settings settings = shipped();
  const game::ServiceParams params(settings);
  EXPECT_EQ(params.reviewPage("416802735"), "https://apps.apple.com/app/id416802735?action=write-review");
  // The id becomes part of the link's path, so a slash or a question mark in it would lead to
  // another page.
  for (const char* bad : {"", "nil", "41680x", "1/../evil", "1?x=2"}) EXPECT_FALSE(params.reviewPage(bad)) << bad;
}

}  // namespace
