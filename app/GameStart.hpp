#pragma once
// The seam between the executable and what it runs: called once the engine is up.
namespace engine {
class Engine;
}

/// Builds the first screen and everything the program keeps for its whole life.
void startGame(engine::Engine& engine);
