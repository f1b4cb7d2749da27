#pragma once
// The audio service: 32 numbered channels with a volume each and a master volume, samples and
// streams, play on a given channel or on the first free one above the reserved ones, loops and
// fade-in, stop, pause and resume, and an event on the frame thread when a channel finishes.
//
// Streams play one at a time (a sound output decodes one stream): starting a stream stops the
// stream playing on any other channel.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.hpp"
#include "engine/audio/AudioTypes.hpp"

namespace engine {
class Log;
}

namespace engine::audio {

using FinishedListenerId = std::uint64_t;

class Audio {
 public:
  /// `resourceFolder` is where relative sound paths are looked up.
  Audio(Log& log, std::unique_ptr<AudioBackend> backend, std::string resourceFolder);
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  std::string_view backendName() const;
  /// Swaps the sound output (at start-up, once the real one is chosen). Everything playing
  /// stops and every loaded sound is dropped (its id then plays nothing); volumes are kept.
  void useBackend(std::unique_ptr<AudioBackend> backend);

  /// Loads a sound into memory; 0 with a log line when the file cannot be loaded.
  SoundId loadSound(const std::string& path);
  /// Opens a sound to be decoded as it plays (music); 0 with a log line on failure.
  SoundId loadStream(const std::string& path);
  /// Stops the channels playing the sound and frees it.
  void unload(SoundId sound);

  /// Plays the sound; returns its channel, or 0 when it cannot play (no free channel, an
  /// unloaded sound, a channel out of range). A sound already on that channel stops first.
  int play(SoundId sound, PlayOptions options = {});
  /// Stops the channel (harmless when idle); its finished event says not completed.
  void stop(int channel);
  void stopAll();
  void pause(int channel);
  void resume(int channel);
  void pauseAll();
  void resumeAll();
  /// True while a sound is on the channel, paused or not.
  bool isActive(int channel) const;
  bool isPaused(int channel) const;

  /// Channels 1 to `count` are never taken for a play without a channel.
  void reserveChannels(int count);
  int reservedChannels() const { return reserved_; }
  /// The first idle channel above the reserved ones, or 0.
  int findFreeChannel() const;

  /// Volumes from 0 to 1; the volume a channel plays at is its own times the master volume.
  void setMasterVolume(float volume);
  float masterVolume() const { return master_; }
  void setVolume(int channel, float volume);
  float volume(int channel) const;

  FinishedListenerId addFinishedListener(FinishedListener listener);
  void removeFinishedListener(FinishedListenerId id);

  /// The frame's audio stage: passes the time to the backend, then delivers the finished events
  /// (those of sounds that ran out and of stops made since the last update).
  void update(double elapsedMs);

 private:
  struct Sound {
    std::string path;
    SoundKind kind;
    SoundId backendId;
  };
  struct Channel {
    float volume = 1;
    SoundId sound = 0;
    PlayId play = 0;
    bool paused = false;
    FinishedListener onComplete;
  };
  struct Pending {
    ChannelFinished event;
    FinishedListener onComplete;
  };
  struct ListenerEntry {
    FinishedListenerId id;
    FinishedListener fn;
    bool removed = false;
  };

  SoundId load(const std::string& path, SoundKind kind);
  void releaseBackend();
  bool validChannel(int channel, std::string_view what) const;
  float effectiveVolume(int channel) const;
  bool isStream(SoundId sound) const;
  // Marks the channel idle and queues its finished event.
  void finish(int channel, bool completed);

  Log& log_;
  std::unique_ptr<AudioBackend> backend_;
  std::string resourceFolder_;
  std::map<SoundId, Sound> sounds_;
  Channel channels_[kChannelCount + 1];  // [0] unused: channels count from 1
  int reserved_ = 0;
  float master_ = 1;
  PlayId nextPlay_ = 1;
  SoundId nextSound_ = 1;
  std::vector<Pending> pending_;
  std::vector<std::shared_ptr<ListenerEntry>> listeners_;
  FinishedListenerId nextListener_ = 1;
};

}  // namespace engine::audio
