// The volume store on a real database in a fresh documents folder, and the sound bank on the
// headless engine (whose sound output logs every play).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/storage/Database.hpp"
#include "game/shell/AudioBase.hpp"
#include "game/shell/Audios.hpp"
#include "game/shell/Registry.hpp"
#include "tests/support/DiskFull.hpp"
#include "tests/support/FileText.hpp"
#include "tests/support/TempFolder.hpp"

namespace {

using game::AudioBase;

/// A headless engine on a documents folder that outlives it, so a second one can relaunch there.
struct AudioFixture {
  // Builds the engine, then attaches the log sink before startServices, so lines written while the
  // services start are kept too. The sink captures `this`, so the fixture must stay at the address
  // where it was built.
  explicit AudioFixture(const std::string& docs) : engine(configFor(docs)) {
    engine.log().setEcho(false);
    engine.log().addSink([this](std::string_view line) { log.emplace_back(line); });
    std::string error;
    // A constructor cannot use the ASSERT macros, so a failed start is recorded as a test failure
    // and the test goes on.
    EXPECT_TRUE(engine.startServices(&error)) << error;
  }
  static engine::Config configFor(const std::string& docs) {
    engine::Config config;
    config.headless = true;
    config.docsDir = docs;
    config.resourcesDir = VELMIDASH_RESOURCES;
    return config;
  }
  // Looks for the text within single lines. The log grows from construction on, so a test that
  // wants only new lines clears it first.
  bool logged(std::string_view part) const {
    for (const auto& line : log) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  }
  float volume(int channel) { return engine.audio().volume(channel); }

