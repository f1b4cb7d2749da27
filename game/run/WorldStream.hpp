#pragma once
// The run's world, laid out ahead of the aircraft while it flies and removed once it lies far
// enough behind. Five streams: the obstacle stream (obstacles, pick-ups, coins, tutorial targets
// and the boss line) in `grpCollsion`, and the background streams bg1, bg2, bg3 and front in their
// own camera layers. In every stream a segment starts where the previous one ends; an invisible
// end marker at its end calls for the next segment of its stream when it passes the spawn line.
#include <functional>
#include <string>

#include "engine/display/Group.hpp"
#include "engine/display/Handle.hpp"
#include "engine/display/Shapes.hpp"
#include "game/run/ChooseSegment.hpp"
#include "game/run/LevelData.hpp"

namespace game::run {

class SceneGame;
struct StreamPlace;

class WorldStream {
 public:
  explicit WorldStream(SceneGame& scene);
  WorldStream(const WorldStream&) = delete;
  WorldStream& operator=(const WorldStream&) = delete;

  /// onCreate: the first segment of the obstacle stream, then bg1, bg2, bg3 and front.
  void spawnFirstSegments();
  /// `spawnSegment`: chooses the next obstacle segment and builds its rows.
  void spawnSegment();
  /// `recycleWorld`, every frame: the manager's finished items dropped; then, while the world
  /// runs, segments spawned at the spawn line and objects removed behind the despawn line.
  void recycleWorld();
  /// `towerFire`: one volley of five shots from a tower, upwards or (option "top") downwards.
  void towerFire(const engine::Handle<engine::Node>& tower, const std::string& option);

  /// The tutorial's steps as the segment choice calls them; `endTutorial` runs at every regular
  /// pick (it does its work once per run).
  TutorialHooks tutorial;

 private:
  enum class Background { Bg1, Bg2, Bg3, Front };
  struct BackgroundStream {
    const ImageTable* table;
    engine::Group* group;
    StreamPlace* place;
    double* journey;
    double factor;
  };
  BackgroundStream background(Background which);
  void spawnBackground(Background which);
  // One obstacle row at segment offset S; each row type has its maker (WorldRows.cpp).
  struct RowPlace;
  void spawnRow(const ObstacleRow& row, double S);
  void spawnRandomCoin(const RowPlace& at);
  void spawnRandomProp(const RowPlace& at);
  void spawnMine(const RowPlace& at);
  void spawnBigFish(const RowPlace& at);
  void spawnTutorialTarget(const RowPlace& at);
  void spawnBossLine(const RowPlace& at);
  void spawnPropeller(const RowPlace& at);
  void spawnTorpedo(const RowPlace& at);
  void spawnTower(const RowPlace& at);
  void spawnBarrier(const RowPlace& at);
  void spawnDepthBomb(const RowPlace& at);
  void spawnDelayMine(const RowPlace& at);
  void spawnWall(const RowPlace& at);
  void torpedoWatch(const engine::Handle<engine::Node>& trigger);
  void launchWarning();
  engine::Handle<engine::Line> endMarker(engine::Group& group, double x);
  void turnForever(const engine::Handle<engine::Node>& node, double periodMs);
  void add(const engine::Handle<engine::Node>& node);
  double viewX() const;

  SceneGame& scene_;
};

}  // namespace game::run
