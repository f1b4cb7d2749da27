/*
 * Keeps the state of the numbered channels and the loaded sounds, and passes the actual playing to
 * an exchangeable AudioBackend. Callers hold ids made here, which sounds_ maps to the backend's
 * own. A sound that is stopped or runs out goes through finish(), which frees its channel and
 * queues an event; update() delivers the queue once a frame, so no listener is called from within
 * play() or stop(). Each play has its own id, by which update() matches the backend's end reports
 * to the channels.
 */
#include "engine/audio/Audio.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/storage/FileSystem.hpp"

namespace engine::audio {
namespace {

// NaN and the infinities become silence; finite values are clamped, so 1.5 gives 1 and -0.2 gives
// 0.
float clampVolume(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

}  // namespace

Audio::Audio(Log& log, std::unique_ptr<AudioBackend> backend, std::string resourceFolder)
    : log_(log), backend_(std::move(backend)), resourceFolder_(std::move(resourceFolder)) {}

Audio::~Audio() { releaseBackend(); }

// Works on the backend alone: it queues no finished events and leaves channels_ and sounds_ as
// they are, so a caller that lives on must clear them itself.
void Audio::releaseBackend() {
  for (int c = 1; c <= kChannelCount; ++c)
    if (channels_[c].sound) backend_->stop(c);
  for (const auto& [id, sound] : sounds_) backend_->unload(sound.backendId);
}

std::string_view Audio::backendName() const { return backend_->name(); }

void Audio::useBackend(std::unique_ptr<AudioBackend> backend) {
  if (!backend) return;
  if (!sounds_.empty()) log_.line("audio: the sound output changed; sounds loaded before are dropped");
  // Stopping comes before sounds_ is cleared, because finish() looks up the path for the event
  // there. The events stay queued for the next update().
  stopAll();
  releaseBackend();
  sounds_.clear();
  backend_ = std::move(backend);
  // The new output knows none of the volumes, so each channel's is sent again.
  for (int c = 1; c <= kChannelCount; ++c) backend_->setVolume(c, effectiveVolume(c));
}

SoundId Audio::loadSound(const std::string& path) { return load(path, SoundKind::Sample); }

SoundId Audio::loadStream(const std::string& path) { return load(path, SoundKind::Stream); }

SoundId Audio::load(const std::string& path, SoundKind kind) {
  // A path with a leading slash is used as it is, any other is joined to the resource folder.
  const std::string full = !path.empty() && path.front() == '/' ? path : joinPath(resourceFolder_, path);
  std::string error;
  const SoundId backendId = backend_->load(full, path, kind, error);
  if (!backendId) {
    log_.line("audio: cannot load " + path + ": " + error);
    return 0;
  }
  // Ids of our own, never reused, so an id kept across a change of output plays nothing.
  const SoundId id = nextSound_++;
  sounds_[id] = {path, kind, backendId};
  return id;
}

void Audio::unload(SoundId sound) {
  if (!sounds_.count(sound)) return;
  // The channels stop while the sound is still in sounds_, so their events carry its path.
  for (int c = 1; c <= kChannelCount; ++c)
    if (channels_[c].sound == sound) stop(c);
  backend_->unload(sounds_[sound].backendId);
  sounds_.erase(sound);
}

bool Audio::validChannel(int channel, std::string_view what) const {
  if (channel >= 1 && channel <= kChannelCount) return true;
  log_.line("audio: " + std::string(what) + " on channel " + std::to_string(channel) + ", which is not 1 to " +
            std::to_string(kChannelCount));
  return false;
}

bool Audio::isStream(SoundId sound) const {
  auto s = sounds_.find(sound);
  return s != sounds_.end() && s->second.kind == SoundKind::Stream;
}

// A master volume of 0.5 and a channel volume of 0.4 give 0.2.
float Audio::effectiveVolume(int channel) const { return master_ * channels_[channel].volume; }

int Audio::play(SoundId sound, PlayOptions options) {
  auto found = sounds_.find(sound);
  if (found == sounds_.end()) return 0;  // its failed load was logged already
  const Sound& s = found->second;
  int channel = options.channel;
  // Channel 0 asks for a free one above the reserved; a channel named by the caller may be a
  // reserved one.
  if (channel == 0) {
    channel = findFreeChannel();
    if (!channel) {
      log_.line("audio: no free channel for " + s.path);
      return 0;
    }
  } else if (!validChannel(channel, "play of " + s.path)) {
    return 0;
  }
  // The old sound's event and callback are queued here, before the new callback takes their place.
  // If the backend then refuses the new play, the channel stays idle.
  stop(channel);
  if (s.kind == SoundKind::Stream) {
    // An idle channel holds sound 0, which is never a loaded id, so isStream() is false for it.
    for (int c = 1; c <= kChannelCount; ++c)
      if (c != channel && isStream(channels_[c].sound)) stop(c);
  }
  // Any negative count is passed as -1, and a negative fade as 0.
  const int loops = options.loops < 0 ? -1 : options.loops;
  const int fade = std::max(0, options.fadeInMs);
  const PlayId id = nextPlay_++;
  std::string error;
  if (!backend_->play(channel, s.backendId, loops, fade, effectiveVolume(channel), id, error)) {
    log_.line("audio: cannot play " + s.path + ": " + error);
    return 0;
  }
  Channel& ch = channels_[channel];
  ch.sound = sound;
  ch.play = id;
  ch.paused = false;
  ch.onComplete = std::move(options.onComplete);
  return channel;
}

// Needs a channel from 1 to kChannelCount. The path is copied into the event, so it outlasts an
// unload before delivery; the channel keeps its volume.
void Audio::finish(int channel, bool completed) {
  Channel& ch = channels_[channel];
  auto s = sounds_.find(ch.sound);
  pending_.push_back(
      {{channel, ch.sound, s != sounds_.end() ? s->second.path : std::string(), completed}, std::move(ch.onComplete)});
  ch.sound = 0;
  ch.play = 0;
  ch.paused = false;
  ch.onComplete = nullptr;
}

void Audio::stop(int channel) {
  if (channel < 1 || channel > kChannelCount || !channels_[channel].sound) return;
  finish(channel, false);
  backend_->stop(channel);
}

void Audio::stopAll() {
  for (int c = 1; c <= kChannelCount; ++c) stop(c);
}

void Audio::pause(int channel) {
  if (channel < 1 || channel > kChannelCount) return;
  Channel& ch = channels_[channel];
  // Just the first of several pauses reaches the backend, and resume() mirrors this.
  if (!ch.sound || ch.paused) return;
  ch.paused = true;
  backend_->pause(channel);
}

void Audio::resume(int channel) {
  if (channel < 1 || channel > kChannelCount) return;
  Channel& ch = channels_[channel];
  if (!ch.sound || !ch.paused) return;
  ch.paused = false;
  backend_->resume(channel);
}

void Audio::pauseAll() {
  for (int c = 1; c <= kChannelCount; ++c) pause(c);
}

// This also resumes channels that were paused one by one with pause().
void Audio::resumeAll() {
  for (int c = 1; c <= kChannelCount; ++c) resume(c);
}

bool Audio::isActive(int channel) const {
  return channel >= 1 && channel <= kChannelCount && channels_[channel].sound != 0;
}

bool Audio::isPaused(int channel) const { return isActive(channel) && channels_[channel].paused; }

// Sounds already on those channels play on. Reserving all of them leaves findFreeChannel() nothing
// to return but 0.
void Audio::reserveChannels(int count) { reserved_ = std::clamp(count, 0, kChannelCount); }

int Audio::findFreeChannel() const {
  // With 4 channels reserved the search starts at 5.
  for (int c = reserved_ + 1; c <= kChannelCount; ++c)
    if (!channels_[c].sound) return c;
  return 0;
}

void Audio::setMasterVolume(float volume) {
  master_ = clampVolume(volume);
  for (int c = 1; c <= kChannelCount; ++c) backend_->setVolume(c, effectiveVolume(c));
}

void Audio::setVolume(int channel, float volume) {
  if (!validChannel(channel, "volume")) return;
  channels_[channel].volume = clampVolume(volume);
  backend_->setVolume(channel, effectiveVolume(channel));
}

float Audio::volume(int channel) const {
  return channel >= 1 && channel <= kChannelCount ? channels_[channel].volume : 0.0f;
}

FinishedListenerId Audio::addFinishedListener(FinishedListener listener) {
  if (!listener) return 0;
  const FinishedListenerId id = nextListener_++;
  listeners_.push_back(std::make_shared<ListenerEntry>(ListenerEntry{id, std::move(listener)}));
  return id;
}

// Erasing alone would not reach the copy of the list that update() may be walking; the flag makes
// it skip this listener there too.
void Audio::removeFinishedListener(FinishedListenerId id) {
  auto it = std::find_if(listeners_.begin(), listeners_.end(), [id](const auto& e) { return e->id == id; });
  if (it == listeners_.end()) return;
  (*it)->removed = true;
  listeners_.erase(it);
}

void Audio::update(double elapsedMs) {
  // A negative or non-finite time counts as 0, so the backend never runs backwards.
  backend_->advance(std::isfinite(elapsedMs) && elapsedMs > 0 ? elapsedMs : 0);
  std::vector<EndedReport> ended;
  backend_->takeEnded(ended);
  for (const EndedReport& r : ended) {
    // A report about a play that was stopped or replaced meanwhile is old news.
    if (r.channel >= 1 && r.channel <= kChannelCount && channels_[r.channel].sound &&
        channels_[r.channel].play == r.play) {
      finish(r.channel, true);
    }
  }
  // Listeners may play, stop and add listeners; what they cause is delivered next frame.
  auto events = std::move(pending_);
  pending_.clear();
  for (auto& p : events) {
    if (p.onComplete) p.onComplete(p.event);
    // Copied for each event: a listener added during one event first hears the next, even in the
    // same update, and the shared entries keep a listener alive while it removes itself.
    auto listeners = listeners_;
    for (const auto& entry : listeners)
      if (!entry->removed) entry->fn(p.event);
  }
}

}  // namespace engine::audio
