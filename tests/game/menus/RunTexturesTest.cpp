// The welcome menu has the run's pictures decoded while it idles: every picture a run shows in
// its first frames, however it is entered from the menu, is one the menu warmed or already drew.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/display/Image.hpp"
#include "game/shell/Scenes.hpp"
#include "tests/game/menus/ChallengeGame.hpp"

namespace {

void shownTextures(const engine::Node& node, std::set<std::string>& out) {
  if (!node.isVisible) return;
  if (auto* group = dynamic_cast<const engine::Group*>(&node)) {
    for (auto& child : group->children()) shownTextures(*child, out);
  } else if (auto* image = dynamic_cast<const engine::Image*>(&node); image && image->loaded()) {
    out.insert(image->sheet() ? image->sheet()->texture() : image->file());
  }
}

std::set<std::string> shownTextures(engine::Display& display) {
  std::set<std::string> out;
  for (size_t l = 0; l < engine::kLayerCount; ++l) shownTextures(display.layer(static_cast<engine::Layer>(l)), out);
  return out;
}

}  // namespace

TEST(RunTextures, EveryPictureOfARunsFirstFramesWasWarmedByTheMenuOrDrawnThere) {
  enum class Way { Play, PlayAfterTheLesson, Challenge };
  for (const Way way : {Way::Play, Way::PlayAfterTheLesson, Way::Challenge}) {
    SCOPED_TRACE(static_cast<int>(way));
    menutest::ChallengeGame g;
    std::set<std::string> ready;
    g.engine->display().setTextureWarmer([&ready](const std::string& path) { ready.insert(path); });
    // Into the menu again, now with the warmer watching.
    g.game->s->gotoSceneFigure();
    g.wait(1000);
    g.game->s->gotoSceneWelcome();
    g.wait(3000);
    ASSERT_EQ(g.scene(), game::Scenes::SceneWelcome);
    EXPECT_FALSE(ready.empty());
    const std::set<std::string> menu = shownTextures(g.engine->display());
    ready.insert(menu.begin(), menu.end());

    if (way == Way::PlayAfterTheLesson) g.data().set("isHelp", 1);
    if (way == Way::Challenge) {
      g.game->s->gotoSceneGame(game::ChallengeTerms{}.toValue());
    } else {
      ASSERT_TRUE(g.tap("btn_play"));
    }
    for (int frame = 0; frame < 30; ++frame) {
      g.frames(1);
      ASSERT_EQ(g.scene(), game::Scenes::SceneGame);
      for (const std::string& texture : shownTextures(g.engine->display())) {
        EXPECT_TRUE(ready.count(texture)) << texture << " is decoded at its first draw in the run";
      }
    }
  }
}
