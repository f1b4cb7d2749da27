#pragma once
// The runtime flags `RE`: which platform, store build and device the game runs on. Decided once at
// start-up from what the device reports; every module reads these flags instead of asking again.
#include <optional>
#include <string>

namespace engine {
class Log;
class Settings;
struct DeviceProfile;
}  // namespace engine

namespace game {

/// What the device reports, read once at start-up.
struct REInputs {
  /// The environment name ("simulator" in the development simulator, "device" otherwise).
  std::string environment;
  /// The platform name ("Android", "iPhone OS").
  std::string platform;
  /// The device model ("iPad", "iPhone Simulator", "KFTT", ...).
  std::string model;
  /// The build's target store ("apple", "google", "amazon", "chinaXiaomi", ...); may be missing.
  std::optional<std::string> targetAppStore;
  std::string deviceId;
  /// The display's width and height in inches, when the device reports them (Android only).
  std::optional<double> displayWidthInches;
  std::optional<double> displayHeightInches;
  /// The banner settings' switch for the platform's own banner library on iOS; only true counts.
  bool admobIOS = false;
};

/// The runtime flags. Every field is decided by `compute`; none changes afterwards.
struct RE {
  bool isSimulator = false;
  bool isAndroid = false;
  bool isIOS = false;
  bool isAmazon = false;
  bool isNook = false;
  bool isGoogle = false;
  /// Known only on a build that names its store; unset otherwise.
  std::optional<bool> isSamsung;
  bool isChina = false;
  bool isIPad = false;
  bool isAPad = false;
  bool isAdmobAd = false;
  bool hasMoreApps = true;
  /// The distribution channel code, two digits.
  std::string channelCode = "00";
  /// A build with a game service of its own (iOS or Google Play).
  bool validGC = false;
  /// A build that may show partner ads (neither Amazon nor Nook).
  bool validAD = false;
  std::optional<std::string> targetAppStore;
  std::string deviceId;
  std::string model;

  /// Decides every flag from the device's report and writes the decision to the log when one is given.
  static RE compute(const REInputs& inputs, engine::Log* log = nullptr);
  /// The device's report as the engine's device profile and the service settings give it (the
  /// banner switch is "Admob.IOS"; anything but true counts as off).
  static REInputs inputsFrom(const engine::DeviceProfile& profile, const engine::Settings& settings);
};

}  // namespace game
