/*
 * Checks how a device profile is made, either as the plain desktop default or from a map of keys
 * laid over that default. Optional fields stay unset unless a key supplies them. A key that is
 * unknown or cannot be read yields no profile, only an error that names it.
 */
#include <gtest/gtest.h>

#include "engine/device/DeviceProfile.hpp"

namespace {

using engine::deviceProfileFrom;

TEST(DeviceProfile, DefaultDesktopIsAStoreBuildWithoutSignIn) {
  auto profile = engine::defaultDesktopProfile();
  EXPECT_EQ(profile.environment, "device");
  // A fatal assertion, because the loop below dereferences the optional store.
  ASSERT_TRUE(profile.store);
  // A store build that is neither Apple's nor Google's: no game-service sign-in and no question
  // at launch, and no Amazon or Chinese variations.
  for (const char* part : {"apple", "google", "amazon", "nook", "china"}) {
    EXPECT_EQ(profile.store->find(part), std::string::npos) << part;
  }
  EXPECT_EQ(profile.uiLanguage, "en");
  EXPECT_EQ(profile.screen.width, 960);
  EXPECT_EQ(profile.screen.height, 640);
  EXPECT_FALSE(profile.displayInches);
  EXPECT_FALSE(profile.clockStart);
  EXPECT_FALSE(profile.deviceId.empty());
  // Asking for the machine's id a second time must give the same text, so the id cannot be drawn
  // afresh on each call.
  EXPECT_EQ(profile.deviceId, engine::machineDeviceId()) << "stable from run to run";
}

TEST(DeviceProfile, KeysOverrideTheDefault) {
  std::string error;
  // Sizes are written as width, "x", height: "4.2x3.1" gives 4.2 by 3.1 inches, where fractions
  // are kept, and "1136x640" gives a screen 1136 wide.
  auto profile = deviceProfileFrom({{"environment", "simulator"},
                                    {"platform", "iPhone OS"},
                                    {"model", "iPhone Simulator"},
                                    {"store", ""},
                                    {"ui-language", "zh-Hans"},
                                    {"device-id", "abc"},
                                    {"display-inches", "4.2x3.1"},
                                    {"screen", "1136x640"},
                                    {"clock", "2026-02-28T23:59:30"}},
                                   &error);
  ASSERT_TRUE(profile) << error;
  EXPECT_EQ(profile->environment, "simulator");
  EXPECT_EQ(profile->platform, "iPhone OS");
  EXPECT_EQ(profile->model, "iPhone Simulator");
  EXPECT_FALSE(profile->store) << "an empty store means the build names none";
  EXPECT_EQ(profile->uiLanguage, "zh-Hans");
  EXPECT_EQ(profile->deviceId, "abc");
  ASSERT_TRUE(profile->displayInches);
  EXPECT_DOUBLE_EQ(profile->displayInches->width, 4.2);
  EXPECT_DOUBLE_EQ(profile->displayInches->height, 3.1);
  EXPECT_EQ(profile->screen.width, 1136);
  ASSERT_TRUE(profile->clockStart);
  EXPECT_EQ(profile->clockStart->day, 28);
}

TEST(DeviceProfile, BadValuesNameTheKey) {
  struct Case {
    const char* key;
    const char* value;
  };
  // A screen needs exactly two non-zero parts: "960" lacks a height, "0x640" has no width and
  // "960x640x2" has a part too many. 30 February has the right form but is no real date, and
  // "colour" is not a known key.
  const Case cases[] = {
      {"screen", "960"},         {"screen", "0x640"},      {"screen", "960x640x2"},
      {"display-inches", "big"}, {"display-inches", "4x"}, {"clock", "2026-02-30T00:00:00"},
      {"clock", "tomorrow"},     {"device-id", ""},        {"colour", "red"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(deviceProfileFrom({{c.key, c.value}}, &error)) << c.key << "=" << c.value;
    // Searching backwards from position 0 can match only at the start, so this tests a prefix and
    // leaves the rest of the message free to change.
    EXPECT_EQ(error.rfind(std::string("--device ") + c.key + ":", 0), 0u) << error;
  }
}

}  // namespace
