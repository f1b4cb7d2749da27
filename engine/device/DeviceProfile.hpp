#pragma once
// What the game may know about the device it runs on. On a desktop these are the values of the
// `--device KEY=VALUE` options laid over a default desktop profile.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/device/DeviceClock.hpp"

namespace engine {

struct ScreenSize {
  int width = 960;
  int height = 640;
};

struct DisplayInches {
  double width = 0;
  double height = 0;
};

struct DeviceProfile {
  /// "device", or "simulator" for the development simulator.
  std::string environment;
  /// The platform name: "Android", "iPhone OS", "Mac OS X", "Win"...
  std::string platform;
  /// The device model string ("iPad", "iPhone Simulator", "KFTT"...).
  std::string model;
  /// The build's target store ("apple", "google", "amazon", "nook", "samsung", "chinaXiaomi"...);
  /// absent when the build names none.
  std::optional<std::string> store;
  /// The preferred UI language as the platform names it ("en", "zh-Hans"...).
  std::string uiLanguage;
  /// The device identifier.
  std::string deviceId;
  /// The display's width and height in inches, when the platform reports them.
  std::optional<DisplayInches> displayInches;
  /// The screen in pixels.
  ScreenSize screen;
  /// The screen was named (the `screen` key): the window opens at its size and screenshots have
  /// its pixels. Otherwise both follow the content area.
  bool screenNamed = false;
  /// Where a headless run's device clock starts; absent means the default start.
  std::optional<DateTime> clockStart;
};

/// The desktop default: a device-store build without a platform game service or a sign-in
/// question, so that a normal launch shows no alert; English; 960 x 640; the device id derived
/// from this machine's id.
DeviceProfile defaultDesktopProfile();

/// The default profile with the given keys laid over it. Keys: environment, platform, model,
/// store (empty: none), ui-language, device-id, display-inches (WxH inches; empty: none),
/// screen (WxH pixels), clock (YYYY-MM-DDTHH:MM:SS). An unknown key or a bad value gives nothing
/// and a reason naming the key.
std::optional<DeviceProfile> deviceProfileFrom(const std::map<std::string, std::string>& keys,
                                               std::string* error = nullptr);

/// The keys deviceProfileFrom() understands.
const std::vector<std::string>& deviceProfileKeys();

/// A stable identifier for this machine: 16 hex digits hashed from /etc/machine-id (the raw id
/// never leaves the machine); a fixed text when it cannot be read.
std::string machineDeviceId();

}  // namespace engine
