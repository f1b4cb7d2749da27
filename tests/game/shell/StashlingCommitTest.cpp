// Changes that span several records: a purchase (a level in Fingure, its price taken in Game)
// cut at every step of its save is either whole on disk or not there at all, and the syncs a
// change makes are shared.
#include <gtest/gtest.h>

#include "engine/storage/MemoryFileSystem.hpp"
#include "tests/game/shell/StashlingHarness.hpp"

using engine::MemoryFileSystem;
using engine::Value;
using game::Record;
using testsupport::StashlingHarness;

namespace {

constexpr int kStartCoins = 1000;
constexpr int kPrice = 300;

struct Purchase {
  Record& game;
  Record& fingure;
};

Purchase open(game::Stashling& stash) {
  return {stash.create("Game").record.encrypt(), stash.create("Fingure").record.encrypt()};
}

double coins(Record& game) { return game["data"]["coin"].asNumber(); }
double level(Record& fingure) { return fingure["player"][1]["skill"][1].asNumber(); }

// Buys one level of skill 1 for character 1, in memory.
void buy(Purchase& p) {
  p.game["data"].set("coin", coins(p.game) - kPrice);
  p.fingure["player"].at(1).at("skill").set(1, level(p.fingure) + 1);
}

// Both records saved once, before any purchase.
void startWithSavedRecords(StashlingHarness& h) {
  auto stash = h.make();
  Purchase p = open(*stash);
  p.game["data"].set("coin", kStartCoins);
  p.fingure["player"].at(1).at("skill").set(1, 0);
  ASSERT_TRUE(game::saveTogether({&p.game, &p.fingure}));
}

}  // namespace

// The purchase's save cut after each of its changes (every durable write, rename and folder sync),
// then read by a new process with the integrity test on: the coins taken always equal the price
// of the levels saved, the files pass their test, and a later purchase saves whole again.
TEST(StashlingCommit, APurchaseCutAtAnyStepIsWholeOrAbsent) {
  int steps = 0;
  {
    StashlingHarness h;
    startWithSavedRecords(h);
    auto stash = h.make();
    Purchase p = open(*stash);
    const int before = h.fs.changeCount();
    buy(p);
    ASSERT_TRUE(game::saveTogether({&p.fingure, &p.game}));
    steps = h.fs.changeCount() - before;
  }
  ASSERT_GE(steps, 8);
  bool sawNew = false, sawOld = false;
  for (int cut = 0; cut <= steps; ++cut) {
    SCOPED_TRACE("cut after " + std::to_string(cut) + " of " + std::to_string(steps) + " changes");
    StashlingHarness h;
    startWithSavedRecords(h);
    {
      auto stash = h.make();
      Purchase p = open(*stash);
      buy(p);
      h.fs.cutPowerAfter(cut);
      game::saveTogether({&p.fingure, &p.game});
      h.fs.restorePower();
    }
    auto stash = h.make();
    auto game = stash->create("Game");
    auto fingure = stash->create("Fingure");
    EXPECT_TRUE(game.result.ok);
    EXPECT_TRUE(fingure.result.ok);
    EXPECT_TRUE(h.alerts.empty());
    Purchase p{game.record, fingure.record};
    const double taken = kStartCoins - coins(p.game);
    EXPECT_EQ(taken, kPrice * level(p.fingure));
    (level(p.fingure) == 1 ? sawNew : sawOld) = true;
    EXPECT_TRUE(h.leftovers().empty());
    EXPECT_FALSE(h.has("Stashling.commit"));

    // The next purchase, uncut, lands whole on top of whatever the cut left.
    const double levelBefore = level(p.fingure);
    buy(p);
    ASSERT_TRUE(game::saveTogether({&p.fingure, &p.game}));
    auto after = h.make();
    Purchase q = open(*after);
    EXPECT_EQ(level(q.fingure), levelBefore + 1);
    EXPECT_EQ(kStartCoins - coins(q.game), kPrice * level(q.fingure));
  }
  EXPECT_TRUE(sawNew && sawOld);
}

