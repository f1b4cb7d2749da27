// The version check: the comparison of versions, the property-list scanner, and the store lookup
// against a local server: forced and minor upgrades, downgrades, the upgrade notification, the
// store page check, and replies that are not what they should be.
#include <gtest/gtest.h>

#include <mutex>

#include "engine/storage/LocalFileSystem.hpp"
#include "game/shell/PlistScanner.hpp"
#include "game/shell/VersionControl.hpp"
#include "game/shell/VersionNumbers.hpp"
#include "tests/game/shell/FacadeHarness.hpp"
#include "tests/support/LocalHttpServer.hpp"
#include "tests/support/RealTimeWait.hpp"

namespace {

using testsupport::FacadeHarness;

// `position` is the first of three places that differs, counted from 1, or 0 when none does;
// `storeIsNewer` gives the direction. For 1.10 against 1.9 the parts compare as numbers, 10 over
// 9, so place 2 decides and the local version is ahead. For 0.1.0 against x.y.z the store's parts
// count as 0, so again place 2 decides.
TEST(VersionNumbers, ComparedOverThreePositions) {
  struct Case {
    const char* local;
    const char* store;
    int position;
    bool newer;
  };
  const Case cases[] = {
      {"1.2.0", "1.2", 0, false}, {"1.2", "2.0", 1, true},          {"1.2.3", "1.2.4", 3, true},
      {"2.0", "1.9", 1, false},   {"1.2.3.4", "1.2.3.5", 0, false}, {"1.0", "1.1", 2, true},
      {"1.0", "1.x", 0, false},   {"1.10", "1.9", 2, false},        {"0.1.0", "x.y.z", 2, false},
  };
  for (const Case& c : cases) {
    const auto comparison =
        game::compareVersions(game::versionNumbers(c.local).parts, game::versionNumbers(c.store).parts);
    EXPECT_EQ(comparison.position, c.position) << c.local << " vs " << c.store;
    EXPECT_EQ(comparison.storeIsNewer, c.newer) << c.local << " vs " << c.store;
  }
  EXPECT_TRUE(game::versionNumbers("").parts.empty());
  // Short versions are filled with zeros up to three places, which is why 1.2.0 equals 1.2. An
  // empty text gives no parts at all, so it stays distinct from 0.0.0.
  EXPECT_EQ(game::versionNumbers("1.2").parts, (std::vector<double>{1, 2, 0}));
  EXPECT_TRUE(game::versionNumbers("1.x").hadNonNumber);
  EXPECT_FALSE(game::versionNumbers("1.2.3.4").hadNonNumber);
}

TEST(PlistScanner, FindsTheTopLevelKeyAndSkipsNestedValues) {
  engine::LocalFileSystem files;
  const auto plist = files.read(std::string(VELMIDASH_TEST_DATA) + "/shell/Info.plist");
  ASSERT_TRUE(plist);
  EXPECT_EQ(game::plistValue(*plist, "CFBundleVersion"), "1.4.2");
  EXPECT_EQ(game::plistValue(*plist, "CFBundleDisplayName"), "Velmidash");
  EXPECT_FALSE(game::plistValue(*plist, "NoSuchKey"));
  // Each text fails in its own way: a string in an array rather than a dictionary, a dictionary
  // after the list has closed, a value that is no string, an empty dictionary, a string cut off
  // before its end tag, and no tags. A cut-off value must give nothing, not the part that was
  // read.
  const char* without[] = {
      "<plist><array><string>1.0</string></array></plist>",
      "<plist/><dict><key>CFBundleVersion</key><string>1.0</string></dict>",
      "<plist><dict><key>CFBundleVersion</key><true/></dict></plist>",
      "<plist><dict/></plist>",
      "<plist><dict><key>CFBundleVersion</key><string>1.0",
      "no tags at all",
  };
  for (const char* text : without) EXPECT_FALSE(game::plistValue(text, "CFBundleVersion")) << text;
}

// A store that answers the lookup with a fixed body, and records what it was asked.
struct Store {
  explicit Store(std::string answer)
      : body(std::move(answer)), server([this](const testsupport::HttpServerRequest& request) {
          // Held for the whole handler, so that `method` and `target` come from the same request
          // whichever thread calls it.
          std::lock_guard<std::mutex> lock(mutex);
          method = request.method;
          target = request.target;
          testsupport::HttpServerReply reply;
          reply.body = this->body;
          return reply;
        }) {}
  std::string body;
  std::mutex mutex;
  std::string method, target;
  // Declared last, so that the body, the mutex and the recorded strings exist before the server
  // can call the handler, and the server is destroyed before them.
  testsupport::LocalHttpServer server;
};

// The arguments are pasted into the JSON without escaping, so they must hold no quotes or
// backslashes.
std::string answer(const std::string& version,
                   const std::string& page = "https://apps.apple.com/app/velmidash/id416802735") {
  return "{\"resultCount\":1,\"results\":[{\"version\":\"" + version + "\",\"trackViewUrl\":\"" + page + "\"}]}";
}

// A harness on an iOS build whose settings send the lookup to the local store.
struct Check {
  // The settings callback asks the running store for its address, so the lookup goes to whatever
  // address that server has.
  Check(const std::string& localVersion, const std::string& body, const std::string& build = "apple")
      : store(body), h(build, "", testsupport::settingsWith(folder, [&](engine::Value& root) {
                         root.at("VersionControl").set("lookup", store.server.url("/lookup"));
                       })) {
    control = &h.r->VersionControl.make(*h.r, localVersion);
  }
  // Starts the check and then polls the client until no request is pending, in real time because
  // the reply comes over a real connection. When check() sends nothing, nothing is pending, so
  // tests that expect no lookup can use it too.
  void run(const std::optional<game::platform::LocalNotification>& launch = std::nullopt) {
    control->check("416802735", launch);
    engine::HttpClient& http = h.engine->services().http();
    EXPECT_TRUE(testsupport::untilInRealTime([&http] { return http.pending() == 0; }, [&http] { http.poll(10); }));
  }
  // The order matters: members are built from top to bottom, and the harness's settings need both
  // the folder and the store's address.
  testsupport::TempFolder folder;
  Store store;
  FacadeHarness h;
  game::VersionControl* control = nullptr;
};

TEST(VersionControl, ANewerMajorVersionInsistsAtOnceAndAtEveryResume) {
  Check c("1.2", answer("2.0"));
  c.run();
  EXPECT_EQ(c.store.method, "POST");
  // The app's id travels in the query although the request is a POST.
  EXPECT_EQ(c.store.target, "/lookup?id=416802735");
  EXPECT_TRUE(c.h.logged("[VersionControl]: [1.2][2.0] Major Upgrade!"));
  auto alert = c.h.alert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, "Upgrade");
  EXPECT_EQ(alert->message, "There's a major upgrade, you must upgrade now!");
  EXPECT_EQ(alert->buttons, std::vector<std::string>{"OK"});

