/*
 * Passes text on to the engine log it was given.
 */
#include "game/shell/Logger.hpp"

#include "engine/core/Log.hpp"

namespace game {

void Logger::prt(std::string_view text) { log_.line(text); }

}  // namespace game
