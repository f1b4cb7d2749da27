// Every screen that spends or pays coins, through the real executable, headless: two releases
// on its button that land in one frame (before the change of screen they ask for) act as the
// button means them, and the balance on disk shows it.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/DumpQuery.hpp"
#include "tests/support/GameProcess.hpp"
#include "tests/support/RecordFiles.hpp"
#include "tests/support/TempFolder.hpp"

namespace {

constexpr double kBalance = 100000;

struct Case {
  const char* name;
  /// Commands that reach the button.
  const char* before;
  /// The button, tapped twice in one frame (the topmost of that name), or a point "@X Y".
  const char* button;
  /// Commands after the taps, until the coins are taken.
  const char* after;
  /// The coins the two taps take together.
  double spent;
};

}  // namespace

TEST(PayOnce, TwoTapsInOneFrameTakeTheCoinsOfWhatTheyBuy) {
  const Case cases[] = {
      // The stake is taken once, by the one run that starts.
      {"challenge Play",
       "wait 2500\ntap Challenge\nwait 1200\ntap 100coins\ntap ok\nwait 700\ntap 100meters\ntap ok\nwait 500",
       "btn_play", "wait 500", 100},
      // The room only chooses the stake; the one lobby takes it when the channel answers.
      {"race room stake", "wait 2500\ntap Multiplayer\nwait 1000", "100", "wait 4000", 100},
      // Each release is a purchase of the next level: the first row's first costs 300, its second 600.
      {"skill purchase", "wait 2500\ntap Characters\nwait 1500", "@860 151", "wait 500", 900},
      // The second character, selected by a drag, costs 3000 once.
      {"character unlock",
       "wait 2500\ntap Characters\nwait 1500\ntouch began 192 560 1\nwait 50\ntouch moved 192 450 1\nwait 50\n"
       "touch moved 192 350 1\nwait 50\ntouch ended 192 350 1\nwait 1500\ntap player2\nwait 500",
       "btn_engok", "wait 1500", 3000},
      // The head-start dash is bought once per run.
      {"dash", "wait 2500\ntap btn_play\nwait 1000", "headstart", "wait 500", 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TempFolder dir;
    const std::string docs = dir / "docs", screen = dir / "screen.json";
    testsupport::launchOnce(docs, [](nlohmann::json& data) { data["coin"] = kBalance; });
    testsupport::LiveGame game(docs, "--seed 5");
    ASSERT_TRUE(game.send(std::string(c.before) + "\ndump " + screen)) << game.output();
    const nlohmann::json shown = testsupport::readDump(screen);
    const bool point = c.button[0] == '@';
    const std::string down =
        point ? std::string("touch began ") + (c.button + 1) : testsupport::touchOn(shown, c.button, "began", 1);
    const std::string up =
        point ? std::string("touch ended ") + (c.button + 1) : testsupport::touchOn(shown, c.button, "ended", 1);
    ASSERT_FALSE(down.empty()) << c.button << " is not on screen";
    ASSERT_TRUE(game.send(down + "\n" + up + "\n" + down + "\n" + up + "\nwait 17\n" + c.after)) << game.output();
    EXPECT_EQ(game.finish("quit"), 0) << game.output();
    EXPECT_EQ(testsupport::readRecord(docs, "Game")["data"]["coin"].get<double>(), kBalance - c.spent) << game.output();
  }
}