  engine::Engine& engine = *c.h.engine;
  // The first alert is still unanswered here, so the resume must leave the count at 1. After OK is
  // pressed that alert is done with, and the one counted at the end is a new one: opening the
  // store page does not end the insistence.
  engine.systemEvent(engine::SystemEvent::Suspend);
  engine.systemEvent(engine::SystemEvent::Resume);
  EXPECT_EQ(engine.native().alertCount(), 1u) << "a resume does not stack a second alert";
  engine.native().pressAlertButton("OK");
  EXPECT_TRUE(c.h.logged("openUrl: https://apps.apple.com/app/velmidash/id416802735"));
  engine.systemEvent(engine::SystemEvent::Suspend);
  engine.systemEvent(engine::SystemEvent::Resume);
  EXPECT_EQ(engine.native().alertCount(), 1u) << "shown again after the resume";
}

TEST(VersionControl, ANewerRevisionLeavesANotificationAtTheNextSuspend) {
  Check c("1.2.3", answer("1.2.4"));
  c.run();
  EXPECT_TRUE(c.h.logged("[VersionControl]: [1.2.3][1.2.4] Revision Upgrade!"));
  EXPECT_FALSE(c.h.alert());
  game::platform::LocalNotifications& notifications = c.h.platform().notifications;
  EXPECT_EQ(notifications.scheduled(), 0u) << "nothing until the app is suspended";

  engine::Engine& engine = *c.h.engine;
  engine.systemEvent(engine::SystemEvent::Suspend);
  EXPECT_EQ(notifications.scheduled(), 1u);
  EXPECT_TRUE(c.h.logged("[notifications] scheduled in 1 s: There's a minor upgrade, you can upgrade now!"));
  engine.systemEvent(engine::SystemEvent::Resume);
  // Covers the delay of 1 s named in the log line. The resume just before has not withdrawn the
  // notification, so it is still delivered.
  c.h.wait(1000);
  ASSERT_EQ(notifications.delivered().size(), 1u);
  EXPECT_EQ(notifications.badge(), 1);
  EXPECT_TRUE(notifications.open());
  EXPECT_EQ(notifications.badge(), 0);
  EXPECT_TRUE(c.h.logged("openUrl: https://apps.apple.com/app/velmidash/id416802735"));
  // The store's version is still newer, yet this second suspend schedules nothing, because the
  // notification was already given.
  engine.systemEvent(engine::SystemEvent::Suspend);
  EXPECT_EQ(notifications.scheduled(), 0u) << "one notification per launch";
}

