#pragma once
// The automation dump: time, scenes, the alert on top and every visible leaf object on screen.
#include <string>
#include <vector>

#include "engine/display/Node.hpp"

namespace engine {

class Engine;

/// The state as one line of JSON.
std::string dumpState(Engine& engine);

/// Visible leaf objects that lie at least partly on screen, in drawing order.
std::vector<Node*> visibleObjects(Engine& engine);

/// The n-th (1 first) visible, touchable object named name, topmost first; nullptr when none.
Node* findTouchable(Engine& engine, const std::string& name, int n);

}  // namespace engine
