/*
 * The mixer backend is opened before it is handed over, so one that fails is destroyed here and
 * the caller still receives a non-null backend.
 */
#include "engine/backend/AudioBackendChoice.hpp"

#include "engine/audio/NullAudioBackend.hpp"
#include "engine/backend/sdl/SdlMixerBackend.hpp"
#include "engine/core/Log.hpp"

namespace engine::audio {

std::unique_ptr<AudioBackend> makeAudioBackend(Log& log, bool headless) {
  if (!headless) {
    auto sdl = std::make_unique<SdlMixerBackend>(log);
    if (sdl->open()) return sdl;
    log.line("audio: no sound output; sounds are only logged");
  }
  return std::make_unique<NullAudioBackend>(log);
}

}  // namespace engine::audio
