/*
 * Exercises LocalFileSystem on real files inside temporary folders: plain reads and writes,
 * refusals, atomic replacement and durable writes. Operations return a false result on failure and
 * can fill an error text, which several tests search for the path or the reason. The later tests
 * put awkward things in a file's place, such as a half-finished replacement, a FIFO or a symbolic
 * link, and check what the next operation does with them.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <vector>

#include "engine/storage/LocalFileSystem.hpp"
#include "tests/support/TempFolder.hpp"

namespace {

using engine::LocalFileSystem;
using testsupport::TempFolder;

TEST(LocalFileSystem, BasicOperations) {
  TempFolder dir;
  LocalFileSystem fs;
  std::string error;
  // Neither "a" nor "a/b" exists yet, so one call has to create both levels.
  std::string folder = dir / "a/b";
  ASSERT_TRUE(fs.makeFolder(folder, &error)) << error;
  EXPECT_TRUE(fs.makeFolder(folder)) << "an existing folder is no failure";

  std::string file = folder + "/x.json";
  // 7 bytes of JSON, a zero byte, "tail" and a newline make 13. The zero byte shows that content
  // is handled by length, not as a C string.
  std::string binary("{\"k\":1}\0tail\n", 13);
  ASSERT_TRUE(fs.write(file, binary, &error)) << error;
  EXPECT_TRUE(fs.exists(file));
  EXPECT_EQ(fs.read(file).value_or(""), binary);

  ASSERT_TRUE(fs.write(file, "short"));
  EXPECT_EQ(fs.read(file).value_or(""), "short") << "a write truncates";

  ASSERT_TRUE(fs.rename(file, folder + "/y.json", &error)) << error;
  EXPECT_FALSE(fs.exists(file));
  EXPECT_EQ(fs.read(folder + "/y.json").value_or(""), "short");

  ASSERT_TRUE(fs.remove(folder + "/y.json", &error)) << error;
  EXPECT_FALSE(fs.exists(folder + "/y.json"));
}

TEST(LocalFileSystem, FailuresGiveReasonsNamingThePath) {
  TempFolder dir;
  LocalFileSystem fs;
  std::string error;
  EXPECT_FALSE(fs.read(dir / "missing.json", &error));
  EXPECT_NE(error.find("missing.json"), std::string::npos);
  EXPECT_FALSE(fs.read(dir.path(), &error)) << "a folder is not a file";
  EXPECT_FALSE(fs.remove(dir / "missing.json", &error));
  EXPECT_FALSE(fs.rename(dir / "missing.json", dir / "other.json", &error));
  // Writing does not create missing parent folders; makeFolder has to come first.
  EXPECT_FALSE(fs.write(dir / "no/such/folder/f.txt", "x", &error));
  EXPECT_NE(error.find("f.txt"), std::string::npos);
}

TEST(LocalFileSystem, ReadOnlyFolderRefusesEveryChange) {
  TempFolder dir;
  LocalFileSystem fs;
  ASSERT_TRUE(fs.makeFolder(dir / "res/Data"));
  ASSERT_TRUE(fs.write(dir / "res/Data/Game.json", "{}"));
  // Marked only after its content is in place, because from here on the file system refuses to
  // change anything below it.
  fs.addReadOnlyFolder(dir / "res");

  std::string error;
  EXPECT_EQ(fs.read(dir / "res/Data/Game.json").value_or(""), "{}");
  EXPECT_FALSE(fs.write(dir / "res/Data/Game.json", "x", &error));
  EXPECT_NE(error.find("read-only"), std::string::npos);
  // The detour through ".." still leads into the protected folder, so comparing the raw path text
  // would not be enough to refuse it.
  EXPECT_FALSE(fs.replaceAtomically(dir / "res/../res/Data/Game.json", "x"));
  EXPECT_FALSE(fs.remove(dir / "res/Data/Game.json"));
  // Moving a file out counts as a change to the folder, even though the target lies outside it.
  EXPECT_FALSE(fs.rename(dir / "res/Data/Game.json", dir / "Game.json"));
  EXPECT_FALSE(fs.makeFolder(dir / "res/New"));
  EXPECT_EQ(fs.read(dir / "res/Data/Game.json").value_or(""), "{}");
  // A sibling whose name merely starts the same is not inside.
  EXPECT_TRUE(fs.write(dir / "resources.txt", "ok"));
}

TEST(LocalFileSystem, AtomicReplaceLeavesNoTemporaryFile) {
  TempFolder dir;
  LocalFileSystem fs;
  std::string file = dir / "Game.json";
  ASSERT_TRUE(fs.replaceAtomically(file, "first"));
  // The first call had no file to replace; this one does, and both must succeed.
  ASSERT_TRUE(fs.replaceAtomically(file, "second"));
  EXPECT_EQ(fs.read(file).value_or(""), "second");
  EXPECT_FALSE(fs.exists(LocalFileSystem::temporaryPathFor(file)));
}

TEST(LocalFileSystemDeathTest, AtomicReplaceCutBeforeTheRenameKeepsTheOldFile) {
  TempFolder dir;
  std::string file = dir / "Game.json";
  {
    LocalFileSystem fs;
    ASSERT_TRUE(fs.write(file, "{\"coin\":10}"));
  }
  // The child process dies at the worst moment: new content on disk, not yet renamed.
  EXPECT_EXIT(
      {
        LocalFileSystem fs;
        fs.setAtomicStepHook([](LocalFileSystem::AtomicStep step, const std::string&) {
          // _exit ends the child without running destructors, so its copy of the TempFolder cannot
          // delete the files the parent inspects next. Code 7 proves the hook was reached; 0 would
          // mean the replacement ran to its end.
          if (step == LocalFileSystem::AtomicStep::TempWritten) _exit(7);
        });
        fs.replaceAtomically(file, "{\"coin\":99}");
        _exit(0);
      },
      ::testing::ExitedWithCode(7), "");

  LocalFileSystem fs;
  EXPECT_EQ(fs.read(file).value_or(""), "{\"coin\":10}");
  EXPECT_EQ(fs.read(LocalFileSystem::temporaryPathFor(file)).value_or(""), "{\"coin\":99}")
      << "the cut really happened after the new content was written";
  // The next replace overwrites the leftover and completes.
  ASSERT_TRUE(fs.replaceAtomically(file, "{\"coin\":11}"));
  EXPECT_EQ(fs.read(file).value_or(""), "{\"coin\":11}");
}

}  // namespace

namespace {

// A FIFO (or a device) in a file's place is refused at once, for reading and for writing, instead
// of waiting forever for a writer or a reader.
TEST(LocalFileSystem, AFifoIsNoFile) {
  TempFolder dir;
  LocalFileSystem fs;
  const std::string fifo = dir / "Game.json";
  // Nobody opens the other end, so an ordinary blocking open of this FIFO would hang the test.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string error;
  EXPECT_FALSE(fs.read(fifo, &error));
  EXPECT_NE(error.find("not a file"), std::string::npos) << error;
  EXPECT_FALSE(fs.write(fifo, "x", &error));
  EXPECT_FALSE(fs.writeDurably(fifo, "x", &error));
  EXPECT_FALSE(fs.read("/dev/zero", &error)) << "a device is no file either";
  // exists() only says that something is there, and the refused writes have not removed the FIFO.
  EXPECT_TRUE(fs.exists(fifo));
}

TEST(LocalFileSystem, DurableWritesMovesAndFolderSyncs) {
  TempFolder dir;
  LocalFileSystem fs;
  std::string error;
  // The steps of a replacement done by hand: write the new content durably under another name,
  // move it over the old file, then sync the folder. The move changes only the folder entry, so it
  // is the folder sync that makes the new name last.
  ASSERT_TRUE(fs.writeDurably(dir / "a_new.json", "new", &error)) << error;
  ASSERT_TRUE(fs.write(dir / "a.json", "old"));
  ASSERT_TRUE(fs.moveUnsynced(dir / "a_new.json", dir / "a.json", &error)) << error;
  ASSERT_TRUE(fs.syncFolder(dir.path(), &error)) << error;
  EXPECT_EQ(fs.read(dir / "a.json").value_or(""), "new");
  EXPECT_FALSE(fs.exists(dir / "a_new.json"));
  EXPECT_FALSE(fs.syncFolder(dir / "missing", &error));
  // Protecting the folder itself covers the files directly in it, and the durable calls obey this
  // just as the plain ones do.
  fs.addReadOnlyFolder(dir.path());
  EXPECT_FALSE(fs.writeDurably(dir / "b.json", "x", &error));
  EXPECT_FALSE(fs.moveUnsynced(dir / "a.json", dir / "b.json", &error));
}

}  // namespace

namespace {

// Whatever a cut or a hand left where a temporary file goes (a link to a file outside, a dangling
// link, an old file) is removed, never written through: the file a link points at keeps its
// content, nothing appears where a dangling one points, and the new file is a regular one.
TEST(LocalFileSystem, TemporaryFilesAreMadeAfreshNeverThroughALink) {
  // One way of writing, with the name it writes first and the name to check afterwards. The two
  // differ only for the atomic replacement.
  struct Operation {
    const char* name;
    const char* temporary;  // where it writes first
    const char* result;     // where the new content ends
    std::function<bool(LocalFileSystem&, const std::string& folder, std::string* error)> write;
  };
  const std::vector<Operation> operations = {
      {"replace", "Game.json.tmp", "Game.json",
       [](LocalFileSystem& fs, const std::string& folder, std::string* error) {
         return fs.replaceAtomically(folder + "/Game.json", "new", error);
       }},
      {"durable write", "Game_new.json", "Game_new.json",
       [](LocalFileSystem& fs, const std::string& folder, std::string* error) {
         return fs.writeDurably(folder + "/Game_new.json", "new", error);
       }},
      {"batch", "Game_new.hash", "Game_new.hash",
       [](LocalFileSystem& fs, const std::string& folder, std::string* error) {
         // The planted name is the second of the two files, so the batch meets it after another
         // file has been handled.
         return fs.writeAllDurably({{folder + "/Game_new.json", "new"}, {folder + "/Game_new.hash", "new"}}, error);
       }},
  };
  enum class Plant { LinkOutside, DanglingLink, OldFile };
  for (const Operation& op : operations) {
    // Three operations by three plants make nine runs, each in a fresh folder so that no leftovers
    // carry over.
    for (Plant plant : {Plant::LinkOutside, Plant::DanglingLink, Plant::OldFile}) {
      // The trace shows the plant as a number: 0 for the outside link, 1 for the dangling link, 2
      // for the old file.
      SCOPED_TRACE(std::string(op.name) + " over plant " + std::to_string(static_cast<int>(plant)));
      TempFolder dir;
      LocalFileSystem fs;
      ASSERT_TRUE(fs.makeFolder(dir / "docs"));
      ASSERT_TRUE(fs.write(dir / "outside.txt", "precious"));
      const std::string planted = dir / (std::string("docs/") + op.temporary);
      bool planting = false;
      if (plant == Plant::LinkOutside) planting = ::symlink((dir / "outside.txt").c_str(), planted.c_str()) == 0;
      if (plant == Plant::DanglingLink) planting = ::symlink((dir / "gone.txt").c_str(), planted.c_str()) == 0;
      if (plant == Plant::OldFile) planting = fs.write(planted, "leftover of a cut");
      // Without this check a plant that could not be made would let the run pass with nothing in
      // the way.
      ASSERT_TRUE(planting);
      std::string error;
      EXPECT_TRUE(op.write(fs, dir / "docs", &error)) << error;
      EXPECT_EQ(fs.read(dir / "outside.txt").value_or(""), "precious");
      // A write through the dangling link would have created this file.
      EXPECT_FALSE(fs.exists(dir / "gone.txt"));
      const std::string result = dir / (std::string("docs/") + op.result);
      // The type is checked besides the content, because reading through a link could also give
      // "new".
      EXPECT_TRUE(fs.isRegularFile(result));
      EXPECT_EQ(fs.read(result).value_or(""), "new");
    }
  }
}

}  // namespace
