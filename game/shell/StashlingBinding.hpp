#pragma once
// Stashling on the running engine: the real files and folders, the integrity keys of the service
// settings, the engine's alerts, and the app's suspend, exit and memory-warning events.
#include "game/shell/Stashling.hpp"

namespace engine {
class Engine;
}  // namespace engine

namespace game {

/// The host for the game's Stashling, from an engine whose services have started. Ending the app
/// after an integrity alert asks the engine to quit with status 1, since the app stops on a
/// damaged file. The engine must outlive the Stashling made with it.
StashlingHost stashlingHostFor(engine::Engine& engine);

}  // namespace game
