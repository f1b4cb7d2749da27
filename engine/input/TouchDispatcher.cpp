/*
 * Routes each touch event to its focused node or, without a focus, to the listening nodes under
 * the point, from the top layer down until one consumes it. Application listeners come last, if
 * the gate lets them. Start point and tap candidates are kept per touch id, and Ended or Cancelled
 * drops them along with the focus. Taps come from the same events, by comparing the nodes found at
 * Began with those found at Ended.
 */
#include "engine/input/TouchDispatcher.hpp"

#include <algorithm>

namespace engine {

TouchDispatcher::TouchDispatcher(Display& display, const Clock& clock) : display_(display), clock_(clock) {}

ListenerId TouchDispatcher::addAppListener(TouchListener listener, Owner owner) {
  return appListeners_.add(std::move(listener), owner);
}

void TouchDispatcher::removeAppListener(ListenerId id) { appListeners_.remove(id); }

void TouchDispatcher::setFocus(Handle<Node> node, int touchId) {
  if (node) {
    focus_[touchId] = node;
  } else {
    focus_.erase(touchId);
  }
}

Handle<Node> TouchDispatcher::focus(int touchId) const {
  auto it = focus_.find(touchId);
  return it == focus_.end() ? Handle<Node>() : it->second;
}

// Walks children from last to first and adds a group after its children. The result tells whether
// anything in the subtree was hit, with or without listeners, so a group is hit through its
// children and not through a box of its own.
bool TouchDispatcher::collectSubtree(Node& node, Point p, bool taps, std::vector<Handle<Node>>& out) const {
  if (!node.isVisible) return false;
  bool hit = false;
  if (auto* group = dynamic_cast<Group*>(&node)) {
    auto& children = group->children();
    // The recursive call stands left of the || so that it runs for every child; the other way
    // round, the first hit would skip the remaining siblings.
    for (size_t i = children.size(); i-- > 0;) hit = collectSubtree(*children[i], p, taps, out) || hit;
  } else {
    // A fully transparent node can still be hit if isHitTestable is set.
    hit = (node.effectiveAlpha() > 0 || node.isHitTestable) && node.hitsContentPoint(p);
  }
  if (hit) {
    const bool listens = taps ? !node.tapListeners().empty() : !node.touchListeners().empty();
    if (listens) out.push_back(node.handle());
  }
  return hit;
}

void TouchDispatcher::collect(Node& layerRoot, Point p, bool taps, std::vector<Handle<Node>>& out) const {
  collectSubtree(layerRoot, p, taps, out);
}

// A node that belongs to no layer is not reached.
bool TouchDispatcher::reaches(const Node& node) const {
  const std::optional<Layer> layer = display_.layerOf(node);
  return layer && static_cast<int>(*layer) >= static_cast<int>(currentGate().lowest);
}

std::vector<Handle<Node>> TouchDispatcher::touchTargets(Point p, bool taps) const {
  std::vector<Handle<Node>> out;
  const TouchGate gate = currentGate();
  for (int l = static_cast<int>(kLayerCount) - 1; l >= static_cast<int>(gate.lowest); --l) {
    collect(display_.layer(static_cast<Layer>(l)), p, taps, out);
  }
  return out;
}

void TouchDispatcher::dispatch(TouchPhase phase, double x, double y, int touchId) {
  const bool known = touches_.count(touchId) > 0;
  TouchState& state = touches_[touchId];
  // Began resets whatever was stored under this id. An event for an unknown id starts there: a
  // Moved at (5, 5) without a Began gets (5, 5) as its start.
  if (phase == TouchPhase::Began || !known) state = TouchState{x, y, x, y, {}};
  state.lastX = x;
  state.lastY = y;

  TouchEvent event;
  event.id = touchId;
  event.phase = phase;
  event.x = x;
  event.y = y;
  event.xStart = state.xStart;
  event.yStart = state.yStart;
  event.time = clock_.now();

  const bool finishing = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
  // Read before any listener runs, so a gate that changes during delivery does not alter whether
  // application listeners see this event.
  const TouchGate gate = currentGate();
  bool consumed = false;

  // Targets are held as handles because an earlier listener may have removed a later node; such a
  // node counts as not consuming.
  auto deliver = [&](const Handle<Node>& handle) {
    Node* node = handle.get();
    if (!node) return false;
    event.target = handle;
    return node->touchListeners().dispatch([&](TouchListener& fn) { return fn(event); });
  };

  Handle<Node> focused = focus(touchId);
  // A focus on a dead node is dropped, and the touch goes back to the nodes under it.
  if (focused && !focused.alive()) {
    focus_.erase(touchId);
    focused = {};
  }
  if (focused) {
    consumed = deliver(focused);
  } else {
    for (auto& handle : touchTargets({x, y}, false)) {
      if (deliver(handle)) {
        consumed = true;
        break;
      }
    }
  }
  if (!consumed && gate.appListeners) {
    event.target = {};
    appListeners_.dispatch([&](TouchListener& fn) { return fn(event); });
  }

  // Taps: began and ended on the same node.
  if (phase == TouchPhase::Began) {
    touches_[touchId].tapCandidates = touchTargets({x, y}, true);
  } else if (phase == TouchPhase::Ended) {
    // Pressing on one button and releasing on another gives no tap, as neither node is in both
    // lists. The candidates are copied so that a listener ending this touch cannot pull them away
    // during the loop.
    auto began = touches_[touchId].tapCandidates;
    for (auto& handle : touchTargets({x, y}, true)) {
      if (std::find(began.begin(), began.end(), handle) == began.end()) continue;
      Node* node = handle.get();
      if (!node) continue;
      TapEvent tap{touchId, x, y, 1, handle};
      if (node->tapListeners().dispatch([&](TapListener& fn) { return fn(tap); })) break;
    }
  }
  if (finishing) {
    focus_.erase(touchId);
    touches_.erase(touchId);
  }
}

void TouchDispatcher::cancelAll() {
  // Loops over a copy of the ids, since each dispatch erases its touch; the lookup skips touches
  // that a listener has ended meanwhile.
  for (int id : activeTouches()) {
    auto it = touches_.find(id);
    if (it == touches_.end()) continue;
    dispatch(TouchPhase::Cancelled, it->second.lastX, it->second.lastY, id);
  }
}

std::vector<int> TouchDispatcher::activeTouches() const {
  std::vector<int> ids;
  for (auto& [id, state] : touches_) ids.push_back(id);
  return ids;
}

}  // namespace engine
