#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/Audio.hpp"
#include "engine/backend/AudioBackendChoice.hpp"
#include "engine/backend/sdl/SdlMixerBackend.hpp"
#include "engine/core/Log.hpp"

using namespace engine::audio;

namespace {

// Sets an environment variable for the length of a test.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class SdlMixer : public ::testing::Test {
 protected:
  void SetUp() override {
    log.setEcho(false);
    log.addSink([this](std::string_view line) { lines.emplace_back(line); });
  }
  bool loggedPart(const std::string& part) const {
    return std::any_of(lines.begin(), lines.end(), [&](const auto& l) { return l.find(part) != std::string::npos; });
  }
  engine::Log log;
  std::vector<std::string> lines;
};

TEST_F(SdlMixer, FallsBackToTheDummyDriverWhenNoDeviceOpens) {
  ScopedEnv env("SDL_AUDIODRIVER", "velmidash-no-such-driver");
  SdlMixerBackend mixer(log);
  ASSERT_TRUE(mixer.open());
  EXPECT_EQ(mixer.driver(), "dummy");
  EXPECT_TRUE(loggedPart("using the dummy driver"));
  // Only one mixer can be open at a time.
  SdlMixerBackend second(log);
  EXPECT_FALSE(second.open());
}

TEST_F(SdlMixer, WithoutASoundCardOnlySoundServersAreTriedBeforeTheDummyDriver) {
  if (std::filesystem::exists("/dev/snd")) GTEST_SKIP() << "this machine has a sound card";
  ScopedEnv env("SDL_AUDIODRIVER", nullptr);  // the game chooses
  SdlMixerBackend mixer(log);
  ASSERT_TRUE(mixer.open());
  EXPECT_NE(mixer.driver(), "alsa");
  if (mixer.driver() == "dummy") {
    EXPECT_TRUE(loggedPart("audio: no sound device (no sound card, no sound server); using the dummy driver"));
  }
}

TEST_F(SdlMixer, PlaysEachFormatAndReportsTheEndOnTheFrameThread) {
  // SDL's file-writing driver with no pause between buffers plays faster than real time, so the
  // sounds end as soon as the mixer has worked through them.
  ScopedEnv env("SDL_AUDIODRIVER", "disk");
  ScopedEnv file("SDL_DISKAUDIOFILE", "/dev/null");
  ScopedEnv pace("SDL_DISKAUDIODELAY", "0");
  Audio audio(log, makeAudioBackend(log, false), std::string(VELMIDASH_TEST_DATA) + "/audio");
  ASSERT_EQ(audio.backendName(), "sdl");
  std::vector<ChannelFinished> finished;
  audio.addFinishedListener([&](const ChannelFinished& e) { finished.push_back(e); });

  const SoundId wav = audio.loadSound("tone-250ms.wav");
  const SoundId ogg = audio.loadSound("tone-500ms.ogg");
  const SoundId mp3 = audio.loadStream("tone-500ms.mp3");
  ASSERT_NE(wav, 0u);
  ASSERT_NE(ogg, 0u);
  ASSERT_NE(mp3, 0u);
  audio.setVolume(4, 0.2f);
  EXPECT_EQ(audio.play(wav, {.channel = 4}), 4);
  EXPECT_EQ(audio.play(ogg), 1);
  EXPECT_EQ(audio.play(mp3, {.channel = 2, .fadeInMs = 100}), 2);
  // The dummy driver plays in real time or faster; give it a generous while.
  for (int i = 0; i < 500 && finished.size() < 3; ++i) {
    SDL_Delay(10);
    audio.update(10);
  }
  ASSERT_EQ(finished.size(), 3u);
  for (const auto& e : finished) EXPECT_TRUE(e.completed) << e.path;
  EXPECT_EQ(finished[0].path, "tone-250ms.wav");

  // A stop is reported as such, and the mixer's own report of it is not taken for an end.
  const int channel = audio.play(wav, {.loops = -1});
  audio.stop(channel);
  SDL_Delay(20);
  audio.update(20);
  ASSERT_EQ(finished.size(), 4u);
  EXPECT_FALSE(finished[3].completed);
  EXPECT_EQ(audio.loadSound("missing.wav"), 0u);
  EXPECT_TRUE(loggedPart("audio: cannot load missing.wav"));
}

}  // namespace
