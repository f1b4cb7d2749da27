// The rating prompt: due at the 10th counted result screen and every 10th after, its answers,
// the remind delay, builds that never ask, and "reviews.db" across launches and when damaged.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/storage/LocalFileSystem.hpp"
#include "game/shell/Reviews.hpp"
#include "tests/game/shell/FacadeHarness.hpp"
#include "tests/support/DiskFull.hpp"

namespace {

using testsupport::FacadeHarness;

// The two tens make the prompt due at the 10th screen and each 10th after it, and the 1 is the
// remind delay in days, tested below as 24 hours. The reference leads into the harness's registry,
// so it must not be used after the harness is gone.
game::Reviews& startPrompt(FacadeHarness& h) {
  game::Reviews& reviews = h.r->Reviews.make(*h.r);
  reviews.init(10, 10, 1, 416802735);
  return reviews;
}

// Runs result screens and answers every prompt with `answer`; the screens that asked (1 first).
std::vector<int> screensThatAsk(FacadeHarness& h, game::Reviews& reviews, int from, int to, const char* answer,
                                int* callbacks = nullptr) {
  std::vector<int> asked;
  for (int screen = from; screen <= to; ++screen) {
    // The callback holds the pointer by value, and a null pointer means that the caller does not
    // count. It may run later than this call, once an alert has been answered.
    reviews.run([callbacks] {
      if (callbacks) ++*callbacks;
    });
    // No alert means the screen did not ask. When there is one, its text and buttons are checked
    // here, so each test that uses this helper covers them too.
    if (auto alert = h.alert()) {
      EXPECT_EQ(alert->message, "Do you want to rate this game now?");
      EXPECT_EQ(alert->buttons, (std::vector<std::string>{"Yes", "Skip this time", "Remind me later."}));
      // Records the caller's own screen number, not the count in the store. After a relaunch with
      // 15 screens stored, the caller therefore has to go on from 16 for the numbers to agree.
      asked.push_back(screen);
      h.engine->native().pressAlertButton(answer);
      // The thanks hold back the callback, so without this press the callback of a "Yes" screen
      // would not run and the counts below would be one short.
      if (h.alert()) h.engine->native().pressAlertButton("OK");  // the thanks after "Yes"
    }
  }
  return asked;
}

// The cast is to a reference, so a harness with another kind of clock would throw std::bad_cast
// here and not hand back a null pointer.
engine::VirtualDeviceClock& clockOf(FacadeHarness& h) {
  return dynamic_cast<engine::VirtualDeviceClock&>(h.engine->services().clock());
}

TEST(Reviews, DueAtTheTenthCountedScreenAndEveryTenthAfterAcrossALaunch) {
  testsupport::TempFolder docs;
  {
    // The inner block is the first launch. Its harness is destroyed at the closing brace, before
    // the second one opens the same folder.
    FacadeHarness h("google", docs.path());
    game::Reviews& reviews = startPrompt(h);
    int callbacks = 0;
    EXPECT_EQ(screensThatAsk(h, reviews, 1, 15, "Skip this time", &callbacks), std::vector<int>{10});
    EXPECT_EQ(callbacks, 15) << "every screen's callback runs, the asking one after its answer";
    EXPECT_EQ(reviews.state().count, 15);
  }
  FacadeHarness h("google", docs.path());
  game::Reviews& reviews = startPrompt(h);
  EXPECT_EQ(reviews.state().count, 15) << "reviews.db survives the relaunch";
  // Counting goes on from the stored 15, so screens 16 to 31 pass the marks 20 and 30. Had the
  // count restarted at zero, the prompt would have come at the caller's screen 25 instead.
  EXPECT_EQ(screensThatAsk(h, reviews, 16, 31, "Skip this time"), (std::vector<int>{20, 30}));
}

TEST(Reviews, YesIsFinalAndOpensTheStoresRatingWhileCountingGoesOn) {
  struct Case {
    const char* build;
    const char* opened;  // a log line that shows where "Yes" led
  };
  const Case cases[] = {
      {"apple", "openUrl: https://apps.apple.com/app/id416802735"},
      {"google", "[store rating] popup for app 416802735, Nook nil, store google"},
  };
  for (const Case& c : cases) {
    FacadeHarness h(c.build);
    game::Reviews& reviews = startPrompt(h);
    int callbacks = 0;
    // After "Yes" at screen 10 the marks 20, 30 and 40 pass in silence, which is why the list
    // holds a single entry. The flag of 1 records that final answer, and the count still climbs to
    // 40.
    EXPECT_EQ(screensThatAsk(h, reviews, 1, 40, "Yes", &callbacks), std::vector<int>{10}) << c.build;
    EXPECT_TRUE(h.logged(c.opened)) << h.allLines();
    EXPECT_EQ(callbacks, 40);
    EXPECT_EQ(reviews.state().flag, 1);
    EXPECT_EQ(reviews.state().count, 40);
  }
}

TEST(Reviews, ThanksRunTheCallbackOnlyWhenClosed) {
  FacadeHarness h("google");
  game::Reviews& reviews = h.r->Reviews.make(*h.r);
  // With ones in place of tens, the first run already asks.
  reviews.init(1, 1, 1, 416802735);
  int callbacks = 0;
  reviews.run([&] { ++callbacks; });
  h.engine->native().pressAlertButton("Yes");
  auto thanks = h.alert();
  // Guards the dereference below. At this point "Yes" has closed the prompt and the thanks have
  // taken its place, with the callback still waiting.
  ASSERT_TRUE(thanks);
  EXPECT_EQ(thanks->message, "Thanks for your rating!");
  EXPECT_EQ(callbacks, 0);
  h.engine->native().pressAlertButton("OK");
  EXPECT_EQ(callbacks, 1);
}

TEST(Reviews, OddSettingsBecomeOne) {
  FacadeHarness h("google");
  game::Reviews& reviews = h.r->Reviews.make(*h.r);
  // Odd values do not disable the prompt: init still returns true. With 0 and -5 both treated as
  // 1, each of the three screens asks.
  EXPECT_TRUE(reviews.init(0, -5, 2.5, 416802735));
  EXPECT_EQ(screensThatAsk(h, reviews, 1, 3, "Skip this time"), (std::vector<int>{1, 2, 3}));
}

TEST(Reviews, RemindLaterAsksAgainOnceTheDelayHasPassed) {
  FacadeHarness h("google");
  game::Reviews& reviews = startPrompt(h);
  EXPECT_EQ(screensThatAsk(h, reviews, 1, 10, "Remind me later."), std::vector<int>{10});
  // The flag tells the answers apart: -1 after "Remind me later.", 0 after a skip and 1 after
  // "Yes".
  EXPECT_EQ(reviews.state().flag, -1);
  const int64_t answered = clockOf(h).epochSeconds();
  // The moment of the answer is stored in epoch seconds as a double, and the delay is measured
  // from it.
  EXPECT_EQ(reviews.state().time, static_cast<double>(answered));

  clockOf(h).set(engine::utcTimeOf(answered + 23 * 3600).date);
  EXPECT_TRUE(screensThatAsk(h, reviews, 11, 11, "Remind me later.").empty()) << "23 hours later";
  // Exactly 24 hours, 86400 seconds, is already enough. The prompt comes at screen 12, which is no
  // multiple of ten, so a pending reminder goes by time and not by the count.
  clockOf(h).set(engine::utcTimeOf(answered + 24 * 3600).date);
  EXPECT_EQ(screensThatAsk(h, reviews, 12, 12, "Skip this time"), std::vector<int>{12}) << "24 hours later";
  EXPECT_EQ(reviews.state().flag, 0);
}

TEST(Reviews, BuildsThatNeverAskStillCountAndCallBack) {
  struct Case {
    const char* build;
    // Whether the store rating can show its popup. The first two rows leave it true, so their
    // reason for not asking lies in the build itself; the google row is held back by this value
    // alone.
    bool popup;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"chinaXiaomi", true, {}},
      {"nook", true, {"[Reviews][init] Disabled. Invalid Nook ID!", "[Reviews][show] Disabled. Invalid Nook ID!"}},
      {"google",
       false,
       {"[Reviews][init] Disabled. Can not show popup for rateApp!",
        "[Reviews][show] Disabled. Can not show popup for rateApp!"}},
  };
  for (const Case& c : cases) {
    FacadeHarness h(c.build);
    // Has to come before init, which already looks at the popup and returns false without it.
    h.platform().storeRating.setAvailable(c.popup);
    game::Reviews& reviews = h.r->Reviews.make(*h.r);
    EXPECT_FALSE(reviews.init(10, 10, 1, 416802735)) << c.build;
    int callbacks = 0;
    EXPECT_TRUE(screensThatAsk(h, reviews, 1, 10, "Yes", &callbacks).empty()) << c.build;
    EXPECT_EQ(callbacks, 10) << c.build;
    EXPECT_EQ(reviews.state().count, 10) << c.build;
    for (const std::string& line : c.lines) EXPECT_TRUE(h.logged(line)) << c.build << ": " << line;
    // Applies to rows without expected lines: such a build must write nothing with "[Reviews]" in
    // it. For rows that do expect lines the condition is false from the start.
    EXPECT_FALSE(h.loggedContaining("[Reviews]") && c.lines.empty()) << c.build << " logs nothing";
  }
  FacadeHarness ios("apple");
  // A nil id disables the prompt on an Apple build, although the other three settings are the
  // usual ones.
  EXPECT_FALSE(ios.r->Reviews.make(*ios.r).init(10, 10, 1, engine::Value()));
  EXPECT_TRUE(ios.logged("[Reviews][init] Disabled. Invalid Apple ID!"));
}

