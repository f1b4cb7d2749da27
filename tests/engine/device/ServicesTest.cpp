/*
 * Starts the whole set of device services from one ServicesConfig and checks what it yields:
 * folders, device profile, clock, settings and databases. Every test takes a temporary documents
 * folder and an application time held in a local variable. Creation either returns the services or
 * returns nothing and fills in an error that names the setting or device key at fault.
 */
#include <gtest/gtest.h>

#include "engine/device/Services.hpp"
#include "engine/storage/ValueJson.hpp"
#include "tests/support/TempFolder.hpp"

namespace {

using engine::Services;
using engine::ServicesConfig;
using testsupport::TempFolder;

ServicesConfig configIn(const TempFolder& dir, double* appMs) {
  ServicesConfig config;
  config.folders.documents = dir / "docs/velmidash";
  config.folders.resources = std::string(VELMIDASH_SOURCE_DIR) + "/assets";
  config.headless = true;
  // Captures the pointer and not the time, so a test moves the clock by assigning to its own
  // variable, which must outlive the services that read it.
  config.appClockMs = [appMs] { return *appMs; };
  return config;
}

TEST(Services, HeadlessDefaults) {
  TempFolder dir;
  double appMs = 0;
  std::string error;
  auto services = Services::create(configIn(dir, &appMs), &error);
  ASSERT_TRUE(services) << error;
  EXPECT_TRUE(services->files().exists(dir / "docs/velmidash")) << "the documents folder is made";
  EXPECT_FALSE(services->files().write(services->folders().resourcePath("Config/x.json"), "{}"))
      << "resources are read-only";
  EXPECT_EQ(services->device().store.value_or(""), engine::defaultDesktopProfile().store.value_or(""));
  EXPECT_FALSE(services->settings().text("Integrity.Game").empty());

  // 90,000 ms is one and a half minutes, taking the default start of 12:00:00 to 12:01:30.
  appMs = 90'000;
  EXPECT_EQ(services->clock().localTime().date, (engine::DateTime{2026, 1, 1, 12, 1, 30}));

  // A bare file name is placed in the documents folder, as the path below shows.
  auto db = services->openDatabase("audiobase.db", &error);
  ASSERT_TRUE(db) << error;
  EXPECT_EQ(db->path(), dir / "docs/velmidash/audiobase.db");
}

TEST(Services, DeviceKeysAndReplacementSettings) {
  TempFolder dir;
  double appMs = 0;
  ServicesConfig config = configIn(dir, &appMs);
  config.headless = false;
  config.device = {{"clock", "2026-03-01T00:00:00"}, {"store", "google"}};
  // This file takes the place of the shipped settings; its time sources point at the local
  // machine, which the last check uses to tell the two apart.
  config.settingsPath = std::string(VELMIDASH_TEST_DATA) + "/services/ServiceParams.local.json";
  std::string error;
  auto services = Services::create(config, &error);
  ASSERT_TRUE(services) << error;
  EXPECT_EQ(services->device().store.value_or(""), "google");
  EXPECT_EQ(services->clock().localTime().date.month, 3) << "a given clock is virtual in any mode";
  EXPECT_EQ(services->settings().textList("NetTime.sources").front().rfind("http://127.0.0.1", 0), 0u);
}

TEST(Services, StartFailsWithAClearMessage) {
  TempFolder dir;
  double appMs = 0;
  // The faulty files are made from one good copy, so each fails for its intended reason. The order
  // matters: the wrong type is written out first, and only then are Game and PubNub erased for the
  // file that lacks both.
  engine::LocalFileSystem files;
  std::string local = std::string(VELMIDASH_TEST_DATA) + "/services/ServiceParams.local.json";
  auto params = engine::fromJson(files.read(local).value_or(""));
  ASSERT_TRUE(params);
  params->at("Integrity").set("Game", 42);
  ASSERT_TRUE(files.write(dir / "wrong-type.json", engine::toJson(*params)));
  params->at("Integrity").erase(std::string("Game"));
  params->erase(std::string("PubNub"));
  ASSERT_TRUE(files.write(dir / "lacking.json", engine::toJson(*params)));
  ASSERT_TRUE(files.write(dir / "broken.json", "{\"Integrity\": "));

  struct Case {
    std::string settings;
    std::map<std::string, std::string> device;
    std::string message;
  };
  // These are the beginnings of messages. The "(and " shows that further faults are reported along
  // with the first, here the absent PubNub. The broken text is 14 characters long, so its fault
  // lies at column 15, just past the end.
  const Case cases[] = {
      {dir / "wrong-type.json", {}, "settings " + (dir / "wrong-type.json") + ": field Integrity.Game must be text"},
      {dir / "lacking.json", {}, "settings " + (dir / "lacking.json") + ": field Integrity.Game is missing (and "},
      {dir / "broken.json", {}, "settings " + (dir / "broken.json") + ": malformed JSON at line 1, column 15"},
      {dir / "absent.json", {}, "settings " + (dir / "absent.json") + ": cannot be read"},
      {"", {{"screen", "big"}}, "--device screen: "},
  };
  // Each round starts from a fresh config, so neither the settings path nor the device keys of one
  // case carry over to the next.
  for (const auto& c : cases) {
    ServicesConfig config = configIn(dir, &appMs);
    config.settingsPath = c.settings;
    config.device = c.device;
    std::string error;
    EXPECT_FALSE(Services::create(config, &error));
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
  }
}

}  // namespace
