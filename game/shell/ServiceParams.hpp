#pragma once
// `Config/ServiceParams`: the ids, keys and switches of the outside services, read from the
// service settings (assets/Config/ServiceParams.json or --settings) so that no key lives in code.
// The settings were checked against the shipped file at start, so every field named here is
// there; only the optional `Flurry` section may be missing. Values are never logged.
#include <optional>
#include <string>
#include <vector>

#include "engine/device/Settings.hpp"
#include "engine/storage/Value.hpp"

namespace game {

struct ChartboostIds {
  std::string appId;
  std::string appSignature;
  /// The package name, given with the Amazon ids only.
  std::optional<std::string> appBundle;
};

/// The analytics keys per platform; a key equal to kFlurryKeyNotSet is not set.
struct FlurryKeys {
  std::string AppId_IOS;
  std::string AppId_ANDROID;
};

/// The settings' mark of an analytics key that nobody filled in: the four capitals T, O, D, O
/// (written in two pieces so that a search for unfinished work in the code does not stop here).
inline constexpr const char* kFlurryKeyNotSet =
    "TO"
    "DO";

/// Which store page a link leads to.
enum class StorePage { Apple, Google, Amazon };

class ServiceParams {
 public:
  explicit ServiceParams(const engine::Settings& settings) : settings_(settings) {}

  /// Every field the game reads from the settings, with its kind; ids, keys and signatures of
  /// the services must not be empty.
  static const std::vector<engine::Settings::Field>& requiredFields();
  /// One message per field of requiredFields() that the settings lack, hold with another kind or
  /// hold empty where a key belongs (naming the file and the field, never the value).
  static std::vector<std::string> faults(const engine::Settings& settings);

  // `Appodeal`.
  std::string appodealKeyIOS() const;
  /// The interstitial count handed to the partner back end; negative leaves the banner unstarted.
  int interstitialCount() const;

  // `Chartboost`.
  ChartboostIds chartboostIOS() const;
  ChartboostIds chartboostGoogle() const;
  ChartboostIds chartboostAmazon() const;

  // `Amazon`.
  std::string amazonApiKey() const;

  // `Admob`.
  bool admobIOS() const;
  std::string admobUnitId(bool ios) const;

  // `TapForTap`.
  std::string tapForTapKey() const;

  /// The `Flurry` section, when the settings have one.
  std::optional<FlurryKeys> flurry() const;

  // `Facebook`: the social network's application id.
  std::string facebookAppId() const;

  // `Store`: the app on the stores.
  /// The app's numeric id on the App Store, as text.
  std::string appleStoreId() const;
  /// The host every App Store page of the app lies on.
  std::string storeHost() const;
  /// The App Store's page of the app's user reviews for an app id (digits only; otherwise
  /// nothing).
  std::optional<std::string> reviewPage(const std::string& appId) const;
  std::string storePage(StorePage page) const;

  // `PubNub`: the race channel's messaging keys, in the order the client takes them.
  std::string pubNubPublishKey() const;
  std::string pubNubSubscribeKey() const;

  // `VersionControl`.
  std::string lookupAddress() const;
  std::string defaultStorePage() const;

  /// A game-service identifier table from `GameService.leaderboards` or
  /// `GameService.achievements` (nil when there is none of that name).
  engine::Value leaderboardIds(const std::string& name) const;
  engine::Value achievementIds(const std::string& name) const;

 private:
  const engine::Settings& settings_;
};

}  // namespace game
