#pragma once
// How long a sound file plays, read from its bytes without decoding the audio: WAV from its
// header, Ogg Vorbis from its last page's sample position, MP3 by walking its frame headers.
#include <optional>
#include <string_view>

namespace engine::audio {

/// The length of one pass in milliseconds; nothing when the bytes are not a WAV, Ogg Vorbis or
/// MP3 file this reader understands.
std::optional<double> soundDurationMs(std::string_view bytes);

}  // namespace engine::audio