TEST(VersionControl, EqualVersionsAndDowngradesDoNothingMore) {
  struct Case {
    const char* local;
    const char* store;
    const char* line;  // nullptr: no line at all
  };
  // The first two pairs are equal over three places, the second differing only in its fourth part,
  // so nothing is logged. For 2.0 against 1.9 the first place decides in favour of the local
  // version, which earns a log line and no more.
  const Case cases[] = {
      {"1.2.0", "1.2", nullptr},
      {"1.2.3.4", "1.2.3.5", nullptr},
      {"2.0", "1.9", "[VersionControl]: [2.0][1.9] Major Downgrade?"},
  };
  for (const Case& k : cases) {
    Check c(k.local, answer(k.store));
    c.run();
    // A minor upgrade would show itself only at a suspend, so the checks for no notification mean
    // something only after one.
    c.h.engine->systemEvent(engine::SystemEvent::Suspend);
    EXPECT_FALSE(c.h.alert()) << k.local;
    EXPECT_EQ(c.h.platform().notifications.scheduled(), 0u) << k.local;
    if (k.line)
      EXPECT_TRUE(c.h.logged(k.line)) << c.h.allLines();
    else
      EXPECT_FALSE(c.h.loggedContaining("[VersionControl]")) << c.h.allLines();
  }
}

TEST(VersionControl, OddRepliesAreLoggedAndTheGameGoesOn) {
  struct Case {
    std::string body;
    std::string line;
  };
  // An array is valid JSON but is turned away like the HTML page, since only an object will do. A
  // missing `results` and an empty one read the same. In "1.x" the second part counts as 0, so the
  // store's version equals the local 1.0 and no alert follows.
  const Case cases[] = {
      {"<html>down for maintenance</html>", "[VersionControl]: The store's answer is not a JSON object"},
      {"[1, 2]", "[VersionControl]: The store's answer is not a JSON object"},
      {"{\"resultCount\":0}", "[VersionControl]: The store's answer has no results."},
      {"{\"results\":[]}", "[VersionControl]: The store's answer has no results."},
      {answer("1.x"), "[VersionControl]: The store's version \"1.x\" has a part that is not a number; it counts as 0."},
      {"{\"results\":[{\"trackViewUrl\":\"https://apps.apple.com/x\"}]}",
       "[VersionControl]: The store's answer has no version."},
  };
  for (const Case& k : cases) {
    Check c("1.0", k.body);
    c.run();
    EXPECT_TRUE(c.h.loggedContaining(k.line)) << k.body << "\n" << c.h.allLines();
    EXPECT_FALSE(c.h.alert()) << k.body;
  }
}

