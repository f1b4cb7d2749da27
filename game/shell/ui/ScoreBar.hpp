#pragma once
// The kit's scroll indicator (newScoreBar): a bar that travels along a track in proportion to
// how far a list has scrolled.
#include <memory>

#include "engine/display/Handle.hpp"
#include "engine/display/Node.hpp"

namespace game {

/// Where a list stands: its content's height, its own height and how far it has scrolled down.
struct ScrollState {
  double contentHeight = 0;
  double viewHeight = 0;
  double scrollY = 0;
};

class ScoreBar {
 public:
  ScoreBar(engine::Handle<engine::Node> bar, engine::Handle<engine::Node> track)
      : bar_(std::move(bar)), track_(std::move(track)) {}
  /// Shows bar and track only when the content is taller than the list, and puts the bar at the
  /// list's scroll position between the track's ends, clamped to the track.
  void update(const ScrollState& list);

 private:
  engine::Handle<engine::Node> bar_, track_;
};

}  // namespace game
