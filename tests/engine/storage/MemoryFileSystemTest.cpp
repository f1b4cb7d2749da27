/*
 * Exercises the in-memory file system's simulated faults: a power cut after a set number of
 * changes, and failures injected by operation and path. Each test builds its own instance, so no
 * files, counts or failures carry over.
 */
#include <gtest/gtest.h>

#include "engine/storage/MemoryFileSystem.hpp"

namespace {

using engine::MemoryFileSystem;

TEST(MemoryFileSystem, PowerCutStopsEveryLaterChange) {
  MemoryFileSystem fs;
  fs.cutPowerAfter(2);
  EXPECT_TRUE(fs.write("a_new.json", "new"));
  EXPECT_TRUE(fs.write("a.hash", "hash"));
  std::string error;
  EXPECT_FALSE(fs.rename("a_new.json", "a.json", &error));
  EXPECT_NE(error.find("power cut"), std::string::npos);
  EXPECT_FALSE(fs.replaceAtomically("b.json", "x"));
  EXPECT_FALSE(fs.makeFolder("dir"));
  EXPECT_TRUE(fs.read("a_new.json")) << "reads still work";
  // The refused rename, replace and folder do not add to the count of two writes.
  EXPECT_EQ(fs.changeCount(), 2);

  fs.restorePower();
  EXPECT_TRUE(fs.rename("a_new.json", "a.json"));
  EXPECT_EQ(fs.journal().back(), "rename a_new.json -> a.json");
}

TEST(MemoryFileSystem, WriteMeetingTheCutIsTorn) {
  MemoryFileSystem fs;
  fs.cutPowerAfter(0);
  EXPECT_FALSE(fs.write("a.json", "{\"coin\":10}"));
  // Of the 11 characters the first 5 land, half rounded down: a write can return false and still
  // leave a file.
  EXPECT_EQ(fs.files().at("a.json"), "{\"coi");
}

TEST(MemoryFileSystem, InjectedFailuresMatchKindAndPath) {
  MemoryFileSystem fs;
  fs.failOn(MemoryFileSystem::Op::Write, ".hash");
  EXPECT_TRUE(fs.write("Game.json", "{}"));
  EXPECT_FALSE(fs.write("Game.hash", "{}"));
  EXPECT_FALSE(fs.exists("Game.hash"));
  fs.failOn(MemoryFileSystem::Op::Read);
  EXPECT_FALSE(fs.read("Game.json"));
  fs.clearFailures();
  EXPECT_TRUE(fs.read("Game.json"));
  EXPECT_FALSE(fs.remove("missing")) << "removing what is not there fails";
}

}  // namespace
