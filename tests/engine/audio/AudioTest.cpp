/*
 * Checks the audio front end over an output that makes no sound and logs what it would play. Time
 * passes only through update calls of one fixed step, so the frame on which a sound ends can be
 * worked out from its length. SetUp writes small sound files and wires up the log, the output and
 * a listener; the tests then play, pause or stop, step frames, and compare the collected log lines
 * and finish events. Stops and natural ends both arrive during an update, so a test steps a frame
 * before it looks for them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/audio/Audio.hpp"
#include "engine/audio/NullAudioBackend.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/PhysicsScale.hpp"
#include "tests/engine/audio/SoundBytes.hpp"

using namespace engine::audio;

namespace {

class NullAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    // One folder per test and process: tests run side by side.
    folder =
        std::filesystem::path(::testing::TempDir()) / ("velmidash-audio-" + std::to_string(getpid()) + "-" +
                                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder / "music");
    soundbytes::write((folder / "music/a.wav").string(), soundbytes::wav(8000, 2000));  // 250 ms
    soundbytes::write((folder / "music/b.wav").string(), soundbytes::wav(8000, 800));   // 100 ms
    soundbytes::write((folder / "music/song.wav").string(), soundbytes::wav(8000, 8000));
    soundbytes::write((folder / "music/junk.mp3").string(), "not a sound at all");
    log.setEcho(false);
    log.addSink([this](std::string_view line) { lines.emplace_back(line); });
    auto backend = std::make_unique<NullAudioBackend>(log);
    // Taken before the move, because audio owns the backend afterwards; the pointer is good only
    // as long as audio lives.
    output = backend.get();
    audio = std::make_unique<Audio>(log, std::move(backend), folder.string());
    audio->addFinishedListener([this](const ChannelFinished& e) { finished.push_back(e); });
  }
  bool logged(const std::string& text) const { return std::find(lines.begin(), lines.end(), text) != lines.end(); }
  bool loggedPart(const std::string& part) const {
    return std::any_of(lines.begin(), lines.end(), [&](const auto& l) { return l.find(part) != std::string::npos; });
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) audio->update(engine::physics::kStepMs);
  }

  std::filesystem::path folder;
  engine::Log log;
  std::vector<std::string> lines;
  NullAudioBackend* output = nullptr;
  // Declared after log and lines, so it is destroyed before them and anything logged while it
  // shuts down still has somewhere to go.
  std::unique_ptr<Audio> audio;
  std::vector<ChannelFinished> finished;
};

TEST_F(NullAudio, LogsWhatWouldPlayWithChannelAndVolume) {
  audio->setMasterVolume(0.5f);
  audio->setVolume(6, 0.7f);
  audio->reserveChannels(5);
  const SoundId click = audio->loadSound("music/a.wav");
  const SoundId song = audio->loadStream("music/song.wav");
  // With channels 1 to 5 reserved, a play that names no channel gets the lowest one after them.
  EXPECT_EQ(audio->play(click), 6);
  EXPECT_EQ(audio->play(song, {.channel = 1, .loops = -1, .fadeInMs = 3000}), 1);
  audio->pauseAll();
  audio->resumeAll();
  audio->stop(1);
  audio->stop(1);  // idle: nothing to say
  // The logged volume is channel times master: 0.7 * 0.5 = 0.35 on channel 6, and 1 * 0.5 = 0.50
  // on channel 1. Pausing and resuming go by channel number, not by the order of the plays.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "audio: play music/a.wav channel 6 volume 0.35 loops 0",
                       "audio: play music/song.wav channel 1 volume 0.50 loops -1 fade 3000",
                       "audio: pause channel 1",
                       "audio: pause channel 6",
                       "audio: resume channel 1",
                       "audio: resume channel 6",
                       "audio: stop channel 1",
                   }));
}

TEST_F(NullAudio, SoundsEndAfterTheirLengthOfFrameTime) {
  struct Case {
    const char* name;
    int loops;
    int pauseFrames;  // paused this long after the 6th frame
    double endsAtMs;  // < 0: never
  };
  // loops counts the repeats after the first pass, so 2 gives 3 * 250 = 750 ms. Twelve paused
  // steps of 1000/60 ms add 200 ms, which moves the end to 450 ms.
  const std::vector<Case> cases = {
      {"once", 0, 0, 250},
      {"three passes", 2, 0, 750},
      {"paused time does not count", 0, 12, 250 + 12 * engine::physics::kStepMs},
      {"for ever", -1, 0, -1},
  };
  const SoundId a = audio->loadSound("music/a.wav");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    finished.clear();
    const int channel = audio->play(a, {.loops = c.loops});
    double now = 0;
    // The limit of 300 frames is 5 s, well past the latest expected end and twenty passes of the
    // endless sound.
    for (int frame = 1; frame <= 300 && finished.empty(); ++frame) {
      if (frame == 6) audio->pause(channel);
      // Without a pause in the case, this undoes the pause above before the update, so no time is
      // lost.
      if (frame == 6 + c.pauseFrames) audio->resume(channel);
      audio->update(engine::physics::kStepMs);
      now = frame * engine::physics::kStepMs;
    }
    if (c.endsAtMs < 0) {
      EXPECT_TRUE(finished.empty());
      EXPECT_TRUE(audio->isActive(channel));
      // The endless case must stay last: this stop is reported on the next update, and a case
      // after it would take that event for its own end.
      audio->stop(channel);
      continue;
    }
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_TRUE(finished[0].completed);
    EXPECT_EQ(finished[0].path, "music/a.wav");
    // The end must come on the first frame that reaches the length: not earlier, beyond rounding
    // in the sum, and less than one step late.
    EXPECT_GE(now, c.endsAtMs - 1e-6);
    EXPECT_LT(now, c.endsAtMs + engine::physics::kStepMs);
    EXPECT_FALSE(audio->isActive(channel));
  }
}

TEST_F(NullAudio, ChannelsAreChosenFreedAndReported) {
  audio->reserveChannels(5);
  const SoundId b = audio->loadSound("music/b.wav");
  const SoundId song = audio->loadStream("music/song.wav");
  std::vector<std::string> order;
  EXPECT_EQ(audio->play(b, {.onComplete = [&](const ChannelFinished&) { order.push_back("own"); }}), 6);
  audio->addFinishedListener([&](const ChannelFinished&) { order.push_back("listener"); });
  EXPECT_EQ(audio->play(b), 7);
  EXPECT_EQ(audio->play(b, {.channel = 2}), 2);  // reserved channels are still there to ask for
  for (int c = 8; c <= kChannelCount; ++c) EXPECT_EQ(audio->play(b, {.loops = -1}), c);
  // Channels 1, 3, 4 and 5 are idle here but reserved, so an automatic choice finds nothing and
  // returns 0.
  EXPECT_EQ(audio->play(b), 0);
  EXPECT_TRUE(loggedPart("no free channel for music/b.wav"));
  EXPECT_EQ(audio->play(b, {.channel = 33}), 0);
  EXPECT_TRUE(loggedPart("channel 33, which is not 1 to 32"));

  // 100 ms later channels 2, 6 and 7 have run out, in channel order; a play's own callback
  // comes before the listeners.
  frames(7);
  ASSERT_EQ(finished.size(), 3u);
  // Channel 2 gives the first "listener", channel 6 its "own" and then "listener", and channel 7
  // the last "listener". The endless sounds on 8 and up add nothing.
  EXPECT_EQ(order, (std::vector<std::string>{"listener", "own", "listener", "listener"}));
  EXPECT_EQ(audio->findFreeChannel(), 6);

  // A stop is reported on the next update, not while the caller is still in the middle of it;
  // a play on a busy channel stops what was there.
  finished.clear();
  audio->stop(8);
  EXPECT_TRUE(finished.empty());
  audio->play(b, {.channel = 9});
  frames(1);
  ASSERT_EQ(finished.size(), 2u);
  EXPECT_EQ(finished[0].channel, 8);
  EXPECT_FALSE(finished[0].completed);
  EXPECT_EQ(finished[1].channel, 9);
  EXPECT_FALSE(finished[1].completed);

  // One stream at a time: a second stream stops the first.
  finished.clear();
  audio->play(song, {.channel = 1, .loops = -1});
  audio->play(song, {.channel = 2, .loops = -1});
  // The short sound on channel 9 has played for only two steps, about 33 of its 100 ms, so the
  // stopped stream is the only event.
  frames(1);
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_EQ(finished[0].channel, 1);
  EXPECT_FALSE(audio->isActive(1));
  EXPECT_TRUE(audio->isActive(2));
}

TEST_F(NullAudio, ListenersMayPlayAndStopWhileEventsAreDelivered) {
  const SoundId b = audio->loadSound("music/b.wav");
  int chained = 0;
  audio->addFinishedListener([&](const ChannelFinished& e) {
    if (e.completed && chained < 3) {
      ++chained;
      audio->play(b, {.channel = e.channel});  // plays the same channel again
    }
  });
  audio->play(b, {.channel = 10});
  // One play and three repeats need about 400 ms; 60 frames give 1000 ms, enough to show that no
  // fifth play follows.
  frames(60);
  EXPECT_EQ(chained, 3);
  EXPECT_EQ(finished.size(), 4u);
  EXPECT_FALSE(audio->isActive(10));
}

TEST_F(NullAudio, VolumesCombineAndStayInRange) {
  // The channel volume is set before the master on purpose: the later master change has to reach
  // the output for channels already set, giving 0.8 * 0.5 = 0.4.
  audio->setVolume(3, 0.8f);
  audio->setMasterVolume(0.5f);
  EXPECT_FLOAT_EQ(output->channelVolume(3), 0.4f);
  EXPECT_FLOAT_EQ(output->channelVolume(4), 0.5f);
  audio->setVolume(3, 7.0f);
  EXPECT_FLOAT_EQ(audio->volume(3), 1.0f);
  audio->setVolume(3, NAN);
  EXPECT_FLOAT_EQ(audio->volume(3), 0.0f);
  audio->setMasterVolume(-1);
  EXPECT_FLOAT_EQ(audio->masterVolume(), 0.0f);
  audio->setVolume(0, 0.5f);
  EXPECT_TRUE(loggedPart("volume on channel 0"));
}

TEST_F(NullAudio, FilesThatCannotLoadAreReportedAndPlayNothing) {
  EXPECT_EQ(audio->loadSound("music/none.wav"), 0u);
  EXPECT_TRUE(logged("audio: cannot load music/none.wav: no such file"));
  EXPECT_EQ(audio->loadStream("music/junk.mp3"), 0u);
  EXPECT_TRUE(logged("audio: cannot load music/junk.mp3: not a WAV, Ogg Vorbis or MP3 file"));
  EXPECT_EQ(audio->play(0), 0);

  // Unloading a playing sound stops it first.
  const SoundId a = audio->loadSound("music/a.wav");
  const int channel = audio->play(a, {.loops = -1});
  audio->unload(a);
  frames(1);
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_FALSE(finished[0].completed);
  EXPECT_FALSE(audio->isActive(channel));
  // The id is dead after the unload, so playing it returns channel 0, just as playing the
  // failed-load id 0 does.
  EXPECT_EQ(audio->play(a), 0);
}

}  // namespace
