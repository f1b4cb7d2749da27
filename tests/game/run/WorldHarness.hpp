#pragma once
// A run with its world on a headless engine: the shipped course, or an empty one into which a test
// puts the rows it wants, plus helpers to make objects, bring them onto the aircraft and read
// their records.
#include <string>
#include <vector>

#include "game/run/AddPlayBody.hpp"
#include "game/run/CollisionEvent.hpp"
#include "game/run/Dash.hpp"
#include "game/run/Life.hpp"
#include "game/run/RunWorld.hpp"
#include "game/run/WorldStream.hpp"
#include "game/shell/Scenes.hpp"
#include "tests/game/run/RunHarness.hpp"
#include "tests/support/Autopilot.hpp"

namespace testsupport {

/// A scene that only records that it was shown (the revive offer, the result scenes...).
class StubScene : public engine::Scene {
 public:
  explicit StubScene(int* shown) : shown_(shown) {}
  void onCreate(engine::Group&, const engine::Value&) override { ++*shown_; }

 private:
  int* shown_;
};

class WorldHarness : public RunHarness {
 public:
  WorldHarness() {
    r->s.make(*r);
    for (const char* name : {"SceneRevivePopup", "SceneChallengeOver", "SceneMultiplayerGameover", "ScenePause"}) {
      engine->scenes().registerScene(name, [this, name] { return std::make_unique<StubScene>(&shown[name]); });
    }
  }

  /// Every obstacle segment without rows, so that only what a test makes is in the world.
  void emptyCourse() {
    for (auto& [number, segment] : r->levels->DateColl.segments) segment.rows.clear();
  }
  /// Segment `number` holds these rows only.
  void setRows(int number, std::vector<game::run::ObstacleRow> rows) {
    r->levels->DateColl.segments[number].rows = std::move(rows);
  }

  game::AddPlayBody& bodies() { return *r->addPlayBody; }
  game::run::RunWorld& world() { return scene->world(); }
  game::run::WorldObject* record(const engine::Handle<engine::Node>& node) { return state().objects.find(node); }
  std::string id(const engine::Handle<engine::Node>& node) { return state().objects.idOf(node); }

  /// Moves an object onto the aircraft and runs frames so that the contact is delivered.
  void touch(const engine::Handle<engine::Node>& node, int frameCount = 1) {
    if (!node) return;
    node->x = aircraft().x;
    node->y = aircraft().y;
    frames(frameCount);
  }
  /// Moves an object far away from the aircraft (its contact ends).
  void away(const engine::Handle<engine::Node>& node) {
    if (!node) return;
    node->y = -5000;
    frames(1);
  }
  /// An object of the factory, in the world group and the recycle list.
  engine::Handle<engine::Node> make(const std::string& kind, game::run::RowOption variant = {}) {
    auto node = bodies().addCollision(kind, variant);
    if (node) state().secendSpeed.push_back(node);
    return node;
  }

  int shownCount(const std::string& name) { return shown[name]; }

  /// One frame of a run flown by the autopilot (it looks every sixth frame). A revive offer that
  /// comes up is paid, as a player would, and the run flies on; `revives` counts them.
  void flyFrame(Autopilot& pilot, game::run::SceneGame& run) {
    if (flownFrames_++ % 6 == 0) pilot.fly(run);
    frames(1);
    if (shownCount("SceneRevivePopup") > revives) {
      pilot.release(run);
      ++revives;
      run.revive();
      engine->scenes().hideOverlay();
    }
  }

  std::map<std::string, int> shown;
  int revives = 0;

 private:
  int flownFrames_ = 0;
};

/// A row of an obstacle segment.
inline game::run::ObstacleRow row(std::string type, double x, double y, game::run::RowOption option = {}) {
  game::run::ObstacleRow r;
  r.type = std::move(type);
  r.x = x;
  r.y = y;
  r.option = std::move(option);
  return r;
}

}  // namespace testsupport
