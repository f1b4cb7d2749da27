#pragma once
// Plays one of the sound bank's effects, when the bank is there (tests may run without it).
#include "game/shell/Audios.hpp"
#include "game/shell/Registry.hpp"

namespace game::run {

inline void playSound(Registry& r, void (Audios::*effect)()) {
  if (r.music) (r.music.get()->*effect)();
}

}  // namespace game::run
