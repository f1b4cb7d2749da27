/*
 * Simulates playback by counting down the remaining milliseconds of each busy channel as advance()
 * receives frame time. load() measures a file's length, play() copies that length into a channel,
 * and advance() turns a countdown that has run out into another pass or into a report kept in
 * ended_ until takeEnded() collects it. A channel is idle when its sound is 0; its volume outlasts
 * the sound, so stopping, unloading and ending carry it over.
 */
#include "engine/audio/NullAudioBackend.hpp"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "engine/audio/SoundDuration.hpp"
#include "engine/core/Log.hpp"

namespace engine::audio {
namespace {

// A sound of no length would end and restart without end inside one frame.
constexpr double kShortestMs = 1;
// Frame times of 1000/60 ms add up with rounding; a sound due at the frame boundary ends there.
constexpr double kEndSlackMs = 1e-6;

std::string fixed2(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", v);
  return text;
}

}  // namespace

NullAudioBackend::NullAudioBackend(Log& log) : log_(log) {}

SoundId NullAudioBackend::load(const std::string& path, const std::string& label, SoundKind, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "no such file";
    return 0;
  }
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  auto duration = soundDurationMs(bytes);
  if (!duration) {
    error = "not a WAV, Ogg Vorbis or MP3 file";
    return 0;
  }
  // Ids start at 1 and are not reused after unload(), so 0 stays free to mean a failed load.
  const SoundId id = nextSound_++;
  sounds_[id] = {label, std::max(*duration, kShortestMs)};
  return id;
}

void NullAudioBackend::unload(SoundId sound) {
  // Channels must let go of the sound before it is erased: advance() looks it up with operator[],
  // which would insert an entry of length 0, and a looping channel would then never leave its
  // loop.
  for (int c = 1; c <= kChannelCount; ++c)
    if (channels_[c].sound == sound) channels_[c] = Channel{0, 0, 0, 0, false, channels_[c].volume};
  sounds_.erase(sound);
}

bool NullAudioBackend::play(int channel, SoundId sound, int loops, int fadeInMs, float volume, PlayId play,
                            std::string& error) {
  auto s = sounds_.find(sound);
  if (!valid(channel) || s == sounds_.end()) {
    error = "no such sound or channel";
    return false;
  }
  // Replaces whatever the channel held without queuing a report for it; stop() and unload() queue
  // none either, so ended_ holds just the sounds that ran out.
  channels_[channel] = Channel{sound, play, s->second.durationMs, loops, false, volume};
  std::string line = "audio: play " + s->second.label + " channel " + std::to_string(channel) + " volume " +
                     fixed2(volume) + " loops " + std::to_string(loops);
  if (fadeInMs > 0) line += " fade " + std::to_string(fadeInMs);
  log_.line(line);
  return true;
}

void NullAudioBackend::stop(int channel) {
  if (!valid(channel) || !channels_[channel].sound) return;
  channels_[channel] = Channel{0, 0, 0, 0, false, channels_[channel].volume};
  log_.line("audio: stop channel " + std::to_string(channel));
}

void NullAudioBackend::pause(int channel) {
  if (!valid(channel) || !channels_[channel].sound) return;
  channels_[channel].paused = true;
  log_.line("audio: pause channel " + std::to_string(channel));
}

void NullAudioBackend::resume(int channel) {
  if (!valid(channel) || !channels_[channel].sound) return;
  channels_[channel].paused = false;
  log_.line("audio: resume channel " + std::to_string(channel));
}

void NullAudioBackend::setVolume(int channel, float volume) {
  if (valid(channel)) channels_[channel].volume = volume;
}

void NullAudioBackend::advance(double elapsedMs) {
  for (int c = 1; c <= kChannelCount; ++c) {
    Channel& ch = channels_[c];
    if (!ch.sound || ch.paused) continue;
    ch.remainingMs -= elapsedMs;
    const double pass = sounds_[ch.sound].durationMs;
    // Adding the pass instead of resetting to it keeps the overshoot, and one long frame can cover
    // several passes. With a 10 ms sound, 4 ms remaining, 2 loops left and 16 ms elapsed: -12,
    // then -2, then 8 with 0 loops left. A count of -1 is never lowered, so it repeats until
    // stopped.
    while (ch.remainingMs <= kEndSlackMs) {
      if (ch.loopsLeft == 0) {
        ended_.push_back({c, ch.play});
        ch = Channel{0, 0, 0, 0, false, ch.volume};
        break;
      }
      if (ch.loopsLeft > 0) --ch.loopsLeft;
      ch.remainingMs += pass;
    }
  }
}

void NullAudioBackend::takeEnded(std::vector<EndedReport>& out) {
  out.insert(out.end(), ended_.begin(), ended_.end());
  ended_.clear();
}

float NullAudioBackend::channelVolume(int channel) const { return valid(channel) ? channels_[channel].volume : 0; }

}  // namespace engine::audio
