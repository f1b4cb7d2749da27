#pragma once
// The base of every display object. Positions are those of the reference point (the centre by
// default) in the parent's space; rotation in degrees, clockwise; a parent owns its children.
#include <optional>
#include <string>

#include "engine/core/ListenerList.hpp"
#include "engine/display/Geometry.hpp"
#include "engine/display/Handle.hpp"
#include "engine/input/TouchEvent.hpp"

namespace engine {

class Display;
class Group;

enum class NodeKind { Group, ImageStack, Image, Sprite, Text, Rect, Line, Circle };

/// "group", "imageStack", "image", "sprite", "text", "rect", "line", "circle".
const char* kindName(NodeKind kind);

/// Named reference points: which point of the object its x, y place.
enum class ReferencePoint {
  Center,
  TopLeft,
  TopCenter,
  TopRight,
  CenterLeft,
  CenterRight,
  BottomLeft,
  BottomCenter,
  BottomRight
};

/// A rectangular clip in the node's own space, centred on (maskX, maskY) and scaled by
/// maskScaleX/Y; only what lies inside it is drawn and touched.
struct Mask {
  double width = 0;
  double height = 0;
};

class Node {
 public:
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;
  virtual ~Node();

  NodeKind kind() const { return kind_; }
  static bool accepts(NodeKind) { return true; }

  /// A handle to this node.
  Handle<Node> handle() const;
  /// The handle typed as the node's own class.
  template <typename T>
  Handle<T> handleAs() const;
  /// Owner identity for timers, tweens and listeners that should end with this node.
  Owner owner() const;
  Display& display() const { return display_; }

  /// The explicit name given by the game; it wins over the automatic one.
  const std::string& explicitName() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  /// The name automation scripts use: the explicit name, else the frame name, the image file or
  /// the text; empty when there is none.
  std::string name() const;

  // Transform and look. Plain fields: tweens and the game write them directly.
  double x = 0, y = 0;
  double xScale = 1, yScale = 1;
  double rotation = 0;
  double alpha = 1;
  /// How grey the object is drawn: 0 in its own colours, 1 wholly grey, a mix between.
  double desaturation = 0;
  bool isVisible = true;
  /// The reference point as fractions of the object's size (0.5, 0.5 is the centre). Groups
  /// place their origin at x, y and ignore it.
  double anchorX = 0.5, anchorY = 0.5;
  /// Invisible (alpha 0) objects are touched only when this is set.
  bool isHitTestable = false;

  std::optional<Mask> mask;
  double maskX = 0, maskY = 0;
  double maskScaleX = 1, maskScaleY = 1;

  void setReferencePoint(ReferencePoint point);
  void scale(double sx, double sy) {
    xScale *= sx;
    yScale *= sy;
  }
  void translate(double dx, double dy) {
    x += dx;
    y += dy;
  }
  void rotate(double degrees) { rotation += degrees; }

  Group* parent() const { return parent_; }
  /// Unlinks the node (and its children) at once; handles see it gone and its owned timers are
  /// cancelled now; the memory is freed at the end of the frame.
  void removeSelf();
  /// Moves the node to the top (front) or bottom (back) of its parent.
  void toFront();
  void toBack();

  /// The node's own box in its local space (before its transform). Groups: their children.
  virtual Box localBox() const = 0;
  /// Translate, rotate, scale of this node alone.
  Affine localTransform() const { return Affine::of(x, y, rotation, xScale, yScale); }
  /// From local space to content coordinates.
  Affine contentTransform() const;
  /// Bounds in content coordinates (the box of the transformed corners), clipped by masks.
  Box contentBounds() const;
  Point localToContent(Point p) const { return contentTransform().apply(p); }
  Point contentToLocal(Point p) const { return contentTransform().inverse().apply(p); }
  /// Visible through all ancestors.
  bool visibleOnStage() const;
  /// Alpha times the alpha of every ancestor.
  double effectiveAlpha() const;

  // Touch listeners, called top-down; returning true consumes the touch.
  ListenerId addTouchListener(TouchListener listener);
  /// A touch listener that runs before the node's other ones, so it sees touches that they
  /// consume (an observer such as a slider following drags that begin on a button).
  ListenerId addTouchListenerFirst(TouchListener listener);
  void removeTouchListener(ListenerId id);
  ListenerId addTapListener(TapListener listener);
  void removeTapListener(ListenerId id);
  bool hasTouchListeners() const { return !touch_.empty() || !tap_.empty(); }
  /// The node or an ancestor listens to touches or taps.
  bool touchable() const;
  ListenerList<TouchListener>& touchListeners() { return touch_; }
  ListenerList<TapListener>& tapListeners() { return tap_; }

  /// Whether a content point lands on this leaf (edges included), masks respected.
  virtual bool hitsContentPoint(Point p) const;
  /// Mask clip of this node and its ancestors in content coordinates; nothing when unmasked.
  std::optional<Box> contentClip() const;

 protected:
  Node(Display& display, NodeKind kind);
  /// Box of a leaf of the given size around its reference point.
  Box anchoredBox(double width, double height) const {
    return {-anchorX * width, -anchorY * height, (1 - anchorX) * width, (1 - anchorY) * height};
  }
  /// The automatic name (frame, file, text).
  virtual std::string autoName() const { return {}; }

 private:
  friend class Group;
  friend class Display;
  Display& display_;
  NodeKind kind_;
  Group* parent_ = nullptr;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
  std::string name_;
  ListenerList<TouchListener> touch_;
  ListenerList<TapListener> tap_;
};

}  // namespace engine
