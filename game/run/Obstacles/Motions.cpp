// The motions of world objects: turning blades and fish that swim their paths for ever. Each
// keeps its current timer or tween in its record's `timer`, so that whoever removes the object
// can stop it; every item is also owned by its object and ends with it.
#include <cmath>
#include <numbers>

#include "game/run/AddPlayBody.hpp"
#include "game/run/SceneGame.hpp"
#include "game/shell/Registry.hpp"

namespace game {

using engine::Handle;
using engine::Node;
namespace physics = engine::physics;

namespace {

// Legs start this long after they are asked for.
constexpr double kLegDelayMs = 100;

}  // namespace

void AddPlayBody::spin(const Handle<Node>& blade, double factor) {
  engine::TimerManager& managed = r_.engine.managed();
  const double period = tuning("propeller");
  auto turn = [this, blade, factor, period] {
    Node* b = blade.get();
    if (!b) return;
    engine::TweenSpec t;
    t.target = blade;
    t.to.rotation = b->rotation - 360 * factor;
    t.time = period;
    t.owner = blade.owner();
    r_.engine.managed().tween(std::move(t));
  };
  turn();
  run::WorldObject* record = scene_ ? scene_->state().objects.find(blade) : nullptr;
  engine::TimerHandle timer = managed.timer(
      period, [turn](engine::TimerHandle, int) { turn(); }, 0, {}, blade.owner());
  if (record) record->timer = timer;
}

void AddPlayBody::propeller(const Handle<Node>& blade, double factor) {
  Node* b = blade.get();
  if (!b || !scene_) return;
  b->setReferencePoint(engine::ReferencePoint::Center);
  if (scene_->state().objects.idOf(blade) == "propeller2") {
    // A one-armed blade: its sensor reaches from the centre to one blade height above it and
    // turns with the blade.
    const engine::Box box = b->localBox();
    const double w = box.width(), h = box.height();
    physics::FixtureDef arm;
    arm.outline = physics::PolygonOutline{{{-w / 2, -h}, {w / 2, -h}, {w / 2, 0}, {-w / 2, 0}}};
    arm.isSensor = true;
    arm.density = arm.friction = 0;
    r_.engine.physics().addBody(*b, physics::BodyDef{physics::BodyType::Kinematic, {arm}, false});
  } else {
    sensorBody(*b);
  }
  spin(blade, factor);
}

void AddPlayBody::propellerGrp(const Handle<Node>& cross) {
  if (Node* c = cross.get()) {
    c->setReferencePoint(engine::ReferencePoint::Center);
    spin(cross, 1);
  }
}

void AddPlayBody::swimLeg(Handle<Node> mine, std::vector<engine::Point> legs, size_t next, double time, double turn) {
  Node* m = mine.get();
  if (!m || legs.empty() || !scene_) return;
  m->rotation += turn;
  const engine::Point to = legs[next % legs.size()];
  engine::TweenSpec leg;
  leg.target = mine;
  leg.to.x = to.x;
  leg.to.y = to.y;
  leg.delay = kLegDelayMs;
  leg.time = time;
  leg.owner = mine.owner();
  leg.onComplete = [this, mine, legs, next, time, turn] { swimLeg(mine, legs, next + 1, time, turn); };
  const engine::TweenHandle handle = r_.engine.managed().tween(std::move(leg));
  if (run::WorldObject* record = scene_->state().objects.find(mine)) record->timer = handle;
}

void AddPlayBody::mine(const Handle<Node>& mine, const std::vector<double>& path, double period) {
  Node* m = mine.get();
  if (!m) return;
  const engine::Point start{m->x, m->y};
  auto at = [&](double dx, double dy) { return engine::Point{start.x + dx, start.y + dy}; };
  if (path.size() == 2) {
    const double speed =
        scene_ && scene_->state().objects.idOf(mine) == "bigfish" ? tuning("bigfishspeed") : tuning("fishspeed");
    if (!(speed > 0)) return;
    const double time = 1000 * std::hypot(path[0], path[1]) / speed;
    // Facing the way it swims: the picture faces left at rotation 0, and each leg turns it round.
    m->rotation = std::atan2(path[1], path[0]) * 180 / std::numbers::pi;
    swimLeg(mine, {at(path[0], path[1]), start}, 0, time, 180);
  } else if (path.size() == 4) {
    m->rotation = -60;
    swimLeg(mine, {at(path[0], path[1]), at(path[0] + path[2], path[1] + path[3]), start}, 0, period / 3, -120);
  } else if (path.size() == 6) {
    m->rotation = -90;
    swimLeg(mine,
            {at(path[0], path[1]), at(path[0] + path[2], path[1] + path[3]),
             at(path[0] + path[2] + path[4], path[1] + path[3] + path[5]), start},
            0, period / 4, -90);
  }
}

void AddPlayBody::bigfish(const Handle<Node>& fish, run::Offset offset) {
  if (Node* f = fish.get()) {
    f->setReferencePoint(engine::ReferencePoint::Center);
    mine(fish, {offset.dx, offset.dy});
  }
}

}  // namespace game