TEST(VersionControl, OpensOnlyHttpsPagesOnTheStoresHost) {
  // The major upgrade still raises its alert when the page address is refused; only the address
  // behind OK changes, to the default page.
  Check c("1.0", answer("2.0", "http://evil.example/steal?session=1"));
  c.run();
  EXPECT_TRUE(c.h.loggedContaining("The store's page address was refused"));
  EXPECT_FALSE(c.h.loggedContaining("session=1")) << "the refused address is logged without its query";
  c.h.engine->native().pressAlertButton("OK");
  EXPECT_TRUE(c.h.logged("openUrl: https://apps.apple.com/developer/velmidash/id416802700")) << "the default page";

  // Each address breaks one rule: plain http, a host that merely begins with the store's name, a
  // user part, a port, another scheme, a quote inside the path. They go straight to isStorePage,
  // since the quote could not pass through answer(). The address accepted below shows that the
  // host is compared without regard to case and that a path and a query are allowed.
  for (const char* bad :
       {"http://apps.apple.com/app", "https://apps.apple.com.evil.example/app", "https://user@apps.apple.com/app",
        "https://apps.apple.com:8443/app", "javascript:alert(1)", "https://apps.apple.com/app\"onload"}) {
    EXPECT_FALSE(c.control->isStorePage(bad)) << bad;
  }
  EXPECT_TRUE(c.control->isStorePage("https://APPS.apple.com/us/app/id1?mt=8"));
}

TEST(VersionControl, ALaunchFromTheNotificationOpensTheStoreWithoutALookup) {
  // The store's 2.0 would raise the major alert if the lookup ran, so the missing alert and the
  // request count of 0 both show that the launch address took its place.
  Check c("1.0", answer("2.0"));
  c.h.platform().notifications.setBadge(1);
  game::platform::LocalNotification launch;
  launch.custom.set("url", "https://apps.apple.com/app/velmidash/id416802735");
  c.run(launch);
  EXPECT_EQ(c.store.server.requestCount(), 0);
  EXPECT_EQ(c.h.platform().notifications.badge(), 0);
  EXPECT_TRUE(c.h.logged("openUrl: https://apps.apple.com/app/velmidash/id416802735"));
  EXPECT_FALSE(c.h.alert());

  // A notification of another kind is left alone: the lookup runs.
  Check other("1.0", answer("2.0"));
  // This address is on the store's host too, so it is `type` alone that sends the check on to the
  // lookup.
  game::platform::LocalNotification remote;
  remote.type = "remote";
  remote.custom.set("url", "https://apps.apple.com/app/x");
  other.run(remote);
  EXPECT_EQ(other.store.server.requestCount(), 1);
}

TEST(VersionControl, OtherPlatformsOnlySayItIsForIOS) {
  Check c("1.0", answer("2.0"), "google");
  // Marked after the control is made, so since() holds just the lines of the check, and the
  // comparison with the whole list fails on any extra one.
  c.h.mark();
  c.run();
  EXPECT_EQ(c.h.since(), std::vector<std::string>{"[VersionControl]: Just for iOS."});
  EXPECT_EQ(c.store.server.requestCount(), 0);
}

TEST(VersionControl, WithoutAReportedVersionThePropertyListGivesIt) {
  // A resource folder with the settings and the app's property list.
  testsupport::TempFolder resources;
  engine::LocalFileSystem files;
  const std::string assets = std::string(VELMIDASH_SOURCE_DIR) + "/assets/";
  ASSERT_TRUE(files.makeFolder(resources / "Config"));
  ASSERT_TRUE(files.write(resources / "Config/ServiceParams.json", *files.read(assets + "Config/ServiceParams.json")));
  {
    // The empty version stands for none reported, and the resource folder has no Info.plist yet,
    // so there is no local version to compare.
    FacadeHarness h("apple", "", "", resources.path());
    game::VersionControl& control = h.r->VersionControl.make(*h.r, "");
    EXPECT_FALSE(control.localVersion());
    control.check("416802735", std::nullopt);
    // Read straight after check() with no polling between, so a request that had been sent would
    // still be counted as pending.
    EXPECT_EQ(h.engine->services().http().pending(), 0u) << "no local version, no lookup, no line";
    EXPECT_FALSE(h.loggedContaining("[VersionControl]"));
  }
  // The property list is added only now, after the first harness is gone. The two harnesses below
  // share the folder and differ in the build, so the build decides whether the list is read.
  ASSERT_TRUE(
      files.write(resources / "Info.plist", *files.read(std::string(VELMIDASH_TEST_DATA) + "/shell/Info.plist")));
  FacadeHarness h("apple", "", "", resources.path());
  EXPECT_EQ(h.r->VersionControl.make(*h.r, "").localVersion(), "1.4.2");
  FacadeHarness android("google", "", "", resources.path());
  EXPECT_FALSE(android.r->VersionControl.make(*android.r, "").localVersion()) << "the property list is iOS's";
}

}  // namespace
