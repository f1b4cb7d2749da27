/*
 * Turns the device's report into one set of flags. inputsFrom gathers the report from the profile
 * and the settings; compute then derives the flags in a fixed order. Platform and store come
 * first, read from the store name when there is one and the game is not on the simulator,
 * otherwise guessed from platform and model. The channel code, screen size, ad and game-service
 * flags follow, because several of them read the earlier ones.
 */
#include "game/shell/RE.hpp"

#include <array>
#include <cmath>
#include <string_view>

#include "engine/core/Log.hpp"
#include "engine/device/DeviceProfile.hpp"
#include "engine/device/Settings.hpp"

namespace game {
namespace {

// Case matters in this search, so a fragment must be spelled exactly as the report spells it.
bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }
// substr stops at the end of the text, so a text shorter than the start simply compares unequal.
bool beginsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }
const char* word(bool flag) { return flag ? "true" : "false"; }

struct Channel {
  std::string_view storeFragment;
  std::string_view code;
};

// First matching row wins, so the order matters when a store name holds two fragments.
constexpr std::array<Channel, 8> kChineseChannels{{
    {"chinaXiaomi", "13"},
    {"china360", "11"},
    {"chinaHuawei", "14"},
    {"chinaUcjy", "20"},
    {"chinaBaidu", "10"},
    {"chinaTencent", "12"},
    {"chinaVivo", "18"},
    {"chinaOppo", "19"},
}};
// "chinaUnion" has no row in the table above: such a build loses hasMoreApps while its channel
// code stays "00".
constexpr std::array<std::string_view, 3> kChannelsWithoutMoreApps{"china360", "chinaBaidu", "chinaUnion"};

}  // namespace

RE RE::compute(const REInputs& in, engine::Log* log) {
  RE re;
  re.isSimulator = contains(in.environment, "simulator") || contains(in.model, "simulator");
  const std::string store = in.targetAppStore.value_or("");
  const std::string storeText = in.targetAppStore.value_or("nil");

  if (!re.isSimulator && in.targetAppStore) {
    // A named store decides alone: any name without "apple" counts as Android, whatever the model
    // says.
    re.isAndroid = !contains(store, "apple");
    re.isAmazon = contains(store, "amazon");
    re.isNook = contains(store, "nook");
    re.isGoogle = contains(store, "google");
    re.isSamsung = contains(store, "samsung");
    re.isChina = contains(store, "china");
  } else {
    if (log) {
      log->line("platformName=\t" + in.platform + "\t model=\t" + in.model + "\t targetAppStore=\t" + storeText);
    }
    // A model with none of the three Apple names counts as Android. Platform "Android" with model
    // "KFTT" then gives isAmazon by its "KF" prefix, so isGoogle is false and the channel code
    // stays "00".
    re.isAndroid = contains(in.platform, "Android") ||
                   !(contains(in.model, "iPhone") || contains(in.model, "iPad") || contains(in.model, "iPod touch"));
    re.isAmazon = contains(in.model, "Kindle") || beginsWith(in.model, "KF");
    re.isNook = contains(in.model, "Nook") || beginsWith(in.model, "BN");
    re.isGoogle = re.isAndroid && !re.isAmazon && !re.isNook;
    re.isChina = false;
  }

  if (re.isChina) {
    for (const Channel& channel : kChineseChannels) {
      if (contains(store, channel.storeFragment)) {
        re.channelCode = std::string(channel.code);
        break;
      }
    }
    for (std::string_view fragment : kChannelsWithoutMoreApps) {
      if (contains(store, fragment)) re.hasMoreApps = false;
    }
  }
  if (re.isGoogle) re.channelCode = "01";

  // Exactly one of the two platform flags is true, whichever branch ran above.
  re.isIOS = !re.isAndroid;
  re.isIPad = contains(in.model, "iPad");
  if (re.isAndroid && in.displayWidthInches && in.displayHeightInches) {
    const double w = *in.displayWidthInches, h = *in.displayHeightInches;
    // The diagonal must exceed 6 inches: 3 by 5 gives about 5.83 and leaves the flag false, 5 by 8
    // gives about 9.43 and sets it.
    re.isAPad = std::sqrt(w * w + h * h) > 6.0;
  }
  re.isAdmobAd = in.admobIOS && re.isIOS;
  re.validGC = re.isIOS || re.isGoogle;
  re.validAD = !re.isAmazon && !re.isNook;
  re.targetAppStore = in.targetAppStore;
  re.deviceId = in.deviceId;
  re.model = in.model;

  if (log) {
    log->line(std::string("isChina=\t") + word(re.isChina) + "\ttargetAppStore\t" + storeText);
    log->line(std::string("hasMoreApps=\t") + word(re.hasMoreApps));
  }
  return re;
}

REInputs RE::inputsFrom(const engine::DeviceProfile& profile, const engine::Settings& settings) {
  REInputs in;
  in.environment = profile.environment;
  in.platform = profile.platform;
  in.model = profile.model;
  in.targetAppStore = profile.store;
  in.deviceId = profile.deviceId;
  // Both sizes are set together or both stay unset; without them compute leaves isAPad false.
  if (profile.displayInches) {
    in.displayWidthInches = profile.displayInches->width;
    in.displayHeightInches = profile.displayInches->height;
  }
  const engine::Value* admob = settings.find("Admob.IOS");
  // The pointer is tested first, so a null result from find reads as off.
  in.admobIOS = admob && *admob == engine::Value(true);
  return in;
}

}  // namespace game
