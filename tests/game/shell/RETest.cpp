/*
 * Feeds hand-made REInputs to RE::compute and compares the flags, channel code and copied fields
 * of the RE that comes back. Two small builders, device and simulator, make the inputs; a test
 * then changes the one or two fields it is about. The largest test is a table over store names and
 * models, while the smaller ones cover the tablet diagonal, the Admob switch and the lines written
 * to a log. The last test goes one step further back and lets RE::inputsFrom build the inputs from
 * a device profile and parsed settings. The tests share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/device/DeviceProfile.hpp"
#include "engine/device/Settings.hpp"
#include "game/shell/RE.hpp"

using game::RE;
using game::REInputs;

namespace {

// Sets the environment, platform, model, store and id; the display sizes and the Admob switch keep
// their REInputs defaults, and the tests about those set them afterwards. Passing std::nullopt as
// the store differs from naming one: it sends compute down the model path. The fixed id "dev-1" is
// what the big table expects to get back.
REInputs device(std::string platform, std::string model, std::optional<std::string> store) {
  REInputs in;
  in.environment = "device";
  in.platform = std::move(platform);
  in.model = std::move(model);
  in.targetAppStore = std::move(store);
  in.deviceId = "dev-1";
  return in;
}

// Simulator rows share one platform text and name no store, so the model alone decides their
// result. That is why "KFOT" is expected to be an Android and Amazon build even though its
// platform reads "Mac OS X".
REInputs simulator(std::string model) {
  REInputs in = device("Mac OS X", std::move(model), std::nullopt);
  in.environment = "simulator";
  return in;
}

// Rows fill this struct by position, so the order of the fields is part of the table: two swapped
// bools would still compile. In the "google" row the values after the inputs, false, false, true,
// true, mean not a simulator, not iOS, Android, Google. A new field in the middle means editing
// every row.
struct BuildCase {
  const char* name;
  REInputs inputs;
  bool isSimulator, isIOS, isAndroid, isGoogle, isAmazon, isNook, isChina;
  // Has three states. Rows on the store path expect true or false, and rows on the model path
  // expect no value at all, which is not the same as false.
  std::optional<bool> isSamsung;
  bool hasMoreApps;
  const char* channelCode;
  bool isIPad, validGC, validAD;
};

}  // namespace

// The row with two fragments, "chinaXiaomi_china360", shows how matches combine: it expects code
// "13", as plain chinaXiaomi does, yet hasMoreApps false, as plain china360 does. So the first
// match settles the code, while the second fragment can still switch hasMoreApps off.
TEST(RE, EveryStoreNameAndModelPath) {
  // An empty optional with a name, so that a row on the model path reads "unset" in the isSamsung
  // column.
  const std::optional<bool> unset;
  const std::vector<BuildCase> cases = {
      // Store path: a device build that names its store.
      {"apple", device("iPhone OS", "iPhone", "apple"), false, true, false, false, false, false, false, false, true,
       "00", false, true, true},
      {"google", device("Android", "Nexus 5", "google"), false, false, true, true, false, false, false, false, true,
       "01", false, true, true},
      {"amazon", device("Android", "KFTT", "amazon"), false, false, true, false, true, false, false, false, true, "00",
       false, false, false},
      {"nook", device("Android", "BNTV400", "nook"), false, false, true, false, false, true, false, false, true, "00",
       false, false, false},
      {"samsung", device("Android", "GT-I9300", "samsung"), false, false, true, false, false, false, false, true, true,
       "00", false, false, true},
      {"chinaXiaomi", device("Android", "MI 3", "chinaXiaomi"), false, false, true, false, false, false, true, false,
       true, "13", false, false, true},
      {"china360", device("Android", "MI 3", "china360"), false, false, true, false, false, false, true, false, false,
       "11", false, false, true},
      {"chinaHuawei", device("Android", "P6", "chinaHuawei"), false, false, true, false, false, false, true, false,
       true, "14", false, false, true},
      {"chinaUcjy", device("Android", "P6", "chinaUcjy"), false, false, true, false, false, false, true, false, true,
       "20", false, false, true},
      {"chinaBaidu", device("Android", "P6", "chinaBaidu"), false, false, true, false, false, false, true, false, false,
       "10", false, false, true},
      {"chinaTencent", device("Android", "P6", "chinaTencent"), false, false, true, false, false, false, true, false,
       true, "12", false, false, true},
      {"chinaVivo", device("Android", "P6", "chinaVivo"), false, false, true, false, false, false, true, false, true,
       "18", false, false, true},
      {"chinaOppo", device("Android", "P6", "chinaOppo"), false, false, true, false, false, false, true, false, true,
       "19", false, false, true},
      {"chinaUnion", device("Android", "P6", "chinaUnion"), false, false, true, false, false, false, true, false, false,
       "00", false, false, true},
      {"other Chinese channel", device("Android", "P6", "chinaLenovo"), false, false, true, false, false, false, true,
       false, true, "00", false, false, true},
      {"two fragments: first row wins", device("Android", "P6", "chinaXiaomi_china360"), false, false, true, false,
       false, false, true, false, false, "13", false, false, true},
      {"store names the model's iPad", device("iPhone OS", "iPad", "apple"), false, true, false, false, false, false,
       false, false, true, "00", true, true, true},
      // Model path: the simulator, or a device build that names no store.
      {"iPhone simulator", simulator("iPhone Simulator"), true, true, false, false, false, false, false, unset, true,
       "00", false, true, true},
      {"iPad simulator", simulator("iPad Simulator"), true, true, false, false, false, false, false, unset, true, "00",
       true, true, true},
      {"simulator ignores the store",
       [] {
         // Built in a lambda called on the spot because simulator() takes no store. With "google"
         // set, the row still expects the iPhone flags and code "00" instead of "01", so the
         // environment outranks the store name.
         REInputs in = simulator("iPhone Simulator");
         in.targetAppStore = "google";
         return in;
       }(),
       true, true, false, false, false, false, false, unset, true, "00", false, true, true},
      {"KF model", simulator("KFOT"), true, false, true, false, true, false, false, unset, true, "00", false, false,
       false},
      {"Kindle model", simulator("Kindle Fire"), true, false, true, false, true, false, false, unset, true, "00", false,
       false, false},
      {"BN model", simulator("BNRV200"), true, false, true, false, false, true, false, unset, true, "00", false, false,
       false},
      {"Nook model", simulator("Nook Color"), true, false, true, false, false, true, false, unset, true, "00", false,
       false, false},
      {"other model counts as Android", simulator("Galaxy Nexus"), true, false, true, true, false, false, false, unset,
       true, "01", false, true, true},
      {"device without store, Android", device("Android", "Nexus 7", std::nullopt), false, false, true, true, false,
       false, false, unset, true, "01", false, true, true},
      {"device without store, iPod touch", device("iPhone OS", "iPod touch", std::nullopt), false, true, false, false,
       false, false, false, unset, true, "00", false, true, true},
      {"Android platform with an iPhone-like model", device("Android", "iPhone clone", std::nullopt), false, false,
       true, true, false, false, false, unset, true, "01", false, true, true},
      {"model lower-case simulator", device("Android", "android simulator", std::nullopt), true, false, true, true,
       false, false, false, unset, true, "01", false, true, true},
  };
  // The checks are EXPECT, not ASSERT, so one wrong flag does not hide the others of its row, and
  // the trace adds the row's name to each failure.
  for (const BuildCase& c : cases) {
    SCOPED_TRACE(c.name);
    RE re = RE::compute(c.inputs);
    EXPECT_EQ(re.isSimulator, c.isSimulator);
    EXPECT_EQ(re.isIOS, c.isIOS);
    EXPECT_EQ(re.isAndroid, c.isAndroid);
    EXPECT_EQ(re.isGoogle, c.isGoogle);
    EXPECT_EQ(re.isAmazon, c.isAmazon);
    EXPECT_EQ(re.isNook, c.isNook);
    EXPECT_EQ(re.isChina, c.isChina);
    // Comparing optionals also compares whether a value is there: an unset result against an
    // expected false fails.
    EXPECT_EQ(re.isSamsung, c.isSamsung);
    EXPECT_EQ(re.hasMoreApps, c.hasMoreApps);
    EXPECT_EQ(re.channelCode, c.channelCode);
    EXPECT_EQ(re.isIPad, c.isIPad);
    EXPECT_EQ(re.validGC, c.validGC);
    EXPECT_EQ(re.validAD, c.validAD);
    // The store must come back as it was given, even where it had no influence: the simulator row
    // that ignores "google" still expects "google" here.
    EXPECT_EQ(re.targetAppStore, c.inputs.targetAppStore);
    EXPECT_EQ(re.model, c.inputs.model);
    EXPECT_EQ(re.deviceId, "dev-1");
  }
}

// The diagonal is the square root of w² + h² and must be greater than 6 inches. For 6.0 x 3.6 that
// is the root of 48.96, about 7.0, hence a tablet; 6.0 x 0.0 gives exactly 6 and is not.
TEST(RE, AndroidTabletByDisplayDiagonal) {
  struct Case {
    std::optional<double> w, h;
    bool android;
    bool isAPad;
  };
  const std::vector<Case> cases = {
      {std::nullopt, std::nullopt, true, false},
      {4.2, std::nullopt, true, false},  // only one side reported
      {4.2, 3.1, true, false},           // diagonal about 5.22
      {6.0, 3.6, true, true},            // diagonal about 7.0
      {6.0, 0.0, true, false},           // exactly 6 is not greater than 6
      {6.0, 3.6, false, false},          // only Android devices count
  };
  for (const Case& c : cases) {
    // The last row repeats the size that passes on Android but on an iPad, so the platform is what
    // turns the result to false.
    REInputs in = c.android ? device("Android", "Nexus 7", "google") : device("iPhone OS", "iPad", "apple");
    in.displayWidthInches = c.w;
    in.displayHeightInches = c.h;
    // The message prints -1 for a side that was not reported; compute itself gets the empty
    // optional.
    EXPECT_EQ(RE::compute(in).isAPad, c.isAPad) << c.w.value_or(-1) << " x " << c.h.value_or(-1);
  }
}

TEST(RE, AdmobBannersOnlyOnIOSWithTheSwitchOn) {
  REInputs ios = device("iPhone OS", "iPhone", "apple");
  REInputs android = device("Android", "Nexus 5", "google");
  // Run before the switch is touched, so it also pins the default of admobIOS: off.
  EXPECT_FALSE(RE::compute(ios).isAdmobAd);
  ios.admobIOS = true;
  android.admobIOS = true;
  EXPECT_TRUE(RE::compute(ios).isAdmobAd);
  EXPECT_FALSE(RE::compute(android).isAdmobAd);
}

// The log is an optional second argument of compute; the other tests leave it out. The expected
// strings are exact, including the tab characters and the single space before " model=" and "
// targetAppStore=", so a change in the format shows up here.
TEST(RE, LogsTheDecisionTabSeparated) {
  engine::Log log;
  log.setEcho(false);
  std::vector<std::string> lines;
  // Each line is copied into a string, because a string_view does not own its characters and must
  // not be kept past the call.
  log.addSink([&](std::string_view line) { lines.emplace_back(line); });

  RE::compute(simulator("iPhone Simulator"), &log);
  // An ASSERT, since the next lines index the vector and would read past its end if fewer lines
  // had come. The model path writes the platform line first, and a missing store is printed as
  // nil.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "platformName=\tMac OS X\t model=\tiPhone Simulator\t targetAppStore=\tnil");
  EXPECT_EQ(lines[1], "isChina=\tfalse\ttargetAppStore\tnil");
  EXPECT_EQ(lines[2], "hasMoreApps=\ttrue");

  // The sink stays attached, so the old lines have to go for the second run to start at index 0.
  lines.clear();
  RE::compute(device("Android", "P6", "chinaBaidu"), &log);
  // A build that names its store writes no platform line, which leaves two lines instead of three.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "isChina=\ttrue\ttargetAppStore\tchinaBaidu");
  EXPECT_EQ(lines[1], "hasMoreApps=\tfalse");
}

TEST(RE, InputsFromTheDeviceProfileAndSettings) {
  engine::DeviceProfile profile = engine::defaultDesktopProfile();
  auto settings = engine::Settings::parse(R"({"Admob":{"IOS":true}})", "test");
  // Stops the test if the JSON was not accepted, because the settings are dereferenced from here
  // on.
  ASSERT_TRUE(settings);
  RE desktop = RE::compute(RE::inputsFrom(profile, *settings));
  // The desktop default is a store build that shows no failure alert: no game service of its own.
  EXPECT_FALSE(desktop.isSimulator);
  EXPECT_TRUE(desktop.isAndroid);
  EXPECT_FALSE(desktop.validGC);
  // The settings do switch Admob on; the flag stays false because this profile counts as Android.
  EXPECT_FALSE(desktop.isAdmobAd);
  EXPECT_EQ(desktop.deviceId, profile.deviceId);

  profile.platform = "iPhone OS";
  profile.model = "iPad";
  profile.store = "apple";
  // The diagonal is about 9.7 inches, well above the limit of 6, so a false isAPad below can come
  // only from the platform.
  profile.displayInches = engine::DisplayInches{7.8, 5.8};
  RE ipad = RE::compute(RE::inputsFrom(profile, *settings));
  EXPECT_TRUE(ipad.isIOS && ipad.isIPad && ipad.isAdmobAd);
  EXPECT_FALSE(ipad.isAPad);  // inches count on Android only

  // The same iPad profile as above, with the switch given as the text "true" in place of a JSON
  // boolean. Text does not count as on, so isAdmobAd turns false.
  auto textSwitch = engine::Settings::parse(R"({"Admob":{"IOS":"true"}})", "test");
  EXPECT_FALSE(RE::compute(RE::inputsFrom(profile, *textSwitch)).isAdmobAd);
}
