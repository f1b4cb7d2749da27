/*
 * Runs a whole headless engine on a real sound file and checks that the sound's end is delivered
 * by the frame whose summed step time covers its length, so the result does not depend on how fast
 * the machine runs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/Engine.hpp"
#include "engine/physics/PhysicsScale.hpp"
#include "tests/engine/audio/SoundBytes.hpp"

using namespace engine;

namespace {

TEST(AudioStage, HeadlessRunsKeepSoundTimeOnTheFrameClock) {
  const auto folder =
      std::filesystem::path(::testing::TempDir()) / ("velmidash-audio-stage-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder / "music");
  soundbytes::write((folder / "music/click.wav").string(), soundbytes::wav(8000, 800));  // 100 ms
  Config config;
  config.headless = true;
  config.resourcesDir = folder.string();
  Engine engine(config);
  engine.log().setEcho(false);
  std::vector<std::string> lines;
  // The sink is in place before the audio starts, so finding the play line at the front of the
  // list also shows that opening the null output and loading the file logged nothing.
  engine.log().addSink([&](std::string_view l) { lines.emplace_back(l); });
  engine.startAudio();
  ASSERT_EQ(engine.audio().backendName(), "null");

  int endedInFrame = 0;
  const auto click = engine.audio().loadSound("music/click.wav");
  engine.audio().play(click, {.channel = 4, .onComplete = [&](const audio::ChannelFinished&) {
                                endedInFrame = int(engine.clock().frames());
                              }});
  for (int i = 0; i < 10; ++i) engine.runFrame(physics::kStepMs);
  EXPECT_EQ(endedInFrame, 6);  // 6 frames of 1000/60 ms cover 100 ms
  EXPECT_EQ(lines.front(), "audio: play music/click.wav channel 4 volume 1.00 loops 0");
  std::filesystem::remove_all(folder);
}

}  // namespace
