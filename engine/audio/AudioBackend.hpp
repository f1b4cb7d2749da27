#pragma once
// What the audio service needs from a sound output. The service decides every channel and
// volume; a backend only does what it is told, on the channel it is told.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioTypes.hpp"

namespace engine::audio {

/// Each play carries a number unique within the backend's life, so that a report of a sound
/// that ended can be told from one about a newer sound on the same channel.
using PlayId = std::uint64_t;

struct EndedReport {
  int channel;
  PlayId play;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  /// A short name for log lines ("null", "sdl").
  virtual std::string_view name() const = 0;
  /// Loads the file at `path`; `label` is the name log lines use. Returns 0 with a reason when it
  /// cannot.
  virtual SoundId load(const std::string& path, const std::string& label, SoundKind kind, std::string& error) = 0;
  virtual void unload(SoundId sound) = 0;
  /// Starts the sound on the channel (whatever played there stops first). `loops` as in
  /// PlayOptions; `volume` 0 to 1 is the channel's volume with the master volume applied.
  virtual bool play(int channel, SoundId sound, int loops, int fadeInMs, float volume, PlayId play,
                    std::string& error) = 0;
  virtual void stop(int channel) = 0;
  virtual void pause(int channel) = 0;
  virtual void resume(int channel) = 0;
  virtual void setVolume(int channel, float volume) = 0;
  /// The frame's time, for a backend that keeps its own (the null one); others ignore it.
  virtual void advance(double elapsedMs) = 0;
  /// Appends the plays that ended since the last call, in the order they ended. Called on the
  /// frame thread; the sounds may have ended on another.
  virtual void takeEnded(std::vector<EndedReport>& out) = 0;
};

}  // namespace engine::audio
