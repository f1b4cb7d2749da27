/*
 * Gives typed access to the service settings by mapping each accessor to a dotted field path.
 * requiredFields lists the paths that faults checks, and most accessors then read their field
 * directly, relying on that check having passed. Fields the check does not guarantee, such as the
 * Flurry section or a single leaderboard name, are looked up with find and have an empty result
 * for absence. An instance holds only a reference to the settings, so it is cheap to build for one
 * call but must not outlive them.
 */
#include "game/shell/ServiceParams.hpp"

#include <algorithm>
#include <cctype>

#include "engine/device/Settings.hpp"
#include "game/shell/platform/MessagingSettings.hpp"

namespace game {

const std::vector<engine::Settings::Field>& ServiceParams::requiredFields() {
  using Kind = engine::Settings::Kind;
  // Built once on the first call and kept for the life of the program, so the returned reference
  // stays valid. A field read without a fallback needs its entry here; Flurry is left out because
  // flurry handles its absence.
  static const std::vector<engine::Settings::Field> fields = {
      {"Appodeal.API_KEY_IOS", Kind::Key},
      {"Appodeal.API_KEY_ANDROID", Kind::Key},
      {"Appodeal.INTERSTITIAL_COUNT", Kind::Number},
      {"Chartboost.AppId_IOS", Kind::Key},
      {"Chartboost.AppSignature_IOS", Kind::Key},
      {"Chartboost.AppId_GOOGLE", Kind::Key},
      {"Chartboost.AppSignature_GOOGLE", Kind::Key},
      {"Chartboost.AppId_AMAZON", Kind::Key},
      {"Chartboost.AppSignature_AMAZON", Kind::Key},
      {"Chartboost.AppBundle_AMAZON", Kind::Key},
      {"Amazon.API_KEY", Kind::Key},
      {"Admob.IOS", Kind::Boolean},
      {"Admob.AppId_IOS", Kind::Key},
      {"Admob.AppId_ANDROID", Kind::Key},
      {"PubNub.publishKey", Kind::Key},
      {"PubNub.subscribeKey", Kind::Key},
      {"PubNub.origin", Kind::Text},
      {"Integrity.Game", Kind::Key},
      {"Integrity.Mission", Kind::Key},
      {"Integrity.Fingure", Kind::Key},
      {"Integrity.GPGS", Kind::Key},
      {"NetTime.sources", Kind::TextList},
      {"VersionControl.lookup", Kind::Text},
      {"VersionControl.defaultPage", Kind::Text},
      {"TapForTap.API_KEY", Kind::Key},
      {"Facebook.AppId", Kind::Key},
      {"Store.appleId", Kind::Key},
      {"Store.host", Kind::Text},
      {"Store.reviewPage", Kind::Text},
      {"Store.pages.apple", Kind::Text},
      {"Store.pages.google", Kind::Text},
      {"Store.pages.amazon", Kind::Text},
      {"GameService.leaderboards", Kind::Table},
      {"GameService.achievements", Kind::Table},
  };
  return fields;
}

std::vector<std::string> ServiceParams::faults(const engine::Settings& settings) {
  // The form of the messaging fields is examined only once every required field has passed, so a
  // missing key is reported as missing first, and form faults show up on a later check.
  std::vector<std::string> faults = settings.check(requiredFields());
  // The race channel's keys and origin end up in addresses, so their form is checked too.
  if (faults.empty()) faults = platform::messagingSettingsFaults(settings);
  return faults;
}

std::string ServiceParams::appodealKeyIOS() const { return settings_.text("Appodeal.API_KEY_IOS"); }

int ServiceParams::interstitialCount() const {
  // The cast drops the fraction towards zero: 3.9 becomes 3, and -0.5 becomes 0, which no longer
  // counts as negative.
  return static_cast<int>(settings_.number("Appodeal.INTERSTITIAL_COUNT"));
}

ChartboostIds ServiceParams::chartboostIOS() const {
  return {settings_.text("Chartboost.AppId_IOS"), settings_.text("Chartboost.AppSignature_IOS"), std::nullopt};
}

ChartboostIds ServiceParams::chartboostGoogle() const {
  return {settings_.text("Chartboost.AppId_GOOGLE"), settings_.text("Chartboost.AppSignature_GOOGLE"), std::nullopt};
}

ChartboostIds ServiceParams::chartboostAmazon() const {
  return {settings_.text("Chartboost.AppId_AMAZON"), settings_.text("Chartboost.AppSignature_AMAZON"),
          settings_.text("Chartboost.AppBundle_AMAZON")};
}

std::string ServiceParams::amazonApiKey() const { return settings_.text("Amazon.API_KEY"); }

bool ServiceParams::admobIOS() const {
  // A missing field reads as off, the same as one that is not true.
  const engine::Value* flag = settings_.find("Admob.IOS");
  return flag && *flag == engine::Value(true);
}

std::string ServiceParams::admobUnitId(bool ios) const {
  return settings_.text(ios ? "Admob.AppId_IOS" : "Admob.AppId_ANDROID");
}

std::string ServiceParams::tapForTapKey() const { return settings_.text("TapForTap.API_KEY"); }

std::optional<FlurryKeys> ServiceParams::flurry() const {
  const engine::Value* section = settings_.find("Flurry");
  if (!section || !section->isTable()) return std::nullopt;
  // The keys are passed on as they stand, including one equal to kFlurryKeyNotSet, so telling a
  // set key from an unset one is left to the caller.
  return FlurryKeys{(*section)["AppId_IOS"].asText(), (*section)["AppId_ANDROID"].asText()};
}

std::string ServiceParams::facebookAppId() const { return settings_.text("Facebook.AppId"); }

std::string ServiceParams::appleStoreId() const { return settings_.text("Store.appleId"); }

std::string ServiceParams::storeHost() const { return settings_.text("Store.host"); }

// Puts an app id into the page template from the settings. The digits test comes first because the
// id becomes part of an address; it also turns away an empty id and the text "nil" that Reviews
// uses for a missing one. The lambda takes unsigned char because std::isdigit is undefined for
// negative values.
std::optional<std::string> ServiceParams::reviewPage(const std::string& appId) const {
  const bool digits =
      !appId.empty() && std::all_of(appId.begin(), appId.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
  if (!digits) return std::nullopt;
  std::string page = settings_.text("Store.reviewPage");
  const std::string mark = "{appId}";
  auto at = page.find(mark);
  // A template without the mark yields nothing rather than a page that ignores the id. Otherwise
  // the first mark is replaced: "app{appId}" with "42" becomes "app42".
  if (at == std::string::npos) return std::nullopt;
  return page.replace(at, mark.size(), appId);
}

std::string ServiceParams::storePage(StorePage page) const {
  switch (page) {
    case StorePage::Apple: return settings_.text("Store.pages.apple");
    case StorePage::Google: return settings_.text("Store.pages.google");
    case StorePage::Amazon: return settings_.text("Store.pages.amazon");
  }
  // Reached only by a value outside the three enumerators, since each case returns.
  return {};
}

std::string ServiceParams::pubNubPublishKey() const { return settings_.text("PubNub.publishKey"); }

std::string ServiceParams::pubNubSubscribeKey() const { return settings_.text("PubNub.subscribeKey"); }

std::string ServiceParams::lookupAddress() const { return settings_.text("VersionControl.lookup"); }

std::string ServiceParams::defaultStorePage() const { return settings_.text("VersionControl.defaultPage"); }

engine::Value ServiceParams::leaderboardIds(const std::string& name) const {
  // The start-up check covers the leaderboards table as a whole, not the names inside it, so an
  // unknown name is an ordinary case here and gives nil.
  const engine::Value* ids = settings_.find("GameService.leaderboards." + name);
  return ids ? *ids : engine::Value();
}

engine::Value ServiceParams::achievementIds(const std::string& name) const {
  const engine::Value* ids = settings_.find("GameService.achievements." + name);
  return ids ? *ids : engine::Value();
}

}  // namespace game
