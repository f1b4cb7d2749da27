// The analytics facade's back ends, the daily share gate and the social share.
#include <gtest/gtest.h>

#include "game/shell/FacebookLogin.hpp"
#include "game/shell/Flurry.hpp"
#include "game/shell/ServiceParams.hpp"
#include "game/shell/SystemDataTimer.hpp"
#include "tests/game/shell/FacadeHarness.hpp"

namespace {

using testsupport::FacadeHarness;

// Every analytics operation once.
void callEverything(game::Flurry& flurry) {
  // The table is built anew on each call, so a name merged into it for "boss" could not show up in
  // the "run" event of a later call.
  engine::Value params = engine::Value::table();
  params.set("level", 3);
  flurry.add("launch");
  flurry.addWithName("coins", 12);
  flurry.addWithParams("run", params);
  flurry.addWithNameAndParams("boss", "shark", params);
  flurry.setUserInfo("u1", "Ann", 1, "g");
  flurry.uploadUserInfo("u1", 1, "g", 4, "Ann", 9);
  flurry.controlBuo(true);
  flurry.setUserLevel("u1", 5);
  flurry.trackReward(1, 2);
  flurry.trackMissionBegin("m1");
  flurry.trackMissionComplete("m1");
  flurry.trackMissionFail("m1", "crash");
  flurry.shareCode("AB12");
}

TEST(Flurry, WithoutItsSectionEveryOperationDoesNothing) {
  for (const char* build : {"apple", "google", "chinaXiaomi", "simulator"}) {
    FacadeHarness h(build);
    game::Flurry& flurry = h.r->flurry.make(*h.r);
    EXPECT_EQ(flurry.backEnd(), game::Flurry::BackEnd::None) << build;
    // The mark comes after make(), so lines logged while the facade is set up do not count against
    // the operations.
    h.mark();
    callEverything(flurry);
    EXPECT_TRUE(h.since().empty()) << build;
  }
}

TEST(Flurry, BackEndsByBuildWhenTheSectionIsThere) {
  testsupport::TempFolder folder;
  const std::string settings = testsupport::settingsWith(folder, [](engine::Value& root) {
    // The section exists but its iOS id holds the not-set marker, which is why the apple build
    // still ends up with no back end.
    root.at("Flurry").set("AppId_IOS", game::kFlurryKeyNotSet);
    root.at("Flurry").set("AppId_ANDROID", "Q7XK2M9PZR4TB6WN8HCV");
  });
  struct Case {
    const char* build;
    game::Flurry::BackEnd backEnd;
  };
  // google and chinaXiaomi run on the same settings yet get different back ends, so the build
  // decides between them, not the key.
  const Case cases[] = {{"apple", game::Flurry::BackEnd::None},
                        {"google", game::Flurry::BackEnd::Plugin},
                        {"chinaXiaomi", game::Flurry::BackEnd::Native},
                        {"simulator", game::Flurry::BackEnd::None}};
  for (const Case& c : cases) {
    FacadeHarness h(c.build, "", settings);
    // Stops here on a failed start, because the next line dereferences h.r.
    ASSERT_TRUE(h.started) << h.startError;
    game::Flurry& flurry = h.r->flurry.make(*h.r);
    EXPECT_EQ(flurry.backEnd(), c.backEnd) << c.build;
    callEverything(flurry);
    EXPECT_FALSE(h.loggedContaining("Q7XK2M9PZR4TB6WN8HCV")) << "the key stays out of the log";
  }

  FacadeHarness plugin("google", "", settings);
  game::Flurry& viaPlugin = plugin.r->flurry.make(*plugin.r);
  plugin.mark();
  callEverything(viaPlugin);
  // The whole list is compared, so this also proves silence: of the thirteen operations only the
  // four events reach the plugin. The count 12 arrives as the text "12" under "name", and "shark"
  // is merged into the event's own parameters.
  EXPECT_EQ(plugin.since(), (std::vector<std::string>{
                                "[analytics plugin] event launch",
                                "[analytics plugin] event coins {\"name\":\"12\"}",
                                "[analytics plugin] event run {\"level\":3}",
                                "[analytics plugin] event boss {\"level\":3,\"name\":\"shark\"}",
                            }));

  FacadeHarness native("chinaXiaomi", "", settings);
  game::Flurry& viaNative = native.r->flurry.make(*native.r);
  native.mark();
  callEverything(viaNative);
  // Here every operation reaches the native side. A parameter table crosses as JSON text, hence
  // the escaped quotes, while the name of "coins" crosses as a table. Keys come out in
  // alphabetical order, not argument order: uploadUserInfo("u1", 1, "g", 4, "Ann", 9) gives
  // groupId 9, groupName g, id u1, level 4, name Ann, type 1. The three mission calls differ by
  // their code, 0 for begin, 1 for complete and 2 for fail, and only the last carries a reason.
  EXPECT_EQ(native.since(), (std::vector<std::string>{
                                "googleCall.trackData(\"launch\")",
                                "googleCall.trackData(\"coins\", {\"name\":\"12\"})",
                                "googleCall.trackData(\"run\", \"{\\\"level\\\":3}\")",
                                "googleCall.trackData(\"boss\", \"{\\\"level\\\":3,\\\"name\\\":\\\"shark\\\"}\")",
                                "setUserInfo userId=u1",
                                "googleCall.trackUserInfo(\"{\\\"groupName\\\":\\\"g\\\",\\\"id\\\":\\\"u1\\\","
                                "\\\"name\\\":\\\"Ann\\\",\\\"type\\\":1}\")",
                                "setUserInfo userId=u1",
                                "googleCall.uploadUserInfo(\"{\\\"groupId\\\":9,\\\"groupName\\\":\\\"g\\\",\\\"id\\\":"
                                "\\\"u1\\\",\\\"level\\\":4,\\\"name\\\":\\\"Ann\\\",\\\"type\\\":1}\")",
                                "googleCall.buoControl(true)",
                                "googleCall.trackUserInfo(\"{\\\"id\\\":\\\"u1\\\",\\\"level\\\":5}\")",
                                "googleCall.trackReward(1, 2)",
                                "googleCall.trackMission(\"m1\", 0)",
                                "googleCall.trackMission(\"m1\", 1)",
                                "googleCall.trackMission(\"m1\", 2, \"crash\")",
                                "start share code111:AB12",
                                "googleCall.shareCode(\"AB12\")",
                            }));
}

engine::VirtualDeviceClock& clockOf(FacadeHarness& h) {
  // The cast to a reference throws std::bad_cast if the engine runs on another kind of clock, so a
  // test cannot go on with a clock it does not control.
  return dynamic_cast<engine::VirtualDeviceClock&>(h.engine->services().clock());
}

TEST(ShareGate, OpenOncePerLocalDay) {
  FacadeHarness h("google");
  // One minute before midnight: the later jump to 00:00:01 is only 61 seconds, so a gate that
  // counted 24 hours would fail this test.
  clockOf(h).set(engine::DateTime{2026, 3, 14, 23, 59, 0});
  game::SystemDataTimer gate(*h.r);
  EXPECT_TRUE(gate.gettime()) << "never shared";
  EXPECT_TRUE(h.logged("[systemDataTimer]: 20260314"));
  gate.settime();
  // The day is kept as one number, year * 10000 + month * 100 + day, here 20260000 + 300 + 14.
  // Such numbers grow with the date, across months and years too.
  EXPECT_EQ((*h.r->game)["data"]["shareTimer"], engine::Value(20260314));
  EXPECT_FALSE(gate.gettime());
  clockOf(h).set(engine::DateTime{2026, 3, 15, 0, 0, 1});
  EXPECT_TRUE(gate.gettime()) << "after midnight";
  // 20260313 is below the stored 20260314. A gate that only asked whether the day differs would
  // open here and give a second share.
  clockOf(h).set(engine::DateTime{2026, 3, 13, 12, 0, 0});
  EXPECT_FALSE(gate.gettime()) << "a clock set back keeps it closed";
}

TEST(FacebookLogin, SharesOnceADayAndOnlyThanksForAPostThatWentThrough) {
  FacadeHarness h("google");
  game::FacebookLogin share(*h.r);
  game::platform::SocialNetwork& social = h.platform().social;
  int shared = 0;
  auto onShared = [&] { ++shared; };

  // A failed post: no thanks, nothing counted, the day's share stays open.
  social.setFailRequests(true);
  share.sharefacebook(onShared);
  h.frames(3);
  // The login went through, so what follows is down to the failed post alone.
  EXPECT_TRUE(share.isloginfacebook());
  EXPECT_EQ(shared, 0);
  EXPECT_FALSE(h.alert());
  // The day is stored only after a post succeeds; storing it earlier would use up the day's share
  // on a failure.
  EXPECT_TRUE((*h.r->game)["data"]["shareTimer"].isNil());
  EXPECT_TRUE(h.logged("[FacebookLogin]: the post failed; nothing shared"));

  social.setFailRequests(false);
  share.sharefacebook(onShared);
  h.frames(3);
  EXPECT_EQ(shared, 1);
  // The failed attempt is not in this count, so one post stands after two tries.
  EXPECT_EQ(social.posts(), 1);
  ASSERT_TRUE(h.alert());
  EXPECT_EQ(h.alert()->message, "Thank you for sharing!");
  EXPECT_EQ(h.alert()->title, "");
  // Closes the thanks first, so that the alert read after the next share is the refusal and not
  // this one.
  h.engine->native().pressAlertButton("OK");
  EXPECT_TRUE(h.logged("[Facebook] POST me/feed \"Brumwing\""));

  // The third try falls on the day of the successful post: the player gets the limit message,
  // nothing is posted and the callback stays silent.
  share.sharefacebook(onShared);
  h.frames(3);
  ASSERT_TRUE(h.alert());
  EXPECT_EQ(h.alert()->message, "Maximum 1 time a day");
  EXPECT_EQ(social.posts(), 1);
  EXPECT_EQ(shared, 1);

  // Login answers are logged by type and phase, never their token.
  EXPECT_TRUE(h.logged("[FacebookLogin]: login answer type=session phase=login"));
  EXPECT_FALSE(h.loggedContaining("local-session-token"));
  EXPECT_FALSE(h.loggedContaining(game::ServiceParams(h.engine->services().settings()).facebookAppId()));
}

TEST(FacebookLogin, ARefusedLoginSharesNothing) {
  FacadeHarness h("apple");
  h.platform().social.setRefuseLogin(true);
  game::FacebookLogin share(*h.r);
  int done = 0;
  share.sharefacebook([&] { ++done; });
  // Both calls use the same counter, so a share callback wrongly run on the refusal would make it
  // 2. The login callback reports that an answer came, not that it was yes; callers must ask
  // isloginfacebook() for that.
  share.loginfacebook([&] { ++done; });
  h.frames(3);
  EXPECT_FALSE(share.isloginfacebook());
  EXPECT_EQ(done, 1) << "only loginfacebook's callback, on the answer";
  EXPECT_EQ(h.platform().social.posts(), 0);
  // A refused login brings up neither the thanks nor the daily limit message.
  EXPECT_FALSE(h.alert());
}

}  // namespace