// A commit mark whose removal was lost must never move a later, unfinished save into place.
TEST(StashlingCommit, AStaleMarkDoesNotFinishALaterSave) {
  StashlingHarness h;
  startWithSavedRecords(h);
  {
    auto stash = h.make();
    Purchase p = open(*stash);
    buy(p);
    h.fs.failOn(MemoryFileSystem::Op::Remove, "Stashling.commit");
    ASSERT_TRUE(game::saveTogether({&p.fingure, &p.game}));
    h.fs.clearFailures();
    ASSERT_TRUE(h.has("Stashling.commit"));
    // A save of the game record alone, cut once its new files are written (after the stale mark's
    // removal and the two durable writes).
    p.game["data"].set("coin", 5);
    const std::string mark = h.file("Stashling.commit");
    h.fs.cutPowerAfter(3);
    p.game.save();
    h.fs.restorePower();
    ASSERT_TRUE(h.has("Game_new.json"));
    h.file("Stashling.commit") = mark;  // as if that removal had been lost in the cut too
  }
  auto stash = h.make();
  Purchase p = open(*stash);
  EXPECT_EQ(coins(p.game), kStartCoins - kPrice);
  EXPECT_EQ(level(p.fingure), 1);
  EXPECT_FALSE(h.has("Stashling.commit"));
  EXPECT_TRUE(h.leftovers().empty());
}

// Nothing is written when one record of the change cannot be saved; a failed rename after the
// commit point is finished by the next read.
TEST(StashlingCommit, FailuresLeaveTheWholeChangeOldOrFinishItLater) {
  struct Case {
    MemoryFileSystem::Op op;
    const char* path;
    bool newAfterReread;
  };
  const std::vector<Case> cases = {
      {MemoryFileSystem::Op::WriteDurably, "Game_new.hash", false},
      {MemoryFileSystem::Op::WriteDurably, "Stashling.commit", false},
      {MemoryFileSystem::Op::SyncFolder, "/docs", false},
      {MemoryFileSystem::Op::MoveUnsynced, "Game_new.json", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    StashlingHarness h;
    startWithSavedRecords(h);
    {
      auto stash = h.make();
      Purchase p = open(*stash);
      buy(p);
      h.fs.failOn(c.op, c.path);
      EXPECT_FALSE(game::saveTogether({&p.fingure, &p.game}));
      EXPECT_TRUE(h.sawLine("save failed!"));
      h.fs.clearFailures();
    }
    auto stash = h.make();
    Purchase p = open(*stash);
    EXPECT_EQ(level(p.fingure), c.newAfterReread ? 1 : 0);
    EXPECT_EQ(kStartCoins - coins(p.game), kPrice * level(p.fingure));
    EXPECT_TRUE(h.leftovers().empty());
  }
}

// Syncs per save: 4 for a record alone (two new files, a folder sync after each rename), and for a
// change of n records 2n + 3 (the new files, the mark, the folder at the commit and after the renames).
TEST(StashlingCommit, AChangeSharesItsSyncs) {
  StashlingHarness h;
  auto stash = h.make();
  Record& a = stash->create("Game").record;
  Record& b = stash->create("Mission").record;
  Record& c = stash->create("Fingure").record;
  const auto syncsOf = [&](auto save) {
    const int before = h.fs.syncCount();
    EXPECT_TRUE(save());
    return h.fs.syncCount() - before;
  };
  EXPECT_EQ(syncsOf([&] { return a.save(); }), 4);
  EXPECT_EQ(syncsOf([&] { return game::saveTogether({&a, &b}); }), 7);
  EXPECT_EQ(syncsOf([&] { return game::saveTogether({&a, &b, &c}); }), 9);
  EXPECT_EQ(syncsOf([&] { return game::saveTogether({&a, nullptr}); }), 4);
}