TEST(Reviews, AFileThatIsNotADatabaseIsKeptAsideAndCountingGoesOn) {
  testsupport::TempFolder docs;
  const std::string path = docs / "reviews.db";
  engine::LocalFileSystem files;
  // The bad file must be in place before the harness starts, so that the first init finds it.
  ASSERT_TRUE(files.makeFolder(docs.path()));
  ASSERT_TRUE(files.write(path, "these are not the pages of a database, just words in a file\n"));
  FacadeHarness h("google", docs.path());
  game::Reviews& reviews = startPrompt(h);
  EXPECT_TRUE(h.loggedContaining("[Reviews] reviews.db could not be used")) << h.allLines();
  EXPECT_EQ(files.read(path + ".corrupt").value_or(""),
            "these are not the pages of a database, just words in a file\n");
  // Nothing can be carried over from the bad file, so counting begins at zero and the prompt comes
  // at the 10th screen.
  EXPECT_EQ(screensThatAsk(h, reviews, 1, 10, "Skip this time"), std::vector<int>{10});
}

// A store that cannot be written (a full disk) is left as it is: the screens are counted in memory
// meanwhile, and once it can be used they are added to the count it kept, so the prompt still
// comes at the tenth screen.
TEST(Reviews, AFullDiskLeavesTheStoreWhereItIsAndTheCountGoesOnOnceItHasRoom) {
  testsupport::TempFolder own;
  const std::string docs = own.path() + "/docs";
  {
    FacadeHarness first("samsung", docs);
    // The first launch leaves a count of 5 in the store, the base for the sums below.
    EXPECT_TRUE(screensThatAsk(first, startPrompt(first), 1, 5, "Skip this time").empty());
  }
  FacadeHarness h("samsung", docs);
  // The disk counts as full from this construction until end() is called, so init below already
  // meets the failure.
  testsupport::DiskFull full;
  game::Reviews& reviews = startPrompt(h);
  EXPECT_TRUE(h.loggedContaining("[Reviews] cannot use reviews.db now")) << h.allLines();
  EXPECT_TRUE(screensThatAsk(h, reviews, 6, 8, "Skip this time").empty());
  full.end();
  // Screen 9 is the first one after there is room again. The stored 5, the 3 counted in memory and
  // this one make 9, so the next screen is the 10th and asks.
  EXPECT_TRUE(screensThatAsk(h, reviews, 9, 9, "Skip this time").empty());
  EXPECT_TRUE(h.loggedContaining("[Reviews] reviews.db can be used again"));
  EXPECT_EQ(reviews.state().count, 9);
  EXPECT_EQ(screensThatAsk(h, reviews, 10, 10, "Skip this time"), std::vector<int>{10});
  // A store that is merely unusable for a while must not be moved aside, unlike the file with
  // foreign content in the test above.
  EXPECT_FALSE(std::filesystem::exists(docs + "/reviews.db.corrupt"));
}

}  // namespace
