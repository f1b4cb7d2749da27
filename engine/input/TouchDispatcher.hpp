#pragma once
// Touch dispatch: every touch goes to the nodes under it, topmost first (children before their
// group), until a listener consumes it; a node with the focus of a touch gets all of that touch
// alone; a gate (modal overlay, alert, scene fade) stops touches from reaching the layers below
// it; the application-wide listeners see what nobody consumed and no gate stopped.
#include <functional>
#include <map>
#include <vector>

#include "engine/core/Clock.hpp"
#include "engine/core/ListenerList.hpp"
#include "engine/display/Display.hpp"
#include "engine/input/TouchEvent.hpp"

namespace engine {

/// Which layers a touch may reach, from the top (native) down.
struct TouchGate {
  /// The lowest layer that still receives touches.
  Layer lowest = Layer::Splash;
  /// Whether the application-wide listeners still see unconsumed touches.
  bool appListeners = true;
};

class TouchDispatcher {
 public:
  TouchDispatcher(Display& display, const Clock& clock);

  /// Sees every touch that nobody consumed and no gate stopped.
  ListenerId addAppListener(TouchListener listener, Owner owner = {});
  void removeAppListener(ListenerId id);
  void removeOwnedBy(Owner owner) { appListeners_.removeOwnedBy(owner); }

  /// Sends every later event of the touch to the node alone; an empty handle clears it.
  /// A touch's focus ends with its "ended" or "cancelled" event.
  void setFocus(Handle<Node> node, int touchId = 1);
  void clearFocus(int touchId = 1) { focus_.erase(touchId); }
  Handle<Node> focus(int touchId = 1) const;

  /// Asked at each event; the scene manager and the native widgets decide it.
  void setGate(std::function<TouchGate()> gate) { gate_ = std::move(gate); }

  /// One touch event in content coordinates.
  void dispatch(TouchPhase phase, double x, double y, int touchId = 1);
  /// Cancels every touch in progress (suspend).
  void cancelAll();
  /// Ids of touches in progress.
  std::vector<int> activeTouches() const;

  /// Whether touches may reach the node's layer now (no modal overlay, alert or fade above it).
  bool reaches(const Node& node) const;

  /// Nodes with touch listeners under a point, topmost first, within the gate.
  std::vector<Handle<Node>> touchTargets(Point p, bool taps) const;

 private:
  struct TouchState {
    double xStart = 0, yStart = 0;
    double lastX = 0, lastY = 0;
    std::vector<Handle<Node>> tapCandidates;
  };
  void collect(Node& node, Point p, bool taps, std::vector<Handle<Node>>& out) const;
  bool collectSubtree(Node& node, Point p, bool taps, std::vector<Handle<Node>>& out) const;
  TouchGate currentGate() const { return gate_ ? gate_() : TouchGate{}; }

  Display& display_;
  const Clock& clock_;
  ListenerList<TouchListener> appListeners_;
  std::map<int, Handle<Node>> focus_;
  std::map<int, TouchState> touches_;
  std::function<TouchGate()> gate_;
};

}  // namespace engine
