/*
 * Builds the objects of a run's world from a kind name: it chooses the pictures, attaches a body
 * where the kind gets one at this stage, and records the node under an id in the run state. The
 * makers first check the bound scene and its world group, and give up quietly without them, so
 * binding has to come before any call. Animated objects share one path, from a list of frame names
 * through a sprite on the game sheet to a tag. Explosions and torpedoes also enter the
 * `secendSpeed` list and play a sound, and a torpedo starts its own flight and smoke trail as
 * well.
 */
#include "game/run/AddPlayBody.hpp"

#include <cstdio>

#include "game/run/CollisionEvent.hpp"
#include "game/run/Outlines/MassifPhysics.hpp"
#include "game/run/PickupRules.hpp"
#include "game/run/RunSounds.hpp"
#include "game/run/SceneGame.hpp"
#include "game/shell/Registry.hpp"
#include "game/shell/Stashling.hpp"
#include "game/shell/ui/Special.hpp"
#include "game/shell/ui/Utilities.hpp"

namespace game {

using engine::Group;
using engine::Handle;
using engine::Node;
using engine::Sprite;
namespace physics = engine::physics;

namespace {

// Sprites of world objects run one pass in 300 ms and repeat.
constexpr double kObjectPassMs = 300;

}  // namespace

AddPlayBody::AddPlayBody(Registry& registry) : r_(registry) {
  std::string error;
  if (auto set = run::massifPhysics(r_.engine.config().resourcesDir, 1, &error)) {
    walls_ = std::move(*set);
  } else {
    // The run can go on after a failure: `walls_` stays empty, the outline lookup for a wall then
    // finds no fixtures, and the picture is shown without a body.
    r_.engine.log().line("[addPlayBody] " + error);
  }
}

// The argument is ignored; the attributes come from the registry's current records. A missing
// record is replaced by one shared empty value, so the lookup still gets two arguments.
run::PlayerType AddPlayBody::type(int) const {
  static const engine::Value none;
  return run::PlayerType::type(r_.Fingure ? r_.Fingure->fields() : none, r_.game ? r_.game->fields() : none);
}

double AddPlayBody::tuning(const char* field) const { return r_.game ? (*r_.game)["game"][field].asNumber(0) : 0; }

engine::SheetRef AddPlayBody::gameSheet() const {
  return r_.ui_game ? r_.ui_game : r_.engine.display().sheet("Player/ui_game.png");
}

// Both ends are included and `digits` is a minimum width with leading zeros. With one digit, the
// prefix "boom_0" and the range 1 to 9 give "boom_01" to "boom_09"; the zero belongs to the
// prefix, so a tenth frame would read "boom_010".
std::vector<std::string> AddPlayBody::frames(const std::string& prefix, int first, int last, int digits) const {
  std::vector<std::string> names;
  for (int i = first; i <= last; ++i) {
    char number[8];
    std::snprintf(number, sizeof number, "%0*d", digits, i);
    names.push_back(prefix + number);
  }
  return names;
}

// Gives an empty handle when there is no sheet, so callers test the result before using it.
// `loops` of 0 repeats without end, 1 runs a single pass.
Handle<Sprite> AddPlayBody::sprite(Group& parent, const std::vector<std::string>& names, double time, int loops,
                                   bool play) {
  const engine::SheetRef sheet = gameSheet();
  if (!sheet) return {};
  auto made = r_.engine.display().newSprite(parent, sheet, {engine::sequenceOf(*sheet, "default", names, time, loops)});
  if (play) made->play();
  return made;
}

// Dereferences the scene without a check; callers must have tested `scene_` first.
run::WorldObject& AddPlayBody::tag(const Handle<Node>& node, const std::string& id) {
  return scene_->state().objects.tag(node, id);
}

void AddPlayBody::sensorBody(Node& node, std::optional<double> radius) {
  physics::FixtureDef sensor;
  if (radius) sensor.outline = physics::CircleOutline{*radius, {}};
  sensor.isSensor = true;
  sensor.density = 0;
  sensor.friction = 0;
  r_.engine.physics().addBody(node, physics::BodyDef{physics::BodyType::Kinematic, {sensor}, false});
}

Handle<Node> AddPlayBody::addCollision(const std::string& kind, const run::RowOption& variant, int flip) {
  if (!scene_ || !scene_->state().grpCollsion) return {};
  Group& world = *scene_->state().grpCollsion;
  engine::Display& d = r_.engine.display();
  const engine::SheetRef game = gameSheet();
  // Tells whether the row carries a real option: the number 0 and an absent option count as no,
  // while any other number, any string and an offset count as yes.
  auto truthy = [&] {
    if (const double* n = std::get_if<double>(&variant)) return *n != 0;
    return !std::holds_alternative<std::monostate>(variant);
  };
  // A sensor circle as tall as the picture.
  auto round = [&](Handle<Node> node) {
    // Dereferences the node, so a sprite that may be empty has to be tested before it is passed
    // in.
    sensorBody(*node, node->localBox().height() / 2);
    return node;
  };
  Handle<Node> made;
  std::string id = kind;
  if (kind == "propeller1") {
    // An option switches the look: with 1 the blade uses the eight sensor frames, with 0 or
    // nothing the three propeller frames. No body is attached here for this kind or for
    // propeller2.
    made = truthy() ? sprite(world, frames("verticalsensorsmall", 1, 8), kObjectPassMs, 0, true)
                    : sprite(world, frames("propeller1_", 1, 3), kObjectPassMs, 0, true);
  } else if (kind == "propeller2") {
    made = sprite(world, frames("propeller2_", 1, 3), kObjectPassMs, 0, true);
  } else if (kind == "propeller3") {
    made = sprite(world, frames("propeller3_", 1, 3), kObjectPassMs, 0, true);
    if (made) {
      // Four arms of a cross, each 18 px either side of its axis.
      const engine::Box box = made->localBox();
      // The arms are measured from the node's centre. For a 200 by 200 picture the left arm spans
      // x -100 to -18 and y -18 to 18, while the upper and lower arms meet at y 0 and so cover the
      // middle.
      const double w = box.width() / 2, h = box.height() / 2, t = 18;
      auto arm = [](double l, double top, double r, double bottom) {
        physics::FixtureDef f;
        f.outline = physics::PolygonOutline{{{l, top}, {r, top}, {r, bottom}, {l, bottom}}};
        f.isSensor = true;
        f.density = f.friction = 0;
        return f;
      };
      r_.engine.physics().addBody(
          *made, physics::BodyDef{physics::BodyType::Kinematic,
                                  {arm(-w, -t, -t, t), arm(-t, -h, t, 0), arm(t, -t, w, t), arm(-t, 0, t, h)},
                                  false});
    }
  } else if (kind == "delaymine") {
    made = round(d.newImage(world, game, "delaymineradius_01"));
  } else if (kind == "mine") {
    made = round(d.newImage(world, game, "mine"));
  } else if (kind == "bigfish") {
    made = sprite(world, frames("bigfish_0", 1, 6), kObjectPassMs, 0, true);
    if (made) round(made);
  } else if (kind == "mine1") {
    const bool pair = std::holds_alternative<run::Offset>(variant);
    made = sprite(world, frames(pair ? "fish02_0" : "fish_0", 1, 8), kObjectPassMs, 0, true);
    if (made) round(made);
    // The fish is recorded under the same id as the plain mine, so code that goes by id treats
    // both alike.
    id = "mine";
  } else if (kind == "depthbomb") {
    made = round(d.newImage(world, game, "depthbomb"));
  } else if (kind == "small" || kind == "mid" || kind == "big") {
    // The three sizes differ only in their frames and share one id. The animation is left stopped
    // and no body is attached.
    made = sprite(world, frames("verticalsensor" + kind, 1, 8), kObjectPassMs, 0, false);
    id = "verticalsensor";
  } else if (kind == "warning") {
    // An invisible marker that has a position and an id but no body.
    auto dot = d.newCircle(world, 0, 0, 5);
    dot->isVisible = false;
    made = dot;
  } else if (kind == "wall") {
    const double* number = std::get_if<double>(&variant);
    // A missing number means wall 1, and a fraction is cut off, so 2.9 gives wall 2. Numbers
    // outside 1 to 5 make nothing.
    const int n = number ? int(*number) : 1;
    if (n < 1 || n > 5) return {};
    const std::string frame = "wall" + std::to_string(n);
    const engine::SheetRef sheet = n == 3 ? game : (r_.wall_image ? r_.wall_image : d.sheet("Player/wall.png"));
    auto image = d.newImage(world, sheet, frame);
    // Flip 1 mirrors top to bottom, 2 left to right, and 12 does both. The outline is looked up by
    // wall number and flip together, so picture and body must be given the same flip.
    if (flip == 1 || flip == 12) image->yScale = -1;
    if (flip == 2 || flip == 12) image->xScale = -1;
    auto fixtures = walls_.get(run::wallBodyName(n, flip));
    if (!fixtures.empty()) {
      r_.engine.physics().addBody(*image, physics::BodyDef{physics::BodyType::Kinematic, std::move(fixtures), false});
    }
    made = image;
  } else if (kind == "land") {
    const std::string* side = std::get_if<std::string>(&variant);
    made = d.newImage(world, game, side && *side == "top" ? "paota02" : "paota01");
    sensorBody(*made);
  } else {
    return {};
  }
  if (!made) return {};
  // Tagging comes last, once the node is known to exist and `id` has its final value.
  tag(made, id);
  return made;
}

// Any kind other than 1 gives the gold frames. The sensor radius depends on whether the magnet is
// active at this moment, and `coin` in the record notes which size was used, so a later magnet
// change can be told from it.
Handle<Sprite> AddPlayBody::coin(int kind) {
  if (!scene_ || !scene_->state().grpCollsion) return {};
  auto made = sprite(*scene_->state().grpCollsion, frames(kind == 1 ? "silver_0" : "coin_0", 1, 6), 1000, 0, true);
  if (!made) return {};
  const bool magnet = scene_->state().player.magnet;
  sensorBody(*made, run::coinSensorRadius(magnet, made->localBox().width(), true));
  run::WorldObject& record = tag(made, "randomCoin");
  record.coin = magnet ? "big" : "small";
  record.add = true;
  return made;
}

void AddPlayBody::addCoin(const std::string& name, double x, double y, Group& group, std::vector<Handle<Node>>& list) {
  if (!r_.levels || !r_.CollisionEvent) return;
  auto formation = r_.levels->coinType.find(name);
  if (formation == r_.levels->coinType.end()) return;
  for (const run::Offset& offset : formation->second) {
    Handle<Sprite> coin = r_.CollisionEvent->randomCoin();
    // A coin that cannot be made leaves a gap; the others keep their places in the formation.
    if (!coin) continue;
    coin->x = x + offset.dx;
    coin->y = y + offset.dy;
    group.insert(coin);
    list.push_back(coin);
  }
}

Handle<Sprite> AddPlayBody::makeExplosion(double x, double y) {
  if (!scene_ || !scene_->state().grpCollsion) return {};
  run::RunState& s = scene_->state();
  // One pass of 800 ms, created stopped. The sound plays at once, so the caller should start the
  // burst without delay.
  auto burst = sprite(*s.grpCollsion, frames("boom_0", 1, 9), 800, 1, false);
  if (!burst) return {};
  burst->x = x;
  burst->y = y;
  s.secendSpeed.push_back(burst);
  run::playSound(r_, &Audios::player_boom);
  return burst;
}

void AddPlayBody::torpedo(double y) {
  if (!scene_) return;
  run::RunState& s = scene_->state();
  if (!s.grpCollsion || !s.aircraft) return;
  engine::Engine& e = r_.engine;
  auto fish = sprite(*s.grpCollsion, frames("torpedo_0", 1, 3), kObjectPassMs, 0, true);
  if (!fish) return;
  const double W = e.contentWidth();
  // The launch position is fixed here and also sets the end of the flight. With the aircraft at
  // 1000 and a width of 1000, the torpedo starts at 2000 and ends at 500, covering 1500 px in two
  // seconds wherever the aircraft goes meanwhile.
  const double launchX = s.aircraft->x;
  fish->x = launchX + W;
  fish->y = y;
  sensorBody(*fish);
  run::WorldObject& record = tag(fish, "torpedo");

  // Its smoke trail: a puff behind it whenever it has moved 30 px on since the last one.
  Group* layer = nullptr;
  if (s.camera) {
    if (auto* collision = s.camera->getLayer("collision")) layer = collision->_view.get();
  }
  // Without a camera or a collision layer this handle stays empty and the torpedo flies without
  // smoke.
  Handle<Group> puffLayer = layer ? layer->handleAs<Group>() : Handle<Group>();
  auto emit = [this, puffLayer](double atX, double atY) {
    Group* into = puffLayer.get();
    if (!into) return;
    const std::string frame = "torpedosmoke_0" + std::to_string(r_.engine.random().random(1, 4));
    auto puff = r_.engine.display().newImage(*into, gameSheet(), frame);
    // The torpedo moves left, so adding 30 puts the puff behind it.
    puff->x = atX + 30;
    puff->y = atY;
    engine::TweenSpec fade;
    fade.target = puff;
    fade.to.alpha = 0;
    fade.to.rotation = 40;
    fade.time = 1000;
    fade.onComplete = [puff] {
      if (Node* p = puff.get()) p->removeSelf();
    };
    fade.owner = puff.owner();
    r_.engine.managed().tween(std::move(fade));
  };
  // Held through a shared pointer so that the position of the last puff survives from one timer
  // call to the next.
  auto lastPuffX = std::make_shared<double>(fish->x);
  record.timer = e.managed().timer(
      40,
      [this, fish, lastPuffX, emit](engine::TimerHandle, int) {
        // The shared helper measures the distance when it is present; otherwise the lines below do
        // the same check themselves.
        if (r_.spec) {
          r_.spec->tailpipe(fish, 30, emit);
          return;
        }
        Sprite* t = fish.get();
        if (!t || std::abs(t->x - *lastPuffX) <= 30) return;
        *lastPuffX = t->x;
        emit(t->x, t->y);
      },
      0, {}, fish.owner());

  if (r_.U) r_.U->M.once();
  s.grpCollsion->insert(fish);
  s.secendSpeed.push_back(fish);
  run::playSound(r_, &Audios::player_torpedo);
  engine::TweenSpec run;
  run.target = fish;
  run.to.x = launchX - 0.5 * W;
  run.time = 2000;
  run.owner = fish.owner();
  e.managed().tween(std::move(run));
}

}  // namespace game
