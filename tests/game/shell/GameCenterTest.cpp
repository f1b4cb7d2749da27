// The game-service facade: identifiers by platform, the Google sign-in question and its consent
// record, sign-ins that count only when the service says so, requests and screens per build, and
// the local stand-in's file after a cut save.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/storage/LocalFileSystem.hpp"
#include "game/shell/GameCenter.hpp"
#include "tests/game/shell/FacadeHarness.hpp"

namespace {

using testsupport::FacadeHarness;

// Fills integer slots 1, 2 and 3. A null argument leaves its slot absent rather than empty, which
// is how the tests make a table with nothing for some platform.
engine::Value ids(const char* gc, const char* google, const char* circle) {
  engine::Value table = engine::Value::table();
  if (gc) table.set(1, gc);
  if (google) table.set(2, google);
  if (circle) table.set(3, circle);
  return table;
}

// The raw text on disk, not the facade's own consent table, so a match shows that the answer was
// really saved. An unreadable file gives an empty string, and the searches in it then fail as
// ordinary expectations.
std::string gpgsFile(FacadeHarness& h) {
  engine::LocalFileSystem files;
  return files.read(h.engine->services().folders().documentPath("GPGS.json")).value_or("");
}

TEST(GameCenter, IdentifierTablePickedByPlatform) {
  const engine::Value full = ids("Velmidash.Leaderboard001", "CgkIui4bSoP_EAIQAB", "Velmidash_Leaderboard001");
  const engine::Value googleOnly = ids(nullptr, "CgkIui4bSoP_EAIQAB", nullptr);
  // For each build, the identifier expected from the table with all three slots and from the one
  // holding slot 2 alone. std::nullopt means that the build has no identifier there.
  struct Case {
    const char* build;
    std::optional<std::string> full, googleOnly;
  };
  // apple reads slot 1, google slot 2 and amazon slot 3. With only slot 2 filled, apple and amazon
  // get nothing: there is no falling back to another platform's slot.
  const Case cases[] = {
      {"apple", "Velmidash.Leaderboard001", std::nullopt},
      {"google", "CgkIui4bSoP_EAIQAB", "CgkIui4bSoP_EAIQAB"},
      {"amazon", "Velmidash_Leaderboard001", std::nullopt},
      {"nook", std::nullopt, std::nullopt},
      {"samsung", std::nullopt, std::nullopt},
      {"chinaXiaomi", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    // The flags in RE are computed from the device while the harness is constructed, so each build
    // needs a harness of its own.
    FacadeHarness h(c.build);
    EXPECT_EQ(game::GameCenter::identifierFor(h.r->RE, full), c.full) << c.build;
    EXPECT_EQ(game::GameCenter::identifierFor(h.r->RE, googleOnly), c.googleOnly) << c.build;
  }
}

TEST(GameCenter, GoogleAsksOnTheFirstLaunchAndKeepsTheAnswerInGPGS) {
  // Declared outside the blocks so that the folder outlives all three harnesses. Each block is one
  // launch, and its harness is destroyed before the next one opens the same documents.
  testsupport::TempFolder docs;
  {
    FacadeHarness h("google", docs.path());
    game::GameCenter& gc = h.r->gameCenter.make(*h.r);
    EXPECT_FALSE(h.r->isLoggedToGC);
    gc.init(true, true);
    auto question = h.alert();
    ASSERT_TRUE(question);
    EXPECT_EQ(question->title, "");
    EXPECT_EQ(question->message,
              "Do you want to login to the Google Play Game Services for leaderboards and achievements?");
    EXPECT_EQ(question->buttons, (std::vector<std::string>{"Yes", "No"}));
    EXPECT_NE(gpgsFile(h).find("\"isInited\":true"), std::string::npos) << "saved before the question";
    h.engine->native().pressAlertButton("No");
    h.frames(3);
    EXPECT_FALSE(h.r->isLoggedToGC);
    // A "No" is kept as a missing GGC key, not as false. Since isInited is already saved, the next
    // launch can tell "asked and refused" from "never asked".
    EXPECT_FALSE(gc.consent().hasValue("GGC"));
  }
  {
    // The next launch asks nothing; the leaderboards button asks again, and "Yes" signs in.
    FacadeHarness h("google", docs.path());
    game::GameCenter& gc = h.r->gameCenter.make(*h.r);
    gc.init(true, true);
    EXPECT_FALSE(h.alert());
    // While the player is signed out, show() raises the question instead of opening the panel, so
    // the panel is checked only after the second show() below.
    gc.show("leaderboards");
    ASSERT_TRUE(h.alert());
    h.engine->native().pressAlertButton("Yes");
    // Checked before any frame runs: the agreement is written on the press itself and does not
    // wait for the sign-in to succeed.
    EXPECT_NE(gpgsFile(h).find("\"GGC\":true"), std::string::npos);
    h.frames();  // the connection answers; the login request goes out
    EXPECT_TRUE(h.logged("[gameCenter]: connected to Google Play game services"));
    EXPECT_FALSE(h.r->isLoggedToGC) << "not signed in before the service accepts the login";
    // The sign-in takes two frames, one for the connection and one for the login. Running both at
    // once would hide a flag set too early, on the connection alone.
    h.frames();
    EXPECT_TRUE(h.r->isLoggedToGC);
    EXPECT_TRUE(h.logged("requestCallback(event)"));
    EXPECT_TRUE(h.logged(".type [login]"));
    EXPECT_TRUE(h.logged(".phase [loggedIn]"));
    EXPECT_FALSE(h.loggedContaining("local-player")) << "the answer's other fields stay out of the log";
    gc.show("leaderboards");
    EXPECT_TRUE(h.platform().gameService.panel().isOpen());
  }
  {
    // A player who agreed is signed in at launch without a question.
    FacadeHarness h("google", docs.path());
    h.r->gameCenter.make(*h.r).init(true, true);
    EXPECT_FALSE(h.alert());
    // One frame for the connection and one for the login, as after the "Yes" in the block before.
    h.frames(2);
    EXPECT_TRUE(h.r->isLoggedToGC);
  }
}

TEST(GameCenter, RefusedSignInsShowTheirAlertAndLeaveThePlayerSignedOut) {
  struct Case {
    const char* build;
    const char* message;
  };
  const Case cases[] = {{"apple", "Fail to login to Game Center."},
                        {"google", "Fail to login to Google Play game services."}};
  for (const Case& c : cases) {
    FacadeHarness h(c.build);
    // Set before init(), because init() may start the sign-in and the refusal has to be in place
    // by then.
    h.platform().gameService.setRefuseSignIn(true);
    game::GameCenter& gc = h.r->gameCenter.make(*h.r);
    gc.init(true, true);
    if (h.alert()) h.engine->native().pressAlertButton("Yes");  // Google's question
    // Enough for the longer path: Google connects and then logs in, while Apple's answer takes a
    // single frame.
    h.frames(3);
    auto alert = h.alert();
    ASSERT_TRUE(alert) << c.build;
    EXPECT_EQ(alert->title, "Error");
    EXPECT_EQ(alert->message, c.message);
    EXPECT_FALSE(h.r->isLoggedToGC) << c.build;
  }
}

TEST(GameCenter, RequestsGoToTheSignedInService) {
  FacadeHarness h("apple");
  game::GameCenter& gc = h.r->gameCenter.make(*h.r);
  game::platform::LocalGameService& service = h.platform().gameService;
  const engine::Value board = ids("Velmidash.Leaderboard001", "CgkIui4bSoP_EAIQAB", "Velmidash_Leaderboard001");
  const engine::Value achievement = ids("Velmidash.Achievement.001", "CgkIui4bSoP_EAIQBl", "Velmidash_Achievement_001");

  gc.request("setHighScore", board, 500);  // before the sign-in: dropped
  // Nothing is queued for later either: the only score found after the sign-in is the one from the
  // requests made then.
  EXPECT_FALSE(service.bestScore("Velmidash.Leaderboard001"));
  gc.init(true, true);
  h.frames();
  ASSERT_TRUE(h.r->isLoggedToGC);

  int answers = 0;
  gc.request("setHighScore", board, 500, [&](const game::platform::PlatformEvent&) { ++answers; });
  gc.request("setHighScore", board, 300);
  // The later 300 does not replace 500, so the service keeps the best score and not the latest.
  EXPECT_EQ(service.bestScore("Velmidash.Leaderboard001"), 500);
  gc.request("unlockAchievement", achievement);
  EXPECT_EQ(service.lastRequest()["achievement"]["identifier"], engine::Value("Velmidash.Achievement.001"));
  EXPECT_TRUE(service.lastRequest()["achievement"]["percentComplete"].isNil()) << "no value, no percentage";
  EXPECT_EQ(service.lastRequest()["achievement"]["showsCompletionBanner"], engine::Value(true));
  gc.request("unlockAchievement", achievement, 50);
  EXPECT_EQ(service.lastRequest()["achievement"]["percentComplete"], engine::Value(50));
  // The table has only slot 2, which Apple does not read, so no request goes out. Had one been
  // sent without a value, percentComplete would now be nil instead of the 50 left by the request
  // before.
  gc.request("unlockAchievement", ids(nullptr, "CgkIui4bSoP_EAIQBl", nullptr));  // nothing on this platform
  EXPECT_EQ(service.lastRequest()["achievement"]["percentComplete"], engine::Value(50));
  h.frames();
  // The answer comes with a frame, not inside request(). Only the first score passed a listener,
  // so the count stays 1 although the other requests were sent too.
  EXPECT_EQ(answers, 1) << "the caller's listener hears the answer";

  // The scores and achievements are kept in the documents folder.
  engine::LocalFileSystem files;
  // Reads the file itself, since bestScore() could be answered from memory.
  const auto kept = files.read(h.engine->services().folders().documentPath("LocalGameService.json"));
  ASSERT_TRUE(kept);
  EXPECT_NE(kept->find("\"Velmidash.Leaderboard001\": 500"), std::string::npos) << *kept;

  // An unknown screen name is logged and opens nothing, even for a signed-in player.
  gc.show("dashboard");
  EXPECT_TRUE(h.logged("error, unknown game center request."));
  EXPECT_FALSE(service.panel().isOpen());
  gc.show("achievements");
  EXPECT_TRUE(service.panel().isOpen());
  EXPECT_EQ(service.panel().title(), "Achievements");
  // Goes through real touch events on the button, so this also shows that the panel can be reached
  // and closed by a finger.
  EXPECT_TRUE(h.tapNamed("gameServiceDone"));
  EXPECT_FALSE(service.panel().isOpen());
}

TEST(GameCenter, AmazonSubmitsEveryRequestAsAScoreAndOpensTheLeaderboards) {
  FacadeHarness h("amazon");
  game::GameCenter& gc = h.r->gameCenter.make(*h.r);
  gc.init(true, true);
  EXPECT_FALSE(h.alert());
  // The unlock turns into submitScore with the slot 3 identifier "a_b" and the value 1 passed
  // here.
  gc.request("unlockAchievement", ids("a.b", "x", "a_b"), 1);  // not signed in: submitted all the same
  EXPECT_TRUE(h.logged("amazonCall.submitScore(\"a_b\", 1)"));
  gc.show("achievements");
  EXPECT_TRUE(h.logged("amazonCall.showGameCircle(\"leaderboards\") -> true"));
  // init() alone raised no question. On this build the sign-in state follows from show(), whose
  // call answered true.
  EXPECT_TRUE(h.r->isLoggedToGC);
  EXPECT_EQ(h.platform().gameService.panel().title(), "Leaderboards");

  // The player is signed in at this point, so the check below shows that a refused show() also
  // clears the flag and does not just leave it unset.
  h.platform().gameService.setRefuseSignIn(true);
  gc.show("leaderboards");
  EXPECT_FALSE(h.r->isLoggedToGC);
  ASSERT_TRUE(h.alert());
  EXPECT_EQ(h.alert()->message, "Fail to login to Amazon Game Circle.");
}

TEST(GameCenter, BuildsWithoutAServiceCallNothingAndSaySo) {
  for (const char* build : {"nook", "samsung", "chinaXiaomi"}) {
    FacadeHarness h(build);
    game::GameCenter& gc = h.r->gameCenter.make(*h.r);
    gc.init(true, true);
    // All three slots are filled, so the silence comes from the build having no service and not
    // from a missing identifier.
    gc.request("setHighScore", ids("a", "b", "c"), 10);
    gc.show("leaderboards");
    h.frames(2);
    EXPECT_FALSE(h.alert()) << build;
    EXPECT_FALSE(h.r->isLoggedToGC) << build;
    EXPECT_FALSE(h.platform().gameService.panel().isOpen()) << build;
    EXPECT_FALSE(h.loggedContaining("[game service]")) << build;
    // the button is not dead: the desktop's notice says there is no service, and a tap closes it
    EXPECT_TRUE(h.platform().notice.isOpen()) << build;
    EXPECT_EQ(h.platform().notice.title(), "Leaderboards");
  }
}

}  // namespace

// A score kept by the stand-in but cut between writing its temporary file and the rename leaves
// the old file whole and the temporary file behind; the next read removes it.
TEST(GameCenterDeathTest, TheStandInRemovesATemporaryFileLeftByACutSaveAtTheNextRead) {
  // Owns the folder for all three harnesses, including the one in the child process, so it must
  // outlive them.
  testsupport::TempFolder own;
  const std::string docs = own.path() + "/docs";
  const std::string file = docs + "/" + game::platform::LocalGameService::kFileName;
  {
    // A complete save first, in a block of its own, so that there is a whole old file with 500
    // before the cut one starts.
    FacadeHarness first("samsung", docs);
    first.platform().gameService.submitScore("Velmidash_Leaderboard001", 500);
  }
  // The block runs in a child process, so ending it leaves this test running while its files stay
  // on disk. Code 7 means that the hook was reached; a save that finished would exit with 0 and
  // fail the test.
  EXPECT_EXIT(
      {
        FacadeHarness cut("samsung", docs);
        auto& files = dynamic_cast<engine::LocalFileSystem&>(cut.engine->services().files());
        files.setAtomicStepHook([](engine::LocalFileSystem::AtomicStep step, const std::string& path) {
          if (step == engine::LocalFileSystem::AtomicStep::TempWritten &&
              path.find("LocalGameService") != std::string::npos) {
            // _exit runs no destructors, so nothing gets a chance to tidy up the temporary file,
            // much as when a process is killed.
            _exit(7);
          }
        });
        cut.platform().gameService.submitScore("Velmidash_Leaderboard001", 900);
        _exit(0);
      },
      ::testing::ExitedWithCode(7), "");
  // Without this the later check that the file is gone would pass even if it had never been
  // written.
  ASSERT_TRUE(std::filesystem::exists(engine::temporaryPathFor(file))) << "the cut came after the temporary file";

  FacadeHarness later("samsung", docs);
  // Must come before the existence check, because it is this read that removes the leftover. The
  // answer is 500, not the 900 of the cut save.
  EXPECT_EQ(later.platform().gameService.bestScore("Velmidash_Leaderboard001"), 500) << "the old file is whole";
  EXPECT_FALSE(std::filesystem::exists(engine::temporaryPathFor(file)));
  EXPECT_TRUE(later.loggedContaining("[game service] removed " + engine::temporaryPathFor(file))) << later.allLines();
}
