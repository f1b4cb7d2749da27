// Input from a script through the real executable, headless: a suspended app takes no touches
// or keys, and of two fingers lifted on two buttons in one frame only the first navigates.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/DumpQuery.hpp"
#include "tests/support/GameProcess.hpp"
#include "tests/support/TempFolder.hpp"

// Two kinds of run check how scripted input is taken. The first plays a whole fixed script per
// input and reads the exit status and output. The second talks to a live game, because its touch
// positions must be looked up in a dump of the menu before the rest of the script can be written.
TEST(ScriptInput, TapsTouchesAndKeysFailWhileTheAppIsSuspended) {
  for (const char* input : {"tap btn_play", "tap 480 400", "touch began 480 400", "key back", "key back up"}) {
    testsupport::TempFolder dir;
    // The quit after the input would end the run with 0, so status 3 shows that the script stopped
    // at the input itself.
    const auto refused =
        testsupport::runGame(dir / "docs", std::string("wait 500\nsystem suspend\n") + input + "\nquit\n");
    EXPECT_EQ(refused.status, 3) << input << "\n" << refused.out;
    EXPECT_NE(refused.out.find("script error: 3: the app is suspended"), std::string::npos) << input << refused.out;
  }
  testsupport::TempFolder dir;
  // The counterpart: after a resume the same tap is accepted and the script reaches its quit.
  const auto resumed =
      testsupport::runGame(dir / "docs", "wait 2500\nsystem suspend\nwait 100\nsystem resume\ntap btn_play\nquit\n");
  EXPECT_EQ(resumed.status, 0) << resumed.out;
}

TEST(ScriptInput, OfTwoFingersLiftedOnTwoButtonsInOneFrameOnlyTheFirstNavigates) {
  struct Case {
    const char* first;
    const char* second;
    const char* scene;
    const char* overlay;
    const char* dropped;
  };
  // The same two buttons in both orders, so the winner must follow from which finger lifts first,
  // not from the button. With language first, the overlay opens over SceneWelcome and SceneFigure
  // is dropped.
  const Case cases[] = {
      {"Characters", "language", "SceneFigure", "",
       "scene request dropped: SceneOptionOverlay (another came first this frame)"},
      {"language", "Characters", "SceneWelcome", "SceneOptionOverlay",
       "scene request dropped: SceneFigure (another came first this frame)"},
  };
  for (const Case& c : cases) {
    testsupport::TempFolder dir;
    testsupport::LiveGame game(dir / "docs");
    const std::string menu = dir / "menu.json", after = dir / "after.json";
    ASSERT_TRUE(game.send("wait 2500\ndump " + menu)) << game.output();
    const nlohmann::json shown = testsupport::readDump(menu);
    const std::string down1 = testsupport::touchOn(shown, c.first, "began", 1);
    const std::string down2 = testsupport::touchOn(shown, c.second, "began", 2);
    ASSERT_FALSE(down1.empty() || down2.empty()) << c.first << ", " << c.second;
    // The 17 ms, about one frame at 60 per second, part the presses from the lifts. No wait stands
    // between the two lifts, which keeps them in one frame.
    ASSERT_TRUE(game.send(down1 + "\n" + down2 + "\nwait 17\n" + testsupport::touchOn(shown, c.first, "ended", 1) +
                          "\n" + testsupport::touchOn(shown, c.second, "ended", 2) + "\nwait 1500\ndump " + after))
        << game.output();
    const nlohmann::json dump = testsupport::readDump(after);
    EXPECT_EQ(dump["scene"], c.scene) << c.first;
    // With no overlay open the dump holds null, which is turned into the empty text the first case
    // expects.
    EXPECT_EQ(dump["overlay"].is_null() ? "" : dump["overlay"].get<std::string>(), c.overlay) << c.first;
    EXPECT_EQ(game.finish("quit"), 0);
    EXPECT_NE(game.output().find(c.dropped), std::string::npos) << game.output();
  }
}
