// A skill bought on the character screen, with the process killed after each durable write, move
// and folder sync of its save: the next start finds the coins taken equal to the price of the
// levels saved, every time.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/storage/LocalFileSystem.hpp"
#include "game/shell/Stashling.hpp"
#include "tests/game/menus/FigureGame.hpp"

namespace {

constexpr double kStartCoins = 1000;
constexpr double kLevelOnePrice = 300;  // skill 1's first level

engine::LocalFileSystem& diskOf(menutest::FigureGame& g) {
  return dynamic_cast<engine::LocalFileSystem&>(g.engine->services().files());
}

// Opens the character screen with the shipped records and arms a hook for the purchase's file steps.
void buyWithHook(const testsupport::TempFolder& folder, engine::LocalFileSystem::AtomicStepHook hook) {
  menutest::FigureGame g(&folder);
  g.open();
  diskOf(g).setAtomicStepHook(std::move(hook));
  g.pressBuy(1);
  diskOf(g).setAtomicStepHook({});
}

struct Saved {
  double coins;
  double level;
};

// What the next start reads (a cut change is finished or dropped by this read).
Saved readBack(const std::string& docs) {
  engine::LocalFileSystem files;
  engine::Log log;
  log.setEcho(false);
  game::Stashling stash(game::StashlingHost(files, docs, VELMIDASH_RESOURCES, log));
  stash.DeveloperMode();
  game::Record& game = stash.create("Game").record;
  game::Record& fingure = stash.create("Fingure").record;
  return {game["data"]["coin"].asNumber(), fingure["player"][1]["skill"][1].asNumber()};
}

}  // namespace

TEST(PurchaseCutDeathTest, AKillAtAnyStepOfASkillPurchaseKeepsCoinsAndLevelsTogether) {
  // The records before the purchase: character 1, skill 1 at level 0, 1000 coins.
  testsupport::TempFolder pristine;
  {
    menutest::FigureGame g(&pristine);
    g.own({1}, 1);
    g.setLevel(1, 1, 0);
    g.data().set("coin", kStartCoins);
    ASSERT_TRUE(game::saveTogether({g.game->game, g.game->Fingure}));
  }
  const auto fresh = [&](const testsupport::TempFolder& into) {
    std::filesystem::copy(pristine / "docs", into / "docs", std::filesystem::copy_options::recursive);
  };

  int steps = 0;
  {
    testsupport::TempFolder whole;
    fresh(whole);
    buyWithHook(whole, [&](engine::LocalFileSystem::AtomicStep, const std::string&) { ++steps; });
    const Saved saved = readBack(whole / "docs");
    ASSERT_EQ(saved.level, 1);
    ASSERT_EQ(saved.coins, kStartCoins - kLevelOnePrice);
  }
  ASSERT_GE(steps, 10) << "four new files, the mark, the renames and the syncs";

  bool sawOld = false, sawNew = false;
  for (int cut = 1; cut <= steps; ++cut) {
    SCOPED_TRACE("killed after step " + std::to_string(cut) + " of " + std::to_string(steps));
    testsupport::TempFolder folder;
    fresh(folder);
    EXPECT_EXIT(
        {
          int step = 0;
          buyWithHook(folder, [&](engine::LocalFileSystem::AtomicStep, const std::string&) {
            if (++step == cut) _exit(7);
          });
          _exit(0);
        },
        ::testing::ExitedWithCode(7), "");
    const Saved saved = readBack(folder / "docs");
    EXPECT_EQ(kStartCoins - saved.coins, kLevelOnePrice * saved.level);
    (saved.level == 1 ? sawNew : sawOld) = true;
    EXPECT_FALSE(std::filesystem::exists(folder / "docs/Stashling.commit"));
  }
  EXPECT_TRUE(sawOld && sawNew);
}