  // The log outlives the engine, which may still write to it while it goes.
  std::vector<std::string> log;
  engine::Engine engine;
};

// Opens the database file itself instead of asking AudioBase, so a test sees what reached the disk
// and not what is held in memory. A file that cannot be opened gives an empty Value.
engine::Value storedLevel(const std::string& docs, const char* group) {
  auto db = engine::Database::open(docs + "/audiobase.db");
  return db ? db->run("SELECT value FROM audios WHERE name = ?", {group}).scalar() : engine::Value();
}

TEST(AudioBase, FirstLaunchMakesThreeFullLevelsAndEveryGroupIsAudible) {
  testsupport::TempFolder dir;
  AudioFixture f(dir.path());
  AudioBase base(f.engine);
  for (const char* group : {AudioBase::master, AudioBase::music, AudioBase::sound}) {
    EXPECT_TRUE(base.state(group)) << group;
    EXPECT_EQ(storedLevel(dir.path(), group), engine::Value(10)) << group;
  }
  // Level 10 is the top of the scale and comes out as volume 1.0. Channels 1 and 32 stand for the
  // music and the sound group.
  EXPECT_FLOAT_EQ(f.engine.audio().masterVolume(), 1.0f);
  EXPECT_FLOAT_EQ(f.volume(1), 1.0f);
  EXPECT_FLOAT_EQ(f.volume(32), 1.0f);
  EXPECT_EQ(f.engine.audio().reservedChannels(), 5);
}

// The sign of a stored level says whether the group is on: music at 7 becomes -7 when switched off
// and 7 again when switched on, so the chosen level is never lost while the group is silent.
TEST(AudioBase, OffAndOnKeepTheLevelAndSurviveARelaunch) {
  testsupport::TempFolder dir;
  {
    AudioFixture f(dir.path());
    AudioBase base(f.engine);
    base.adjust(AudioBase::music, 7);
    base.off(AudioBase::music);
    EXPECT_EQ(storedLevel(dir.path(), AudioBase::music), engine::Value(-7));
    EXPECT_FALSE(base.state(AudioBase::music));
    EXPECT_FLOAT_EQ(f.volume(1), 0.0f);
    EXPECT_FLOAT_EQ(f.volume(2), 0.0f);
    EXPECT_FLOAT_EQ(f.volume(3), 1.0f) << "the sound group is left alone";
    base.on(AudioBase::music);
    EXPECT_EQ(storedLevel(dir.path(), AudioBase::music), engine::Value(7));
    EXPECT_FLOAT_EQ(f.volume(1), 0.7f);
    EXPECT_FLOAT_EQ(f.volume(2), 0.7f);

    base.off(AudioBase::sound);
    // Zero has no sign to flip, so switching on cannot bring back a level that was set to 0; only
    // another adjust can.
    base.adjust(AudioBase::master, 0);
    base.on(AudioBase::master);
    EXPECT_FALSE(base.state(AudioBase::master)) << "a level of 0 stays silent after on";
    EXPECT_FLOAT_EQ(f.engine.audio().masterVolume(), 0.0f);
  }
  // The first fixture and its store are gone at the end of the block above, so everything checked
  // from here on was read from the file.
  AudioFixture relaunch(dir.path());
  AudioBase base(relaunch.engine);
  EXPECT_EQ(base.level(AudioBase::music), 7);
  // Sound was switched off without being adjusted, so its first level of 10 was saved as -10.
  EXPECT_EQ(base.level(AudioBase::sound), -10);
  EXPECT_EQ(base.level(AudioBase::master), 0);
  EXPECT_FALSE(base.state(AudioBase::sound));
  // The channel keeps its group's 0.7 although the master level is 0: the master volume is held
  // apart and not multiplied into the channel volumes.
  EXPECT_FLOAT_EQ(relaunch.volume(1), 0.7f);
  EXPECT_FLOAT_EQ(relaunch.volume(4), 0.0f);
  EXPECT_FLOAT_EQ(relaunch.volume(32), 0.0f);
}

TEST(AudioBase, AdjustSteps) {
  struct Case {
    double start;
    engine::Value direction;
    double level;
  };
  // Steps stop at the ends: "up" from 10 stays 10 and "down" from 0 stays 0. Numbers are rounded
  // to the nearest whole level, so 7.4 gives 7 and 7.5 gives 8. A number outside 0 to 10, an
  // unknown word or an empty value is not clamped but gives 0, so 11 ends at 0 and not at 10.
  const Case cases[] = {
      {10, "up", 10}, {5, "up", 6}, {5, "down", 4}, {0, "down", 0}, {3, 7.4, 7},    {3, 7.5, 8},
      {3, 10, 10},    {3, 0, 0},    {3, 11, 0},     {3, -1, 0},     {3, "loud", 0}, {3, {}, 0},
  };
  testsupport::TempFolder dir;
  AudioFixture f(dir.path());
  AudioBase base(f.engine);
  for (const Case& c : cases) {
    // A plain number sets the level whatever it was before, so one store can serve all cases
    // without carrying a result over to the next.
    base.adjust(AudioBase::sound, c.start);
    base.adjust(AudioBase::sound, c.direction);
    EXPECT_EQ(base.level(AudioBase::sound), c.level) << c.start << " " << c.direction.toString();
    EXPECT_EQ(storedLevel(dir.path(), AudioBase::sound), engine::Value(c.level));
    EXPECT_EQ(base.state(AudioBase::sound), c.level > 0);
  }
}

// A first launch may be cut anywhere while the store is made; the next launch completes it and
// keeps the rows that were written.
TEST(AudioBase, AStoreLeftHalfMadeIsCompletedAtTheNextLaunch) {
  struct Case {
    const char* what;
    std::vector<std::string> statements;
    double music;
  };
  const Case cases[] = {
      {"an empty database file", {}, 10},
      {"the table without rows", {"CREATE TABLE audios (name text PRIMARY KEY, value)"}, 10},
      {"one row written",
       {"CREATE TABLE audios (name text PRIMARY KEY, value)", "INSERT INTO audios VALUES ('music', -4)"},
       -4},
  };
  for (const Case& c : cases) {
    testsupport::TempFolder dir;
    {
      // The block closes this connection before the engine starts on the same file, as a cut
      // launch would have left it.
      auto db = engine::Database::open(dir / "audiobase.db");
      ASSERT_TRUE(db);
      for (const auto& sql : c.statements) ASSERT_TRUE(db->run(sql)) << sql;
    }
    AudioFixture f(dir.path());
    AudioBase base(f.engine);
    // In the last case music keeps its written -4, so it stays off with 4 remembered, while the
    // two missing groups are filled in with 10.
    EXPECT_EQ(base.level(AudioBase::music), c.music) << c.what;
    for (const char* group : {AudioBase::master, AudioBase::sound}) {
      EXPECT_EQ(storedLevel(dir.path(), group), engine::Value(10)) << c.what << " " << group;
    }
    // The completed store must also take changes, not just hold the right rows.
    base.off(AudioBase::sound);
    EXPECT_EQ(storedLevel(dir.path(), AudioBase::sound), engine::Value(-10)) << c.what;
  }
}

TEST(AudioBase, UnusableStoresAreLoggedAndTheGameGoesOnAtFullVolume) {
  struct Case {
    const char* what;
    std::function<void(const std::string& path)> make;
    const char* logged;
  };
  const Case cases[] = {
      {"a level that is not a number",
       [](const std::string& path) {
         auto db = engine::Database::open(path);
         // The value column has no declared type, so the database accepts the text 'loud' where a
         // number is expected and the fault shows only when the level is read.
         db->run("CREATE TABLE audios (name text PRIMARY KEY, value)");
         db->run("INSERT INTO audios VALUES ('music', 'loud')");
       },
       "[audiobase]: the music level \"loud\" is not a number; it counts as 10"},
  };
  for (const Case& c : cases) {
    testsupport::TempFolder dir;
    c.make(dir / "audiobase.db");
    AudioFixture f(dir.path());
    AudioBase base(f.engine);
    EXPECT_TRUE(f.logged(c.logged)) << c.what;
    EXPECT_EQ(base.level(AudioBase::music), 10) << c.what;
    EXPECT_FLOAT_EQ(f.volume(1), 1.0f) << c.what;
    base.off(AudioBase::music);  // still works in memory
    EXPECT_FLOAT_EQ(f.volume(1), 0.0f) << c.what;
  }
}

TEST(AudioBase, ADamagedStoreIsKeptAsideMadeAnewAndLaterChoicesLast) {
  struct Case {
    const char* what;
    std::function<void(const std::string& docs)> damage;
  };
  // Each case damages the store in another way: bytes that are no database at all, a real store
  // cut short, and a sound database whose table has the wrong columns.
  const Case cases[] = {
      {"not a database", [](const std::string& docs) { std::ofstream(docs + "/audiobase.db") << "not the levels"; }},
      {"truncated",
       [](const std::string& docs) {
         {
           AudioFixture f(docs);
           // The temporary AudioBase goes at the end of this statement and the engine at the end
           // of the block, so nothing holds the file open when it is cut.
           AudioBase(f.engine).off(AudioBase::sound);
         }
         // Leaves the first 4196 bytes. The store must be longer than that, since resize_file
         // would pad a shorter file with zeros instead of cutting it.
         std::filesystem::resize_file(docs + "/audiobase.db", 4096 + 100);
       }},
      {"other columns",
       [](const std::string& docs) {
         auto db = engine::Database::open(docs + "/audiobase.db");
         db->run("CREATE TABLE audios (group_name text PRIMARY KEY, level, extra)");
         // The music level 3 in this table must not be carried over: the new store starts at 10.
         db->run("INSERT INTO audios VALUES ('music', 3, 0)");
       }},
  };
  for (const Case& c : cases) {
    testsupport::TempFolder dir;
    c.damage(dir.path());
    // Taken before the launch, because making the AudioBase moves the file to another name.
    const std::string damaged = testsupport::fileText(dir / "audiobase.db");
    {
      AudioFixture f(dir.path());
      AudioBase base(f.engine);
      int repairs = 0;
      // Counts lines that begin with the message; each comparison adds 0 or 1. More than one would
      // mean the store was given up twice in one launch.
      for (const auto& line : f.log) repairs += line.find("[audiobase]: audiobase.db could not be used") == 0;
      EXPECT_EQ(repairs, 1) << c.what;
      EXPECT_TRUE(f.logged("kept it as audiobase.db.corrupt and started a new one")) << c.what;
      EXPECT_EQ(testsupport::fileText(dir / "audiobase.db.corrupt"), damaged) << c.what;
      EXPECT_EQ(base.level(AudioBase::music), 10) << c.what << ": the shipped levels";
      base.off(AudioBase::music);
    }
    // The first relaunch shows that the change reached the new store, the second that opening it
    // again did no harm.
    for (int relaunch = 1; relaunch <= 2; ++relaunch) {
      AudioFixture f(dir.path());
      AudioBase base(f.engine);
      EXPECT_EQ(base.level(AudioBase::music), -10) << c.what << ", relaunch " << relaunch;
      EXPECT_FALSE(base.state(AudioBase::music)) << c.what;
      EXPECT_FALSE(f.logged("could not be used")) << c.what << ", relaunch " << relaunch;
    }
  }
  // A second damaged store finds the first copy's name taken.
  testsupport::TempFolder dir;
  for (const char* text : {"first damage", "second damage"}) {
    // The stream is a temporary, so the text is flushed and the file closed before the engine
    // starts. In the second round it overwrites the good store that the first round made.
    std::ofstream(dir / "audiobase.db") << text;
    AudioFixture f(dir.path());
    AudioBase base(f.engine);
  }
  EXPECT_EQ(testsupport::fileText(dir / "audiobase.db.corrupt"), "first damage");
  EXPECT_EQ(testsupport::fileText(dir / "audiobase.db.corrupt2"), "second damage");
}

// A store that cannot be written (a full disk) is no damage: it is left where it is with its levels
// and the game plays at full volume in memory; once the disk has room, the next change finds the
// saved levels again and stores itself and what was changed meanwhile.
TEST(AudioBase, AFullDiskLeavesTheStoreWhereItIsUntilItCanBeUsed) {
  testsupport::TempFolder dir;
  {
    AudioFixture f(dir.path());
    AudioBase base(f.engine);
    base.off(AudioBase::music);
    base.adjust(AudioBase::sound, 4);
  }
  // Read after the first engine is gone, when music is saved as -10, sound as 4 and master as 10.
  const std::string saved = testsupport::fileText(dir / "audiobase.db");
  {
    AudioFixture f(dir.path());
    // Starts after the engine's services are up and before the store is opened, so it is the
    // opening of the store that meets the full disk.
    testsupport::DiskFull full;
    AudioBase base(f.engine);
    EXPECT_TRUE(f.logged("[audiobase]: cannot use audiobase.db now")) << "logged";
    EXPECT_EQ(base.level(AudioBase::music), 10);
    EXPECT_FLOAT_EQ(f.volume(1), 1.0f);
    // Changes the level in memory only; the file must stay byte for byte as it was.
    base.off(AudioBase::master);
    EXPECT_EQ(testsupport::fileText(dir / "audiobase.db"), saved);
    full.end();
    // This change finds the store usable again and loads the saved levels before it steps. Sound
    // therefore goes from the saved 4 to 5; from the 10 in memory it would have stayed at 10.
    // Music returns to its saved -10, and master keeps the -10 chosen while the disk was full.
    base.adjust(AudioBase::sound, AudioBase::up);
    EXPECT_TRUE(f.logged("[audiobase]: audiobase.db can be used again"));
    EXPECT_EQ(base.level(AudioBase::music), -10);
    EXPECT_FLOAT_EQ(f.volume(1), 0.0f);
    EXPECT_EQ(base.level(AudioBase::sound), 5);
    EXPECT_EQ(base.level(AudioBase::master), -10);
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "audiobase.db.corrupt"));
  EXPECT_EQ(storedLevel(dir.path(), AudioBase::music), engine::Value(-10));
  EXPECT_EQ(storedLevel(dir.path(), AudioBase::sound), engine::Value(5));
  EXPECT_EQ(storedLevel(dir.path(), AudioBase::master), engine::Value(-10));
}

