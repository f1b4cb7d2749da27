#pragma once
// Names shared by the audio service and its backends.
#include <cstdint>
#include <functional>
#include <string>

namespace engine::audio {

/// Channels are numbered 1 to kChannelCount.
inline constexpr int kChannelCount = 32;

/// Samples are decoded into memory when loaded; streams (music) are decoded as they play.
enum class SoundKind { Sample, Stream };

/// A loaded sound; 0 is no sound (a failed load).
using SoundId = std::uint32_t;

/// A channel has stopped: the sound ran out (`completed`) or was stopped.
struct ChannelFinished {
  int channel = 0;
  SoundId sound = 0;
  std::string path;
  bool completed = false;
};

using FinishedListener = std::function<void(const ChannelFinished&)>;

/// How to play a sound.
struct PlayOptions {
  /// 1 to 32; 0 takes the first free channel above the reserved ones.
  int channel = 0;
  /// Extra passes after the first: 0 plays once, -1 repeats until stopped.
  int loops = 0;
  /// The volume rises from silence over this time.
  int fadeInMs = 0;
  /// Called once when this play ends, before the service's finished listeners.
  FinishedListener onComplete = {};
};

}  // namespace engine::audio
