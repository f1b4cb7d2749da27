/*
 * Builds a device profile by laying text options over desktop defaults. The walk over the key map
 * starts from a complete default profile, whose device id is hashed from the machine id, and
 * overwrites the fields the keys name. Both size keys go through one strict parser, and the clock
 * text goes to parseDateTime. The first bad key or value ends the walk, so a caller gets a
 * complete profile or none. The key list feeds the unknown-key message, so a new branch in the
 * chain needs an entry there too.
 */
#include "engine/device/DeviceProfile.hpp"

#include <openssl/evp.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/storage/Digest.hpp"

namespace engine {
namespace {

// Each half must be consumed to its last character: "1136x640" gives 1136 and 640, while "1136x",
// "1136x640px" and "0x640" fail. The outputs may already be written when false comes back, so
// callers parse into a local first.
template <typename Number>
bool readWxH(const std::string& text, Number* width, Number* height) {
  auto x = text.find('x');
  if (x == std::string::npos) return false;
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  auto first = std::from_chars(begin, begin + x, *width);
  auto second = std::from_chars(begin + x + 1, end, *height);
  return first.ec == std::errc() && first.ptr == begin + x && second.ec == std::errc() && second.ptr == end &&
         *width > 0 && *height > 0;
}

std::string sha256Hex(const std::string& data) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(data.data(), data.size(), digest, &length, EVP_sha256(), nullptr);
  return toHex(std::string_view(reinterpret_cast<const char*>(digest), length));
}

}  // namespace

const std::vector<std::string>& deviceProfileKeys() {
  static const std::vector<std::string> keys = {"environment", "platform",       "model",  "store", "ui-language",
                                                "device-id",   "display-inches", "screen", "clock"};
  return keys;
}

std::string machineDeviceId() {
  std::ifstream file("/etc/machine-id");
  std::string id;
  if (!(file >> id) || id.empty()) return "velmidash-desktop";
  // Changing the prefix or the length would give every machine a new device id.
  return sha256Hex("velmidash device " + id).substr(0, 16);
}

DeviceProfile defaultDesktopProfile() {
  DeviceProfile profile;
  profile.environment = "device";
  profile.platform = "Android";
  profile.model = "Desktop";
  profile.store = "samsung";
  profile.uiLanguage = "en";
  profile.deviceId = machineDeviceId();
  profile.screen = {960, 640};
  return profile;
}

std::optional<DeviceProfile> deviceProfileFrom(const std::map<std::string, std::string>& keys, std::string* error) {
  DeviceProfile profile = defaultDesktopProfile();
  auto fail = [&](const std::string& key, const std::string& why) -> std::optional<DeviceProfile> {
    if (error) *error = "--device " + key + ": " + why;
    return std::nullopt;
  };
  // The map iterates in key order, so of several bad keys the alphabetically first is reported.
  for (const auto& [key, value] : keys) {
    if (key == "environment") {
      profile.environment = value;
    } else if (key == "platform") {
      profile.platform = value;
    } else if (key == "model") {
      profile.model = value;
    } else if (key == "store") {
      // An empty value removes the default store instead of keeping an empty text.
      if (value.empty())
        profile.store.reset();
      else
        profile.store = value;
    } else if (key == "ui-language") {
      profile.uiLanguage = value;
    } else if (key == "device-id") {
      if (value.empty()) return fail(key, "the device id cannot be empty");
      profile.deviceId = value;
    } else if (key == "display-inches") {
      if (value.empty()) {
        profile.displayInches.reset();
        continue;
      }
      DisplayInches inches;
      // For doubles, from_chars also accepts "inf", which passes the greater-than-zero test, hence
      // the finiteness checks.
      if (!readWxH(value, &inches.width, &inches.height) || !std::isfinite(inches.width) ||
          !std::isfinite(inches.height)) {
        return fail(key, "expected WIDTHxHEIGHT in inches, such as 4.2x3.1, not \"" + value + "\"");
      }
      profile.displayInches = inches;
    } else if (key == "screen") {
      ScreenSize screen;
      if (!readWxH(value, &screen.width, &screen.height)) {
        return fail(key, "expected WIDTHxHEIGHT in pixels, such as 1136x640, not \"" + value + "\"");
      }
      profile.screen = screen;
      profile.screenNamed = true;
    } else if (key == "clock") {
      std::string why;
      auto start = parseDateTime(value, &why);
      if (!start) return fail(key, why);
      profile.clockStart = start;
    } else {
      std::ostringstream known;
      // tellp() is 0 only before the first key, so the separator goes between keys and not in
      // front.
      for (const auto& k : deviceProfileKeys()) known << (known.tellp() > 0 ? ", " : "") << k;
      return fail(key, "unknown key (known: " + known.str() + ")");
    }
  }
  return profile;
}

}  // namespace engine
