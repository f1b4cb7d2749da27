#pragma once
// The kit's scroll view (newScrollView): a group wrapped in a masked view that the player drags
// along one axis. It draws no background and no scroll bar. The view keeps the size it was made
// with; the content may grow, and then scrolls as far as it reaches, no farther. Touches that
// begin on a button inside stay the button's.
#include <functional>
#include <memory>
#include <string>

#include "engine/Engine.hpp"

namespace game {

struct ScrollEvent {
  /// "began", "moved", "ended" or "cancelled".
  std::string phase;
  /// The touch in content coordinates, and where it began.
  double x = 0, y = 0, xStart = 0, yStart = 0;
  /// How far the content stands from where it rested, along the view's axis (the other is 0).
  double scrollX = 0, scrollY = 0;
};
using ScrollListener = std::function<void(const ScrollEvent&)>;

struct ScrollViewOptions {
  /// The group to wrap (`grpObj`); it keeps its place on screen, now inside the view.
  engine::Handle<engine::Group> grpObj;
  /// Added to each side of the group's size, {dx, dy}; a negative one makes the view smaller.
  engine::Point offset{0, 0};
  /// Scrolls only horizontally; otherwise only vertically.
  bool isHorizontal = false;
  /// Told of every touch the view follows.
  ScrollListener listener;
  /// Where the view goes, at the place the group stood; the scene layer when null.
  engine::Group* parent = nullptr;
};

class ScrollView : public std::enable_shared_from_this<ScrollView> {
 public:
  /// Wraps options.grpObj; null (and a log line) when the group is gone.
  static std::shared_ptr<ScrollView> wrap(engine::Engine& engine, engine::Group& parent, ScrollViewOptions options);

  /// The masked view, its top left where the group's box began less the offset.
  engine::Handle<engine::Group> view;
  /// The wrapped group.
  engine::Handle<engine::Group> content;
  double width = 0, height = 0;
  bool isHorizontal = false;

  /// How far the content stands from where it rested along the axis (negative: moved up or left).
  double position() const;
  /// Moves the content there, kept within what it can show.
  void scrollTo(double position);

 private:
  ScrollView(engine::Engine& engine, ScrollViewOptions options);
  bool onTouch(const engine::TouchEvent& event);
  double& axis(engine::Node& node) const { return isHorizontal ? node.x : node.y; }

  engine::Engine& engine_;
  ScrollListener listener_;
  /// The content's place at rest, along the axis, and the view's margin there.
  double rest_ = 0;
  double margin_ = 0;
  /// The touch being followed and where the content stood when it began.
  int touchId_ = 0;
  bool following_ = false;
  double startPosition_ = 0;
};

}  // namespace game