// A damaged store goes aside with its write-ahead log, which holds its latest commits.
TEST(AudioBase, ADamagedStoreKeepsItsWriteAheadLogBesideIt) {
  testsupport::TempFolder dir;
  std::ofstream(dir / "audiobase.db") << "not the levels";
  std::ofstream(dir / "audiobase.db-wal") << "the latest commits";
  {
    AudioFixture f(dir.path());
    AudioBase base(f.engine);
  }
  EXPECT_EQ(testsupport::fileText(dir / "audiobase.db.corrupt"), "not the levels");
  // The log's name is the database's name with "-wal" added, so it has to follow the new name to
  // stay with its database. Left behind, it would lie beside the new store.
  EXPECT_EQ(testsupport::fileText(dir / "audiobase.db.corrupt-wal"), "the latest commits");
  EXPECT_EQ(storedLevel(dir.path(), AudioBase::music), engine::Value(10)) << "a new store in its place";
}

TEST(AudioBase, SuspendPausesAllAudioAndResumeGoesOn) {
  testsupport::TempFolder dir;
  AudioFixture f(dir.path());
  game::Registry registry(f.engine);
  game::Audios& bank = registry.music.make(registry);
  bank.bg_1();
  bank.player_coin();
  // The five reserved channels come first, so a freely placed effect lands on 6 while nothing else
  // plays there.
  const int effectChannel = 6;
  // Both must be playing before the suspend, or the pause checks would say nothing.
  ASSERT_TRUE(f.engine.audio().isActive(1));
  ASSERT_TRUE(f.engine.audio().isActive(effectChannel));
  f.engine.systemEvent(engine::SystemEvent::Suspend);
  EXPECT_TRUE(f.engine.audio().isPaused(1));
  EXPECT_TRUE(f.engine.audio().isPaused(effectChannel));
  f.engine.systemEvent(engine::SystemEvent::Resume);
  EXPECT_FALSE(f.engine.audio().isPaused(1));
  EXPECT_FALSE(f.engine.audio().isPaused(effectChannel));
}

