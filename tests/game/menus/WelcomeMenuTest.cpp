// The welcome menu on the whole game: the missions panel's intro, tab and slides, the options
// button that waits for the panel, and what each build shows.
#include <gtest/gtest.h>

#include "game/menus/SceneWelcome.hpp"
#include "game/shell/Scenes.hpp"
#include "game/shell/Stashling.hpp"
#include "tests/game/menus/MenuGame.hpp"

namespace {

using game::SceneWelcome;
using menutest::MenuGame;

/// A screen between two showings of the menu, so that the menu is built again with new parameters.
class Blank : public engine::Scene {
  void onEnter() override { engine().scenes().purgeScene(engine().scenes().previousName()); }
};

SceneWelcome& welcome(MenuGame& g) {
  return *static_cast<SceneWelcome*>(g.engine->scenes().scene(game::Scenes::SceneWelcome));
}

/// Leaves the menu and comes back to it through the router with `num`.
void reenter(MenuGame& g, std::optional<double> num) {
  g.engine->scenes().registerScene("Blank", [] { return std::make_unique<Blank>(); });
  g.engine->scenes().gotoScene("Blank");
  g.frames(2);
  g.game->s->gotoSceneWelcome(num);
  g.frames(2);
}

TEST(WelcomeMenu, TheIntroEndsWithThePanelClosedAndTheTabOpensAndClosesIt) {
  MenuGame g;
  SceneWelcome& menu = welcome(g);
  EXPECT_EQ(g.overlay(), game::Scenes::OverlayAward) << "the daily reward lies over the menu";
  g.wait(900);
  EXPECT_EQ(menu.panelX(), SceneWelcome::kPanelIntroStart) << "the panel waits for the intro's second part";
  g.wait(1200);
  EXPECT_EQ(menu.panelX(), SceneWelcome::kPanelClosed);
  EXPECT_FALSE(menu.panelOpen());

  // The overlay is not modal: the tab beneath it answers.
  ASSERT_TRUE(g.tap("Missions"));
  EXPECT_TRUE(menu.panelOpen());
  EXPECT_EQ(g.logged("audio: play music/sr104.mp3 channel 6 volume 1.00 loops 0"), 1);
  g.wait(550);
  EXPECT_EQ(menu.panelX(), SceneWelcome::kPanelOpen);

  ASSERT_TRUE(g.tap("Missions"));
  EXPECT_TRUE(menu.panelOpen()) << "open until the closing slide ends";
  g.wait(550);
  EXPECT_EQ(menu.panelX(), SceneWelcome::kPanelClosed);
  EXPECT_FALSE(menu.panelOpen());
  EXPECT_NE(std::find_if(g.log.begin(), g.log.end(),
                         [](const std::string& l) { return l.rfind("audio: play music/sr105.mp3", 0) == 0; }),
            g.log.end());
}

TEST(WelcomeMenu, EnteredOpenTheOptionsButtonWaitsUntilThePanelHasClosed) {
  MenuGame g;
  reenter(g, 0);
  SceneWelcome& menu = welcome(g);
  g.wait(2100);
  EXPECT_EQ(menu.panelX(), SceneWelcome::kPanelOpen);
  EXPECT_TRUE(menu.panelOpen());
  ASSERT_TRUE(g.tap("btn_option"));
  EXPECT_EQ(g.overlay(), "") << "inert while the panel is open";

  ASSERT_TRUE(g.tap("Missions"));
  g.tap("btn_option");  // still sliding: nothing yet
  EXPECT_EQ(g.overlay(), "");
  g.wait(550);
  ASSERT_TRUE(g.tap("btn_option"));
  EXPECT_EQ(g.overlay(), game::Scenes::SceneOption);
}

TEST(WelcomeMenu, RowsAndButtonsOfEachBuild) {
  struct Case {
    const char* store;
    size_t rows;
    int figureButtons;  // character, challenge and (where shown) multiplayer
    int moreGames;
  };
  const Case cases[] = {
      {"google", 4, 3, 1},
      {"amazon", 4, 2, 1},
      {"chinaXiaomi", 3, 2, 1},
      {"china360", 3, 2, 0},
  };
  for (const Case& c : cases) {
    MenuGame g({{"store", c.store}, {"platform", "Android"}});
    g.wait(2100);
    EXPECT_EQ(welcome(g).rows(), c.rows) << c.store;
    EXPECT_EQ(g.shown("btn_figure"), c.figureButtons) << c.store;
    EXPECT_EQ(g.shown("btn_welcome"), c.moreGames) << c.store;
  }
}

TEST(WelcomeMenu, TheShareButtonGoesOnceTodaysShareIsMade) {
  MenuGame g(std::map<std::string, std::string>{{"clock", "2026-05-01T10:00:00"}});
  engine::Value& data = (*g.game->game)["data"];
  struct Case {
    engine::Value shareTimer;
    int shown;
  };
  const Case cases[] = {{engine::Value(), 1}, {20260430, 1}, {20260501, 0}};
  for (const Case& c : cases) {
    data.set("shareTimer", c.shareTimer);
    reenter(g, 0);
    g.wait(2100);
    EXPECT_EQ(g.shown("btn_go"), c.shown) << c.shareTimer.toString();
  }
}

TEST(WelcomeMenu, OnlyAccumulatingMissionsShowProgressAndEveryRowReadsItsTexts) {
  MenuGame g;
  game::Record& miss = *g.game->Miss;
  // Slot 1 gets an accumulating mission half done; the others stay single-run ones.
  miss["missionNum"].at(1).set("chooseid", 4);
  miss["mission"].at(4).set("nowValue", 10000);
  miss["missionNum"].at(3).set("chooseid", 99);  // a damaged slot: logged, no row
  reenter(g, 0);
  g.wait(2100);
  EXPECT_EQ(g.shown("bar_bg"), 1);
  EXPECT_EQ(welcome(g).rows(), 3u);
  EXPECT_EQ(g.shown("Score 20000 points in total"), 1);
  EXPECT_EQ(g.logged("[SceneWelcome]: slot 3 holds no known mission (99)"), 1);
}

}  // namespace
