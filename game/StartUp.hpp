#pragma once
// The start-up: runs once, top to bottom, when the process starts. It takes the screen values,
// creates every shared module in a fixed order and makes each reachable in the registry, loads
// the records, decides the language, builds the top bar, and opens the welcome menu with the
// daily-reward overlay above it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/Value.hpp"

namespace engine {
class Engine;
}

namespace game {

class Registry;

/// Runs the start-up on an engine whose services have started; the registry it returns holds
/// everything the game keeps for its whole life and must be kept until the process ends (and
/// dropped before the engine). `launchArgs` reach the version check only.
std::unique_ptr<Registry> startUp(engine::Engine& engine, std::vector<std::string> launchArgs = {});

/// The game record's language after the launch: "Chinese" on a Chinese build whatever was stored;
/// else, when nothing was stored (the first launch) or what was stored is not a text, "Chinese" for a device whose UI
/// language is "zh-Hans" or "中文" and "English" for any other; else the stored value.
engine::Value decideLanguage(bool isChina, const engine::Value& stored, std::string_view uiLanguage);

}  // namespace game
