// The game's sounds, each made from a recipe of the synthesiser.
#pragma once

#include "Synth.hpp"

#include <string>
#include <vector>

namespace snd {

/// Every sound file the recipes make, as resource paths ("music/sr001.mp3", ...).
std::vector<std::string> soundNames();

/// Makes one sound and writes it under outDir (WAV or MP3 by its extension).
void buildSound(const std::string& name, const std::string& outDir);

}  // namespace snd
