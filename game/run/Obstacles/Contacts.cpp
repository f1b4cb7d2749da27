// The run's two collision listeners: they look the contact up in the rule table and carry out
// its steps on the object, the aircraft and the run record.
#include <cmath>
#include <numbers>

#include "game/run/AddPlayBody.hpp"
#include "game/run/CollisionEvent.hpp"
#include "game/run/CollisionRules.hpp"
#include "game/run/Player.hpp"
#include "game/run/RunSounds.hpp"
#include "game/run/SceneGame.hpp"
#include "game/shell/Registry.hpp"

namespace game {

using engine::Handle;
using engine::Node;
namespace physics = engine::physics;

// The aircraft's side of a contact. aircraftContact turns the object's id and the player's shield
// and hit state into a set of flags, and the steps below carry them out in a fixed order. Objects
// without a record, or whose record is already spent (`istrue`), are passed over.
void AddPlayBody::collision(const physics::NodeCollision& event) {
  if (!scene_ || event.phase != physics::CollisionPhase::Began) return;
  run::RunState& s = scene_->state();
  run::WorldObject* record = s.objects.find(event.other);
  if (!record || record->istrue) return;
  Node& object = *event.other;
  // A copy, because clickshield needs the id at the very end, after steps that may have removed
  // the object.
  const std::string id = record->id;
  const run::AircraftReaction act = run::aircraftContact(id, s.player.shield, s.player.hit);
  if (act.none()) return;
  const Handle<Node> other = event.other;

  if (act.explode) {
    if (auto burst = makeExplosion(object.x, object.y)) burst->play();
  }
  if (act.hide) object.isVisible = false;
  if (act.kill) ++r_.gameInformation.killed;
  // destroyBlade adds to `killed` itself, apart from the count for act.kill.
  if (act.destroyBlade) destroyBlade(other, *record);
  if (act.markBoom) record->isboom = true;
  // Spent before anything below can reach back into the world.
  if (act.spend) record->istrue = true;
  if (act.startFuse) {
    // The cast gives null both for a missing picture and for one that is no sprite; the fuse then
    // burns without an animation, but the blast still comes.
    if (auto* fuse = dynamic_cast<engine::Sprite*>(record->imgmine.get())) fuse->play();
    run::playSound(r_, &Audios::player_delaymine);
    // Owned by the mine, so the blast is dropped when the mine is removed first.
    r_.engine.managed().delay(
        tuning("delaymine"), [this, other] { delayBlast(other, false); }, other.owner());
  }
  if (act.wallBump) {
    s.ishurted = true;
    r_.engine.managed().delay(
        500,
        [this] {
          // Tested again because this runs 500 ms later, when the scene may have been let go.
          if (scene_) scene_->state().ishurted = false;
        },
        scene_->owner());
  }
  if (act.bossLine) {
    s.isboss = true;
    s.isprepare = false;
  }
  // Without a CollisionEvent the whole pickup is skipped, sounds and counters included.
  if (act.pickup != run::Pickup::None && r_.CollisionEvent) {
    CollisionEvent& pick = *r_.CollisionEvent;
    switch (act.pickup) {
      case run::Pickup::Ammo:
        run::playSound(r_, &Audios::player_skill);
        ++r_.gameInformation.prp;
        r_.gameInformation.magic += 5;
        if (r_.grpPlayer) r_.grpPlayer->play("power");
        pick.addPower(other);
        scene_->addShoot();
        break;
      case run::Pickup::SpeedUp:
      case run::Pickup::Shield:
      case run::Pickup::Double:
      case run::Pickup::Magnet:
        run::playSound(r_, &Audios::player_skill);
        ++r_.gameInformation.prp;
        if (act.pickup == run::Pickup::SpeedUp) pick.showTime(other);
        if (act.pickup == run::Pickup::Shield) pick.shield(other);
        if (act.pickup == run::Pickup::Double) pick.double_(other);
        if (act.pickup == run::Pickup::Magnet) pick.magnet(other);
        break;
      case run::Pickup::Coin: pick.coin(other); break;
      case run::Pickup::TutorialTarget: tutorialTarget(other, *record); break;
      case run::Pickup::None: break;
    }
  }
  // Comes after the pickup calls, which are given the node; the handle is tested because one of
  // them may already have removed it.
  if (act.remove && other) other->removeSelf();
  // Last: losing the last life point hands the run over.
  if (act.damage) {
    if (r_.CollisionEvent) r_.CollisionEvent->clickshield(id);
    scene_->changeLife(2);
  }
}

// Fades out the target and its background while both fly to a point above the aircraft, then
// clears the help flag that belongs to the target's id.
void AddPlayBody::tutorialTarget(const Handle<Node>& node, run::WorldObject& record) {
  run::RunState& s = scene_->state();
  run::playSound(r_, &Audios::player_silver);
  // An aircraft at y 700 makes the parts fly to y 500; without an aircraft they go to 0.
  const double y = s.aircraft ? s.aircraft->y - 200 : 0;
  for (const Handle<Node>& part : {node, record.bg}) {
    if (!part) continue;
    engine::TweenSpec fly;
    fly.target = part;
    fly.to.alpha = 0;
    fly.to.y = y;
    fly.time = 300;
    fly.owner = part.owner();
    fly.onComplete = [part] {
      // The node is looked up again through the handle, as it may be gone by the time the tween
      // ends.
      if (Node* p = part.get()) p->isVisible = false;
    };
    r_.engine.managed().tween(std::move(fly));
  }
  if (record.id == "topCoins") s.topHelp = false;
  if (record.id == "buttomCoins") s.buttomHelp = false;
}

// Used by both listeners. `isdelete` makes a second call for the same blade do nothing, so its
// kill is counted once.
void AddPlayBody::destroyBlade(const Handle<Node>& node, run::WorldObject& record) {
  Node* n = node.get();
  if (!n || record.isdelete) return;
  // spin keeps its repeating timer in the record; left running, it would start a new turn every
  // period on the hidden blade.
  r_.engine.managed().cancel(record.timer);
  run::playSound(r_, &Audios::player_sensor);
  ++r_.gameInformation.killed;
  // From here on x and y name the blade's centre, from which the burst positions are measured.
  n->setReferencePoint(engine::ReferencePoint::Center);
  const engine::Box box = n->localBox();
  // The longer side as drawn: a box of 20 by 160 at scale 0.5 gives L = 80, so the bursts lie 40
  // from the centre. A mirrored blade has a negative scale, hence the absolute values.
  const double L = std::max(box.width() * std::abs(n->xScale), box.height() * std::abs(n->yScale));
  auto burstAt = [&](double x, double y) {
    if (auto burst = makeExplosion(x, y)) burst->play();
  };
  // The ends of its axis (and, for the cross, of the axis turned by 90 degrees).
  auto axisEnds = [&](double degrees, bool both) {
    const double r = degrees * std::numbers::pi / 180;
    // At 0 degrees this is the point L / 2 above the centre, at 90 degrees the one L / 2 to its
    // right.
    burstAt(n->x + L / 2 * std::sin(r), n->y - L / 2 * std::cos(r));
    if (both) burstAt(n->x - L / 2 * std::sin(r), n->y + L / 2 * std::cos(r));
  };
  // A one-armed blade bursts at its tip and its centre, a cross at four ends, and other blades at
  // both ends of their one axis.
  if (record.id == "propeller2") {
    axisEnds(n->rotation, false);
    burstAt(n->x, n->y);
  } else {
    axisEnds(n->rotation, true);
    if (record.id == "propeller3") axisEnds(n->rotation + 90, true);
  }
  n->isVisible = false;
  // `istrue` keeps both listeners away from the blade, while `isdelete` stops this method itself.
  record.isdelete = true;
  record.istrue = true;
}

// Blows up a mine, either when its fuse runs out or at once when a bullet hits it. The burst and
// the hiding are the same for both; delayBlastOutcome then decides between damage, a kill and
// nothing.
void AddPlayBody::delayBlast(const Handle<Node>& mine, bool fromBullet) {
  Node* m = mine.get();
  if (!m || !scene_) return;
  run::RunState& s = scene_->state();
  run::WorldObject* record = s.objects.find(mine);
  m->setReferencePoint(engine::ReferencePoint::Center);
  if (auto burst = makeExplosion(m->x, m->y)) {
    burst->xScale = burst->yScale = 2;
    burst->play();
  }
  m->isVisible = false;
  // The mine may have no record any more; then just the node itself is hidden.
  if (record) {
    for (const Handle<Node>& part : {record->front, record->imgmine}) {
      if (Node* p = part.get()) p->isVisible = false;
    }
  }
  // Half the mine's unscaled height: a height of 240 gives a ring of 120, and an aircraft 60
  // across and 80 down from the mine is at distance 100. Without an aircraft the distance is
  // infinite, beyond any ring.
  const double ring = m->localBox().height() / 2;
  const double distance = s.aircraft ? std::hypot(s.aircraft->x - m->x, s.aircraft->y - m->y) : INFINITY;
  switch (run::delayBlastOutcome(fromBullet, distance, ring, s.player.shield, s.player.hit)) {
    case run::BlastOutcome::Damage:
      scene_->changeLife(2);
      if (r_.CollisionEvent) r_.CollisionEvent->clickshield("delaymine");
      break;
    case run::BlastOutcome::Kill: ++r_.gameInformation.killed; break;
    case run::BlastOutcome::Nothing: break;
  }
}

void AddPlayBody::removeBullet(const Handle<Node>& bullet) {
  if (Node* b = bullet.get()) b->removeSelf();
}

// The bullet's side of a contact: `event.target` is the bullet and `event.other` the object it
// met. Unlike the aircraft's reaction, this one depends on the object's id alone.
void AddPlayBody::bullet(const physics::NodeCollision& event) {
  if (!scene_ || event.phase != physics::CollisionPhase::Began) return;
  run::RunState& s = scene_->state();
  run::WorldObject* record = s.objects.find(event.other);
  if (!record || record->istrue) return;
  const run::BulletReaction act = run::bulletContact(record->id);
  if (act.none()) return;
  const Handle<Node> other = event.other;
  Node& object = *other;
  // Boss and plane hits are left wholly to the onBossHit callback: the return skips every step
  // below, so neither spending the object nor removing the bullet happens here.
  if (act.bossHit || act.planeHit) {
    if (onBossHit) onBossHit(event.target, other, act.bossHit);
    return;
  }
  if (act.destroyBlade) destroyBlade(other, *record);
  if (act.explode) {
    if (auto burst = makeExplosion(object.x, object.y)) burst->play();
  }
  if (act.delayBlast) delayBlast(other, true);
  if (act.kill) ++r_.gameInformation.killed;
  if (act.hide) object.isVisible = false;
  if (act.spend) record->istrue = true;
  // Removing the bullet ends its body and its listener with it.
  if (act.removeBullet) removeBullet(event.target);
}

}  // namespace game
