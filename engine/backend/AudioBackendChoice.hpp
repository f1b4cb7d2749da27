#pragma once
// Picks the sound output for a run.
#include <memory>

#include "engine/audio/AudioBackend.hpp"

namespace engine {
class Log;
}

namespace engine::audio {

/// Headless runs get the null output. Others get SDL_mixer (on the dummy driver when no sound
/// device opens), or the null output, with a log line, when even that fails.
std::unique_ptr<AudioBackend> makeAudioBackend(Log& log, bool headless);

}  // namespace engine::audio
