#include "game/shell/ui/ScoreBar.hpp"

#include <algorithm>

namespace game {

void ScoreBar::update(const ScrollState& list) {
  engine::Node* bar = bar_.get();
  engine::Node* track = track_.get();
  if (!bar || !track) return;
  const bool scrolls = list.contentHeight > list.viewHeight;
  bar->isVisible = track->isVisible = scrolls;
  if (!scrolls) return;
  // Both in the track's parent's space: the bar's centre runs between the track's two ends.
  const double trackH = track->localBox().height() * track->yScale;
  const double barH = bar->localBox().height() * bar->yScale;
  const double top = track->y - trackH / 2 + barH / 2;
  const double bottom = track->y + trackH / 2 - barH / 2;
  const double fraction = std::clamp(list.scrollY / (list.contentHeight - list.viewHeight), 0.0, 1.0);
  bar->y = std::clamp(top + fraction * (bottom - top), std::min(top, bottom), std::max(top, bottom));
}

}  // namespace game
