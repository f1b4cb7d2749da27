#pragma once
// A test-only pilot: it looks at the world ahead of the aircraft the way a player looks at the
// screen, steers towards the widest free gap of the play band and holds the shoot button while an
// obstacle lies in its line and it has ammunition. It plays through the engine's touch events,
// as the automation interface's `touch` command does: touch 1 on the steering surface, touch 2
// on the shoot button.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "game/run/SceneGame.hpp"
#include "game/shell/Registry.hpp"

namespace testsupport {

class Autopilot {
 public:
  Autopilot(engine::Engine& engine, game::Registry& registry) : engine_(engine), r_(registry) {}

  /// Looks and acts; call it every few frames while the run is entered.
  void fly(game::run::SceneGame& scene) {
    game::run::RunState& s = scene.state();
    engine::Node* aircraft = s.aircraft.get();
    if (!aircraft || !s.grpCollsion) return;
    const double bandTop = engine_.contentHeight() - 640;
    const engine::Box me = aircraft->contentBounds();
    const double myY = me.centerY() - bandTop;

    // What blocks the band, as height ranges in band units: beside the aircraft (it cannot move
    // through those) and ahead of it within reach (it steers for a gap among those).
    std::vector<Span> beside, ahead;
    bool inLine = false;
    for (const auto& entry : s.secendSpeed) {
      engine::Node* n = entry.get();
      if (!n || !n->visibleOnStage()) continue;
      const game::run::WorldObject* record = s.objects.find(entry);
      if (!record || record->istrue || !dangerous(record->id)) continue;
      const engine::Box b = n->contentBounds();
      const Span span{b.top - bandTop - kMargin, b.bottom - bandTop + kMargin};
      if (b.right >= me.left - 10 && b.left <= me.right + 10) {
        beside.push_back(span);
      } else if (b.left > me.right && b.left <= me.right + kLookAhead) {
        ahead.push_back(span);
        if (span.top < myY && span.bottom > myY && shootable(record->id)) inLine = true;
      }
    }
    const Span reach = freeAround(beside, myY);
    steerTo(target(freeSpans(ahead), reach, myY) + bandTop);
    shoot(scene, inLine && r_.gameInformation.magic >= 1);
  }

  /// Lets go of both touches (before a pause, a revive or the end of the test).
  void release(game::run::SceneGame& scene) {
    if (steering_) engine_.touchEvent(engine::TouchPhase::Ended, kSteerX, lastY_, 1);
    steering_ = false;
    shoot(scene, false);
  }

 private:
  // Touching 100 px ahead of the aircraft's screen place steers as steeply as the game allows.
  static constexpr double kLookAhead = 520, kMargin = 55, kSteerX = 300;

  static bool dangerous(const std::string& id) {
    for (const char* kind : {"mine", "torpedo", "bigfish", "depthbomb", "propeller1", "propeller2", "propeller3",
                             "verticalsensor", "land", "fire", "wall", "delaymine", "fffff", "enemybullet"}) {
      if (id == kind) return true;
    }
    return false;
  }
  static bool shootable(const std::string& id) { return id != "wall" && id != "fire" && id != "fffff"; }

  struct Span {
    double top, bottom;
  };
  static constexpr double kBandTop = 40, kBandBottom = 600;

  // The stretches of the band that none of the spans cover.
  static std::vector<Span> freeSpans(std::vector<Span> blocked) {
    std::sort(blocked.begin(), blocked.end(), [](const Span& a, const Span& b) { return a.top < b.top; });
    std::vector<Span> free;
    double from = kBandTop;
    for (const Span& b : blocked) {
      if (b.top > from) free.push_back({from, std::min(b.top, kBandBottom)});
      from = std::max(from, b.bottom);
    }
    if (from < kBandBottom) free.push_back({from, kBandBottom});
    return free;
  }
  // The free stretch the aircraft is in (or the nearest one), given what lies beside it.
  static Span freeAround(const std::vector<Span>& beside, double y) {
    Span best{y, y};
    double nearest = 1e9;
    for (const Span& f : freeSpans(beside)) {
      const double d = y < f.top ? f.top - y : (y > f.bottom ? y - f.bottom : 0);
      if (d < nearest) nearest = d, best = f;
    }
    return best;
  }
  // The widest gap ahead that the aircraft can reach from where it is; its middle, kept within
  // reach. Without a gap ahead it holds its height.
  static double target(const std::vector<Span>& gaps, const Span& reach, double y) {
    const Span* best = nullptr;
    double bestScore = -1e9;
    for (const Span& g : gaps) {
      const double overlap = std::min(g.bottom, reach.bottom) - std::max(g.top, reach.top);
      const double score = overlap > 0 ? (g.bottom - g.top) : overlap - 1000;
      if (score > bestScore) bestScore = score, best = &g;
    }
    if (!best) return std::clamp(y, reach.top, reach.bottom);
    const double top = std::max(best->top, reach.top), bottom = std::min(best->bottom, reach.bottom);
    if (top <= bottom) return (top + bottom) / 2;
    return best->bottom < reach.top ? reach.top : reach.bottom;
  }

  void steerTo(double screenY) {
    engine_.touchEvent(steering_ ? engine::TouchPhase::Moved : engine::TouchPhase::Began, kSteerX, screenY, 1);
    steering_ = true;
    lastY_ = screenY;
  }

  void shoot(game::run::SceneGame& scene, bool hold) {
    if (hold == shooting_) return;
    engine::Node* button = scene.state().shootButton.get();
    if (!button) return;
    const engine::Box b = button->contentBounds();
    engine_.touchEvent(hold ? engine::TouchPhase::Began : engine::TouchPhase::Ended, b.centerX(), b.centerY(), 2);
    shooting_ = hold;
  }

  engine::Engine& engine_;
  game::Registry& r_;
  bool steering_ = false;
  bool shooting_ = false;
  double lastY_ = 0;
};

}  // namespace testsupport
