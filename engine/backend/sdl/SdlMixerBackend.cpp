/*
 * Plays sounds through SDL_mixer, whose channels count from 0 while the callers' count from 1.
 * Samples play on a mixer channel, but a stream uses the single music player and only borrows the
 * number of the channel it was started on, kept in musicChannel_. Ended plays arrive in static
 * callbacks, which find the open backend through active_ and queue a report that waits under a
 * mutex for takeEnded. open must succeed before sounds can be loaded or played.
 */
#include "engine/backend/sdl/SdlMixerBackend.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/Log.hpp"

namespace engine::audio {
namespace {

// Clamping comes first, so out-of-range volumes end at silence or full; 0.5 becomes 64, as the
// mixer's maximum is 128.
int mixerVolume(float volume) { return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

bool openDevice(std::string& reason) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    reason = SDL_GetError();
    return false;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    reason = Mix_GetError();
    // SDL picks its driver when the audio subsystem starts, so it is shut down again to let the
    // next attempt use another driver.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

// A Linux machine without a sound card (no ALSA device nodes) can play only through a sound
// server. Trying ALSA there anyway is not only in vain: letting its driver go again waits out
// the sleep of SDL's device watcher, up to a tenth of a second of the launch.
bool noSoundCard() {
#ifdef __linux__
  std::error_code error;
  return !std::filesystem::exists("/dev/snd", error);
#else
  return false;
#endif
}

}  // namespace

std::atomic<SdlMixerBackend*> SdlMixerBackend::active_{nullptr};

SdlMixerBackend::SdlMixerBackend(Log& log) : log_(log) {}

SdlMixerBackend::~SdlMixerBackend() { close(); }

bool SdlMixerBackend::open() {
  if (open_) return true;
  SdlMixerBackend* none = nullptr;
  // SDL_mixer's state belongs to the whole process, so one backend at a time may hold it. The
  // exchange takes the slot only when it is empty and otherwise leaves the owner in place.
  if (!active_.compare_exchange_strong(none, this)) {
    log_.line("audio: the mixer is already open");
    return false;
  }
  std::string reason;
  // Without a sound card: the sound servers, then the dummy driver, in one go (unless the
  // driver was chosen from outside).
  const bool serversOnly = !SDL_GetHint(SDL_HINT_AUDIODRIVER) && noSoundCard();
  // SDL tries the listed drivers in order. The hint is reset right after the attempt so that it
  // does not outlive it.
  if (serversOnly) SDL_SetHint(SDL_HINT_AUDIODRIVER, "pipewire,pulseaudio,jack,dummy");
  const bool opened = openDevice(reason);
  if (serversOnly) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  const char* current = opened ? SDL_GetCurrentAudioDriver() : nullptr;
  if (serversOnly && current && std::string_view(current) == "dummy")
    log_.line("audio: no sound device (no sound card, no sound server); using the dummy driver");
  if (!opened) {
    log_.line("audio: no sound device (" + reason + "); using the dummy driver");
    // Override priority is needed to win over a driver named in the environment, which may be the
    // one that has just failed.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const bool dummyOpened = openDevice(reason);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!dummyOpened) {
      log_.line("audio: the dummy driver does not open either: " + reason);
      // The claim is given up by hand, because open_ is still false and close would return without
      // clearing it.
      active_ = nullptr;
      return false;
    }
  }
  const int wanted = MIX_INIT_MP3 | MIX_INIT_OGG;
  // Mix_Init returns the decoders it has. A missing one affects only files of that format, so
  // opening goes on.
  if ((Mix_Init(wanted) & wanted) != wanted)
    log_.line(std::string("audio: some decoders are missing: ") + Mix_GetError());
  Mix_AllocateChannels(kChannelCount);
  Mix_ChannelFinished(&SdlMixerBackend::onChannelFinished);
  Mix_HookMusicFinished(&SdlMixerBackend::onMusicFinished);
  open_ = true;
  return true;
}

void SdlMixerBackend::close() {
  if (!open_) return;
  // The callbacks go first; otherwise the halts below would report each interrupted play as ended.
  Mix_ChannelFinished(nullptr);
  Mix_HookMusicFinished(nullptr);
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  // Nothing plays these any more after the halts, and they are freed while the mixer is still
  // open.
  for (auto& [id, s] : sounds_) {
    if (s.chunk) Mix_FreeChunk(s.chunk);
    if (s.music) Mix_FreeMusic(s.music);
  }
  sounds_.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open_ = false;
  active_ = nullptr;
}

std::string SdlMixerBackend::driver() const {
  const char* d = open_ ? SDL_GetCurrentAudioDriver() : nullptr;
  return d ? d : "";
}

SoundId SdlMixerBackend::load(const std::string& path, const std::string&, SoundKind kind, std::string& error) {
  if (!open_) {
    error = "the mixer is not open";
    return 0;
  }
  Sound s;
  // A sample is decoded into memory as a whole, while music is decoded as it plays.
  if (kind == SoundKind::Sample)
    s.chunk = Mix_LoadWAV(path.c_str());
  else
    s.music = Mix_LoadMUS(path.c_str());
  if (!s.chunk && !s.music) {
    error = Mix_GetError();
    return 0;
  }
  const SoundId id = nextSound_++;
  sounds_[id] = s;
  return id;
}

void SdlMixerBackend::unload(SoundId sound) {
  auto s = sounds_.find(sound);
  if (s == sounds_.end()) return;
  if (s->second.chunk) Mix_FreeChunk(s->second.chunk);  // halts the channels playing it
  if (s->second.music) Mix_FreeMusic(s->second.music);
  sounds_.erase(s);
}

bool SdlMixerBackend::play(int channel, SoundId sound, int loops, int fadeInMs, float volume, PlayId play,
                           std::string& error) {
  // Looked up and checked before anything is halted, so a bad request leaves the current sound
  // playing.
  auto s = sounds_.find(sound);
  if (!open_ || channel < 1 || channel > kChannelCount || s == sounds_.end()) {
    error = "no such sound or channel";
    return false;
  }
  // Halting reports the earlier play synchronously; the service knows it as replaced.
  const int mixer = channel - 1;
  Mix_HaltChannel(mixer);
  // There is one music player, so it stops when its channel is taken over and also when a new
  // stream starts on a different channel.
  if (musicChannel_ == channel || s->second.music) Mix_HaltMusic();
  int result;
  if (s->second.chunk) {
    // Cleared only after the halt, because onMusicFinished reads it to name the channel whose
    // stream was cut off. chunkPlay_ is likewise written after its halt, so the report carries the
    // earlier play's id.
    if (musicChannel_ == channel) musicChannel_ = 0;
    chunkPlay_[channel] = play;
    Mix_Volume(mixer, mixerVolume(volume));
    result = fadeInMs > 0 ? Mix_FadeInChannel(mixer, s->second.chunk, loops, fadeInMs)
                          : Mix_PlayChannel(mixer, s->second.chunk, loops);
  } else {
    musicChannel_ = channel;
    musicPlay_ = play;
    Mix_VolumeMusic(mixerVolume(volume));
    // Samples count repeats but music counts passes: loops = 0 becomes 1 pass, loops = 2 becomes
    // 3, and a negative value stays endless.
    const int passes = loops < 0 ? -1 : loops + 1;
    result = fadeInMs > 0 ? Mix_FadeInMusic(s->second.music, passes, fadeInMs) : Mix_PlayMusic(s->second.music, passes);
  }
  if (result < 0) {
    error = Mix_GetError();
    return false;
  }
  return true;
}

void SdlMixerBackend::stop(int channel) {
  if (!open_) return;
  if (musicChannel_ == channel) {
    // The halt comes before the reset, so the stopped stream is still reported under its channel.
    Mix_HaltMusic();
    musicChannel_ = 0;
  } else if (channel >= 1 && channel <= kChannelCount) {
    Mix_HaltChannel(channel - 1);
  }
}

void SdlMixerBackend::pause(int channel) {
  if (!open_) return;
  if (musicChannel_ == channel)
    Mix_PauseMusic();
  else if (channel >= 1 && channel <= kChannelCount)
    Mix_Pause(channel - 1);
}

void SdlMixerBackend::resume(int channel) {
  if (!open_) return;
  if (musicChannel_ == channel)
    Mix_ResumeMusic();
  else if (channel >= 1 && channel <= kChannelCount)
    Mix_Resume(channel - 1);
}

void SdlMixerBackend::setVolume(int channel, float volume) {
  if (!open_ || channel < 1 || channel > kChannelCount) return;
  // The stream's channel has no mixer channel of its own; its volume is the music volume.
  if (musicChannel_ == channel) Mix_VolumeMusic(mixerVolume(volume));
  Mix_Volume(channel - 1, mixerVolume(volume));
}

// Copying and clearing under one lock means that a report added meanwhile by the audio thread is
// neither lost nor delivered twice.
void SdlMixerBackend::takeEnded(std::vector<EndedReport>& out) {
  std::lock_guard lock(endedMutex_);
  out.insert(out.end(), ended_.begin(), ended_.end());
  ended_.clear();
}

void SdlMixerBackend::reportEnded(int channel, PlayId play) {
  std::lock_guard lock(endedMutex_);
  ended_.push_back({channel, play});
}

// Runs on the audio thread when a sample ends by itself, but on the caller's thread inside a halt.
// endedMutex_ must therefore not be held while calling the mixer, or the halt would deadlock.
void SdlMixerBackend::onChannelFinished(int mixerChannel) {
  SdlMixerBackend* self = active_;
  if (!self || mixerChannel < 0 || mixerChannel >= kChannelCount) return;
  self->reportEnded(mixerChannel + 1, self->chunkPlay_[mixerChannel + 1]);
}

void SdlMixerBackend::onMusicFinished() {
  SdlMixerBackend* self = active_;
  // Zero means that no channel holds a stream, so there is no play to report.
  if (!self || self->musicChannel_ == 0) return;
  self->reportEnded(self->musicChannel_, self->musicPlay_);
}

}  // namespace engine::audio
