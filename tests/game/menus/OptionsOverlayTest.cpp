// The options overlay on the whole game: its switches over "audiobase.db" and `isHelp`, the
// clicks they make, and where its back button leads.
#include <gtest/gtest.h>

#include "engine/storage/Database.hpp"
#include "game/shell/AudioBase.hpp"
#include "game/shell/Scenes.hpp"
#include "game/shell/Stashling.hpp"
#include "tests/game/menus/MenuGame.hpp"

namespace {

using menutest::MenuGame;

/// The level stored for a group, read from the database file itself.
double storedLevel(MenuGame& g, const char* group) {
  auto db = engine::Database::open(g.dir / "docs/audiobase.db");
  if (!db) return 99;
  return db->run("SELECT value FROM audios WHERE name = ?", {group}).scalar().asNumber(99);
}

int clicks(const MenuGame& g) {
  int n = 0;
  for (const std::string& line : g.log) n += line.rfind("audio: play music/ui_correct.wav channel 4", 0) == 0;
  return n;
}

TEST(OptionsOverlay, SwitchesChangeTheVolumeStoreAndTheTutorialFlag) {
  MenuGame g;
  g.wait(2100);
  ASSERT_TRUE(g.tap("btn_option"));
  ASSERT_EQ(g.overlay(), game::Scenes::SceneOption);
  const int before = clicks(g);

  // Music: one tap clicks twice (press and release) and stores the muted level.
  ASSERT_TRUE(g.tap("btn_music_on"));
  EXPECT_EQ(clicks(g) - before, 2);
  EXPECT_EQ(storedLevel(g, "music"), -10);
  EXPECT_FALSE(g.game->audiobase->state(game::AudioBase::music));
  EXPECT_EQ(g.shown("btn_music_off"), 1);
  ASSERT_TRUE(g.tap("btn_music_off"));
  EXPECT_EQ(storedLevel(g, "music"), 10);
  EXPECT_EQ(g.shown("btn_music_off"), 0);

  // Sound: the on picture gives way to the off one.
  ASSERT_TRUE(g.tap("btn_sound_on"));
  EXPECT_EQ(storedLevel(g, "sound"), -10);
  EXPECT_EQ(g.shown("btn_sound_on"), 0);
  EXPECT_EQ(g.shown("btn_sound_off"), 1);

  // The tutorial choices click once and set isHelp; the chosen one again changes nothing.
  const engine::Value& data = (*g.game->game)["data"];
  EXPECT_EQ(data.get("isHelp").asNumber(), 0);
  const int beforeChoice = clicks(g);
  ASSERT_TRUE(g.tap("tutorial_2_1"));
  EXPECT_EQ(clicks(g) - beforeChoice, 1);
  EXPECT_EQ(data.get("isHelp").asNumber(), 1);
  EXPECT_EQ(g.shown("tutorial_1_1"), 1);
  EXPECT_EQ(g.shown("tutorial_2"), 1);
  ASSERT_TRUE(g.tap("tutorial_2"));
  EXPECT_EQ(data.get("isHelp").asNumber(), 1);
  EXPECT_EQ(g.shown("tutorial_2"), 1);

  // Back closes it; the menu answers again, and the options reopen as they were left.
  ASSERT_TRUE(g.tap("option_back"));
  EXPECT_EQ(g.overlay(), "");
  ASSERT_TRUE(g.tap("btn_option"));
  EXPECT_EQ(g.shown("btn_sound_off"), 1);
  EXPECT_EQ(g.shown("tutorial_1_1"), 1);
}

TEST(OptionsOverlay, BackActsWhereverTheFingerIsLiftedAndReturnsToThePause) {
  MenuGame g;
  // A stand-in for the pause overlay.
  g.engine->scenes().registerScene(game::Scenes::ScenePause, [] { return std::make_unique<engine::Scene>(); });
  g.game->s->gotoSceneOption(true);
  g.frames(2);
  ASSERT_EQ(g.overlay(), game::Scenes::SceneOption);
  engine::Node* back = engine::findTouchable(*g.engine, "option_back", 1);
  ASSERT_TRUE(back);
  const engine::Box b = back->contentBounds();
  g.engine->touchEvent(engine::TouchPhase::Began, b.centerX(), b.centerY(), 1);
  g.frames(1);
  g.engine->touchEvent(engine::TouchPhase::Moved, 20, 20, 1);
  g.engine->touchEvent(engine::TouchPhase::Ended, 20, 20, 1);
  g.frames(2);
  EXPECT_EQ(g.overlay(), game::Scenes::ScenePause);
}

TEST(OptionsOverlay, TopRowByBuild) {
  struct Case {
    std::map<std::string, std::string> device;
    int leaderboards, moreGames;
    const char* leaderboardFrame;
  };
  const Case cases[] = {
      {{{"store", "google"}, {"platform", "Android"}}, 1, 0, "btn_gamecenter"},
      {{{"store", "apple"}, {"platform", "iPhone OS"}}, 1, 1, "btn_gamecenterIOS"},
      {{{"store", "chinaXiaomi"}, {"platform", "Android"}}, 0, 1, ""},
      {{{"store", "china360"}, {"platform", "Android"}}, 0, 0, ""},
  };
  for (const Case& c : cases) {
    MenuGame g(c.device);
    g.game->s->gotoSceneOption();
    g.frames(2);
    EXPECT_EQ(g.shown("btn_gamecenter") + g.shown("btn_gamecenterIOS"), c.leaderboards) << c.device.at("store");
    if (c.leaderboards) {
      EXPECT_EQ(g.shown(c.leaderboardFrame), 1) << c.device.at("store");
    }
    EXPECT_EQ(g.shown("btn_moregame"), c.moreGames) << c.device.at("store");
  }
}

}  // namespace
