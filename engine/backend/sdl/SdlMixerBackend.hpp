#pragma once
// The sound output over SDL_mixer: samples on mixer channels 0 to 31 (our channels 1 to 32), one
// music stream on the channel it was asked for. When no sound device opens, SDL's dummy driver
// is used so that everything still runs (and ends) as if heard.
#include <array>
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.hpp"

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {
class Log;
}

namespace engine::audio {

class SdlMixerBackend : public AudioBackend {
 public:
  explicit SdlMixerBackend(Log& log);
  ~SdlMixerBackend() override;
  SdlMixerBackend(const SdlMixerBackend&) = delete;
  SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

  /// Opens the default sound device, or the dummy driver when that fails. False (with a log
  /// line) when neither opens, or when another mixer backend is already open.
  bool open();
  bool isOpen() const { return open_; }
  /// The SDL audio driver in use ("pulseaudio", "alsa", "dummy"...), "" when closed.
  std::string driver() const;

  std::string_view name() const override { return "sdl"; }
  SoundId load(const std::string& path, const std::string& label, SoundKind kind, std::string& error) override;
  void unload(SoundId sound) override;
  bool play(int channel, SoundId sound, int loops, int fadeInMs, float volume, PlayId play,
            std::string& error) override;
  void stop(int channel) override;
  void pause(int channel) override;
  void resume(int channel) override;
  void setVolume(int channel, float volume) override;
  void advance(double) override {}
  void takeEnded(std::vector<EndedReport>& out) override;

 private:
  struct Sound {
    Mix_Chunk* chunk = nullptr;
    _Mix_Music* music = nullptr;
  };

  // SDL_mixer's callbacks carry no context; they reach the one open backend through this.
  static std::atomic<SdlMixerBackend*> active_;
  static void onChannelFinished(int mixerChannel);
  static void onMusicFinished();
  void reportEnded(int channel, PlayId play);
  void close();

  Log& log_;
  bool open_ = false;
  std::map<SoundId, Sound> sounds_;
  SoundId nextSound_ = 1;
  // Written on the frame thread before a play starts, read by the mixer thread when it ends.
  std::array<std::atomic<PlayId>, kChannelCount + 1> chunkPlay_{};
  std::atomic<int> musicChannel_{0};
  std::atomic<PlayId> musicPlay_{0};
  std::mutex endedMutex_;
  std::vector<EndedReport> ended_;
};

}  // namespace engine::audio
