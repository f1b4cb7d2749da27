#pragma once
// Every scene of the game, registered with the engine's scene manager by its router name. A
// scene that is not registered yet is logged as "scene not built: NAME" when asked for, and the
// screen stays where it is.
namespace game {

class Registry;

/// Registers a factory per built scene; each factory hands the registry to its scene.
void registerScenes(Registry& registry);

}  // namespace game
