#pragma once
// The sound output of headless runs: plays nothing, logs what would play, and keeps each
// channel's time from the frame clock, so a sound ends after its file's length of virtual time.
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.hpp"

namespace engine {
class Log;
}

namespace engine::audio {

class NullAudioBackend : public AudioBackend {
 public:
  explicit NullAudioBackend(Log& log);

  std::string_view name() const override { return "null"; }
  /// Reads the file to learn its length; fails for a missing file or one that is not WAV, Ogg
  /// Vorbis or MP3, as a real output would.
  SoundId load(const std::string& path, const std::string& label, SoundKind kind, std::string& error) override;
  void unload(SoundId sound) override;
  bool play(int channel, SoundId sound, int loops, int fadeInMs, float volume, PlayId play,
            std::string& error) override;
  void stop(int channel) override;
  void pause(int channel) override;
  void resume(int channel) override;
  void setVolume(int channel, float volume) override;
  void advance(double elapsedMs) override;
  void takeEnded(std::vector<EndedReport>& out) override;

  /// The volume the channel would sound at now (for checks and dumps).
  float channelVolume(int channel) const;

 private:
  struct Sound {
    std::string label;
    double durationMs;
  };
  struct Channel {
    SoundId sound = 0;
    PlayId play = 0;
    double remainingMs = 0;
    int loopsLeft = 0;  // -1: for ever
    bool paused = false;
    float volume = 1;
  };

  bool valid(int channel) const { return channel >= 1 && channel <= kChannelCount; }

  Log& log_;
  std::map<SoundId, Sound> sounds_;
  SoundId nextSound_ = 1;
  Channel channels_[kChannelCount + 1];
  std::vector<EndedReport> ended_;
};

}  // namespace engine::audio