TEST(Audios, EachSoundPlaysOnItsChannelWithItsLoopsAndFade) {
  testsupport::TempFolder dir;
  AudioFixture f(dir.path());
  game::Registry registry(f.engine);
  game::Audios& bank = registry.music.make(registry);
  ASSERT_TRUE(registry.audiobase) << "the bank's load makes the volume store";
  EXPECT_FALSE(f.logged("audio: cannot load")) << "every sound file is there";

  struct Case {
    void (game::Audios::*play)();
    const char* line;
  };
  const Case cases[] = {
      {&game::Audios::bg_1, "audio: play music/sr001.mp3 channel 1 volume 1.00 loops -1 fade 3000"},
      {&game::Audios::bg_boss, "audio: play music/sr004.mp3 channel 2 volume 1.00 loops -1 fade 3000"},
      {&game::Audios::gameover, "audio: play music/sr003.mp3 channel 1 volume 1.00 loops -1 fade 3000"},
      {&game::Audios::ui_correct, "audio: play music/ui_correct.wav channel 4 volume 1.00 loops 0"},
      {&game::Audios::ui_incorrect, "audio: play music/ui_incorrect.wav channel 4 volume 1.00 loops 0"},
      {&game::Audios::gameover_coin, "audio: play music/sr111.mp3 channel 5 volume 1.00 loops -1"},
      {&game::Audios::player_coin, "audio: play music/sr203.mp3 channel 6 volume 1.00 loops 0"},
      {&game::Audios::player_delaymine, "audio: play music/sr213.wav channel 6 volume 1.00 loops 0"},
  };
  for (const Case& c : cases) {
    // Frees the channels, so that each effect finds channel 6 open again, and the cleared log
    // keeps a line of an earlier case from matching.
    f.engine.audio().stopAll();
    f.log.clear();
    (bank.*c.play)();
    EXPECT_TRUE(f.logged(c.line)) << c.line;
  }

  // A track stops both music channels first, so one plays at a time.
  f.engine.audio().stopAll();
  bank.bg_1();
  bank.bg_boss();
  EXPECT_FALSE(f.engine.audio().isActive(1));
  EXPECT_TRUE(f.engine.audio().isActive(2));

  // bg_2 picks one of its two tracks each time, and restarts the music with its fade-in.
  std::set<std::string> picked;
  // If both tracks are equally likely, 40 rounds miss one of them with a chance of 2 in 2^40,
  // about 2 in a million million.
  for (int i = 0; i < 40; ++i) {
    f.log.clear();
    bank.bg_2();
    for (const char* track : {"music/sr002.mp3", "music/sr005.mp3"}) {
      if (f.logged(std::string("audio: play ") + track + " channel 2 volume 1.00 loops -1 fade 3000")) {
        picked.insert(track);
      }
    }
  }
  EXPECT_EQ(picked.size(), 2u);
}

}  // namespace
