#pragma once
// `addPlayBody`, the run's body factory (module `PlayerType`). For each kind of world object it
// makes the display object, its physics body and its `id`, and it drives the motions the kinds
// have: blades spin, fish-mines and big fish swim their paths, torpedoes cross the screen
// trailing smoke. It also holds the two collision listeners of the run, `collision` (the
// aircraft's) and `bullet` (each bullet's), which carry out the rules of CollisionRules.
//
// Every body it makes is a kinematic sensor except the walls, which are solid. Every timer and
// tween it starts is a managed one owned by its object, so it pauses with the run and can never
// act on an object that has gone.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/Display.hpp"
#include "engine/physics/Physics.hpp"
#include "game/run/LevelData.hpp"
#include "game/run/Outlines/OutlineSet.hpp"
#include "game/shell/PlayerType.hpp"

namespace game {

class Registry;

namespace run {
class SceneGame;
struct RunState;
struct WorldObject;
}  // namespace run

class AddPlayBody {
 public:
  /// Loads the wall outlines once (a failure is logged and leaves the walls without bodies).
  explicit AddPlayBody(Registry& registry);
  AddPlayBody(const AddPlayBody&) = delete;
  AddPlayBody& operator=(const AddPlayBody&) = delete;

  /// The run whose world the factory fills: set when the run scene is created, cleared when it
  /// is left. Without a run the factory makes nothing.
  void bind(run::SceneGame* scene) { scene_ = scene; }
  run::SceneGame* scene() const { return scene_; }

  /// `type`: the character attributes of the current character.
  run::PlayerType type(int figure) const;

  /// `addCollision`(kind, variant, flip): a new world object, not yet placed, in the world group
  /// `grpCollsion` (the spawner places it and puts it into the recycle list). `variant` is the
  /// row's option (the wall number for "wall"), `flip` the wall's flip (0, 1, 2 or 12). Nothing
  /// for a kind it does not know.
  engine::Handle<engine::Node> addCollision(const std::string& kind, const run::RowOption& variant = {}, int flip = 0);
  /// `coin`(kind): a new coin, silver (1) or gold (2), with its sensor, not placed.
  engine::Handle<engine::Sprite> coin(int kind);
  /// `addCoin`: one random coin per offset of the formation, centred at (x + dx, y + dy), into
  /// `group` and appended to `list`; nothing for an unknown formation.
  void addCoin(const std::string& name, double x, double y, engine::Group& group,
               std::vector<engine::Handle<engine::Node>>& list);
  /// `torpedo`(player, y): launches a torpedo at height y from one screen ahead of the aircraft.
  void torpedo(double y);
  /// `propeller`(blade, factor): the blade's sensor, and a turn of 360 × factor degrees
  /// counter-clockwise every `propeller` ms.
  void propeller(const engine::Handle<engine::Node>& blade, double factor = 1);
  /// `propellerGrp`(cross): the cross turns once per `propeller` ms, keeping its arms' bodies.
  void propellerGrp(const engine::Handle<engine::Node>& cross);
  /// `mine`(mine, path, period): a pair (2 numbers) swims there and back at `fishspeed`; a
  /// triangle (4) or a square (6) is flown leg by leg, each leg period / 3 or period / 4 long.
  /// Any other path leaves the mine still.
  void mine(const engine::Handle<engine::Node>& mine, const std::vector<double>& path, double period = 0);
  /// `bigfish`(fish, offset): there and back at `bigfishspeed`.
  void bigfish(const engine::Handle<engine::Node>& fish, run::Offset offset);
  /// `makeExplosion`: a burst at (x, y) in the world group and the recycle list, with its sound;
  /// the caller starts it.
  engine::Handle<engine::Sprite> makeExplosion(double x, double y);

  /// The aircraft's collision listener.
  void collision(const engine::physics::NodeCollision& event);
  /// A bullet's collision listener.
  void bullet(const engine::physics::NodeCollision& event);
  /// The boss fight's rules for a bullet that meets the boss (`isBoss`) or an escort plane; the
  /// listener only hands the contact over.
  std::function<void(const engine::Handle<engine::Node>& bullet, const engine::Handle<engine::Node>& target,
                     bool isBoss)>
      onBossHit;

  /// The wall outlines `Player/massifPhysics` (empty when they could not be read).
  const run::OutlineSet& walls() const { return walls_; }
  /// A tuning value of the game record's table `game` (0 when missing).
  double tuning(const char* field) const;

  /// A kinematic sensor body on a node: its default outline, or a circle of `radius`.
  void sensorBody(engine::Node& node, std::optional<double> radius = std::nullopt);

 private:
  engine::Handle<engine::Sprite> sprite(engine::Group& parent, const std::vector<std::string>& frames, double time,
                                        int loops, bool play);
  std::vector<std::string> frames(const std::string& prefix, int first, int last, int digits = 1) const;
  engine::SheetRef gameSheet() const;
  run::WorldObject& tag(const engine::Handle<engine::Node>& node, const std::string& id);
  void spin(const engine::Handle<engine::Node>& blade, double factor);
  void swimLeg(engine::Handle<engine::Node> mine, std::vector<engine::Point> legs, size_t next, double time,
               double turn);
  void destroyBlade(const engine::Handle<engine::Node>& node, run::WorldObject& record);
  void delayBlast(const engine::Handle<engine::Node>& mine, bool fromBullet);
  void removeBullet(const engine::Handle<engine::Node>& bullet);
  void tutorialTarget(const engine::Handle<engine::Node>& node, run::WorldObject& record);

  Registry& r_;
  run::SceneGame* scene_ = nullptr;
  run::OutlineSet walls_;
};

}  // namespace game
