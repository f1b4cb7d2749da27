// The race channel's settings: the origins the hosted client may reach (a host over https, plain
// http only on the loopback, empty for the local channel), the keys' form, and a start that stops
// with exit 2 naming the faulty field but never its value.
#include <gtest/gtest.h>

#include "engine/device/Settings.hpp"
#include "engine/storage/LocalFileSystem.hpp"
#include "engine/storage/ValueJson.hpp"
#include "game/shell/platform/MessagingSettings.hpp"
#include "tests/support/GameProcess.hpp"
#include "tests/support/MessagingServer.hpp"
#include "tests/support/TempFolder.hpp"

namespace {

using game::platform::messagingBaseUrl;

TEST(MessagingSettings, OnlyAnHttpsHostOrALoopbackHttpAddressIsReached) {
  struct Case {
    const char* origin;
    std::optional<std::string> base;
    bool usable;
  };
  const Case cases[] = {
      {"", std::nullopt, true},
      {"ps.example.com", "https://ps.example.com", true},
      {"https://ps.example.com:8443", "https://ps.example.com:8443", true},
      {"http://127.0.0.1:8080", "http://127.0.0.1:8080", true},
      {"http://localhost:1", "http://localhost:1", true},
      {"http://[::1]:9000", "http://[::1]:9000", true},
      {"http://ps.example.com", std::nullopt, false},  // plain http off the loopback
      {"http://10.0.0.1", std::nullopt, false},
      {"http://127.0.0.1.example.com", std::nullopt, false},
      {"ftp://ps.example.com", std::nullopt, false},
      {"ps.example.com/path", std::nullopt, false},
      {"user:secret@ps.example.com", std::nullopt, false},
      {"ps.example.com:99999", std::nullopt, false},
      {"ps.example.com?x=1", std::nullopt, false},
      {"-bad-.example.com", std::nullopt, false},
      {"https://", std::nullopt, false},
  };
  for (const Case& c : cases) {
    // Starting from the opposite of the expected value makes the check fail if the function leaves
    // the flag untouched.
    bool usable = !c.usable;
    EXPECT_EQ(messagingBaseUrl(c.origin, &usable), c.base) << c.origin;
    EXPECT_EQ(usable, c.usable) << c.origin;
  }
}

TEST(MessagingSettings, AFaultyKeyOrOriginStopsTheStartNamingTheFieldNotItsValue) {
  testsupport::TempFolder dir;
  struct Case {
    const char* field;
    const char* value;
  };
  // The faults are upper-case hex, a key one character short, a well-formed key with the other
  // kind's prefix, and plain http to a host off the loopback.
  const Case cases[] = {
      {"publishKey", "pub-c-BE879DE2-ec39-4cee-86af-1e0ba530c2ce"},
      {"subscribeKey", "sub-c-e2c9bfa7-fc4a-4d93-ad7c-23a8bcfb85d"},
      {"subscribeKey", "pub-c-e2c9bfa7-fc4a-4d93-ad7c-23a8bcfb85d3"},
      {"origin", "http://secret-host.example.com"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    // The settings are written anew for each case and one field is replaced, so exactly one fault
    // is expected and none carries over from the case before.
    const std::string path = testsupport::writeMessagingSettings(dir / "settings.json", "");
    engine::LocalFileSystem files;
    engine::Value settings = *engine::fromJson(*files.read(path));
    settings.at("PubNub").set(c.field, c.value);
    files.write(path, engine::toJson(settings));

    // The check is first called directly, then the real program is started on the same file, so
    // the test covers both the wording of the fault and the exit it leads to.
    const auto faults = game::platform::messagingSettingsFaults(*engine::Settings::parse(*files.read(path), path));
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find(std::string("field PubNub.") + c.field + " must be"), std::string::npos) << faults[0];

    const testsupport::GameRun run = testsupport::runGame(dir / "docs", "quit\n", "--settings " + path);
    EXPECT_EQ(run.status, 2) << run.out;
    EXPECT_NE(run.out.find("velmidash: settings " + path + ": field PubNub." + c.field), std::string::npos) << run.out;
    // The whole output is searched, not just the line with the fault, because a key could also
    // slip out through another message.
    EXPECT_EQ(run.out.find(c.value), std::string::npos) << "the value is never shown";
  }
}

}  // namespace
