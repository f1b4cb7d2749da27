// Saves whose file work runs on the worker thread: they land in order, every later use of the
// files (a read, a save, the end of the app) waits for them, and a failure is told then.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/storage/LocalFileSystem.hpp"
#include "engine/storage/ValueJson.hpp"
#include "game/shell/Stashling.hpp"
#include "tests/support/TempFolder.hpp"

namespace {

struct BackgroundStore {
  testsupport::TempFolder dir;
  engine::LocalFileSystem files;
  engine::Log log;
  std::vector<std::string> lines;

  BackgroundStore() {
    log.setEcho(false);
    log.addSink([this](std::string_view line) { lines.emplace_back(line); });
  }
  std::unique_ptr<game::Stashling> make(bool background = true) {
    game::StashlingHost host{files, dir.path(), dir / "res", log};
    host.integrityKey = [](const std::string& id) -> std::optional<std::string> { return id + "-key"; };
    host.backgroundSaves = background;
    return std::make_unique<game::Stashling>(std::move(host));
  }
  /// The file as it is on disk this moment, waiting for nothing.
  engine::Value onDisk(const std::string& id) const {
    std::ifstream in(dir / (id + ".json"));
    std::stringstream text;
    text << in.rdbuf();
    return engine::fromJson(text.str()).value_or(engine::Value());
  }
  int logged(const std::string& line) const { return static_cast<int>(std::count(lines.begin(), lines.end(), line)); }
};

}  // namespace

TEST(StashlingBackground, SavesLandInOrderAndAReadWaitsForThem) {
  BackgroundStore store;
  auto stash = store.make();
  game::Record& game = stash->create("Game").record;
  game::Record& miss = stash->create("Mission").record;
  game.set("coin", 10);
  miss.set("done", 1);
  game::saveInBackground({&game, &miss});
  game.set("coin", 20);  // the save has its text already: a later change is not in it
  game::saveInBackground({&game});

  game::Record& again = stash->create("Again").record;  // a read: it waits for both saves
  (void)again;
  EXPECT_EQ(store.onDisk("Game").get("coin"), engine::Value(20));
  EXPECT_EQ(store.onDisk("Mission").get("done"), engine::Value(1));
  EXPECT_FALSE(store.files.exists(stash->commitMarkPath()));

  game.set("coin", 30);
  game::saveInBackground({&game});
  EXPECT_TRUE(game.save()) << "a save at once comes after the one under way";
  EXPECT_EQ(store.onDisk("Game").get("coin"), engine::Value(30));
}

TEST(StashlingBackground, TheEndOfTheAppLeavesTheLastSaveOnDisk) {
  BackgroundStore store;
  auto stash = store.make();
  game::Record& game = stash->create("Game").record;
  game::Record& miss = stash->create("Mission").record;
  game.set("coin", 250);
  miss.set("done", 2);
  game::saveInBackground({&game, &miss});
  stash.reset();
  EXPECT_EQ(store.onDisk("Game").get("coin"), engine::Value(250));
  EXPECT_EQ(store.onDisk("Mission").get("done"), engine::Value(2));
  // And the next start reads them whole.
  auto next = store.make();
  EXPECT_EQ(next->create("Game").record.get("coin"), engine::Value(250));
}

TEST(StashlingBackground, AFailureIsToldWhenTheNextUseWaitsAndTheOldFileStays) {
  BackgroundStore store;
  auto stash = store.make();
  game::Record& game = stash->create("Game").record;
  game.set("coin", 1);
  ASSERT_TRUE(game.save());
  store.files.addReadOnlyFolder(store.dir.path());
  game.set("coin", 2);
  game::saveInBackground({&game});
  EXPECT_EQ(store.logged("save failed!"), 0) << "nothing is told while the save may be under way";
  stash->finishBackgroundSaves();
  EXPECT_EQ(store.logged("save failed!"), 1);
  EXPECT_EQ(store.onDisk("Game").get("coin"), engine::Value(1));
}

TEST(StashlingBackground, AHostWithoutBackgroundSavesSavesAtOnce) {
  BackgroundStore store;
  auto stash = store.make(false);
  game::Record& game = stash->create("Game").record;
  game.set("coin", 5);
  game::saveInBackground({&game});
  EXPECT_EQ(store.onDisk("Game").get("coin"), engine::Value(5));
}
