/*
 * Turns touches and tilt into the aircraft's angle, and ammunition into pairs of bullets. The free
 * functions only compute values; the SceneGame handlers apply them to the run's state. A steering
 * touch passes through steerFor, whose result sets the stored target, the aircraft's rotation and
 * the knob. The shoot button switches a repeating timer on and off, with player.isMagic recording
 * that it runs; its ticks call fireShot, which spends magic and has addShoot redraw the icons.
 */
#include "game/run/Steering.hpp"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/Engine.hpp"
#include "game/run/Player.hpp"
#include "game/run/RunWorld.hpp"
#include "game/run/SceneGame.hpp"
#include "game/shell/Audios.hpp"
#include "game/shell/Registry.hpp"
#include "game/shell/ui/Button.hpp"

namespace game::run {

namespace {
double degrees(double radians) { return radians * 180 / M_PI; }
}  // namespace

// On a screen 720 high the band starts at 80. With the aircraft at 200, a touch at (500, 400)
// gives band height 320, atan(120 / 300) = 21.8 degrees and the knob at 400.
Steer steerFor(engine::TouchPhase phase, double x, double y, double contentHeight, double aircraftY,
               engine::Point target) {
  Steer steer;
  const double bandTop = contentHeight - 640;
  // A lifted touch leaves acts false, so steerTouch changes nothing and the aircraft keeps its
  // last angle.
  if (phase != engine::TouchPhase::Began && phase != engine::TouchPhase::Moved) {
    steer.target = target;
    return steer;
  }
  steer.acts = true;
  const double b = std::clamp(y - bandTop, 40.0, 600.0);
  // Within 10 units of the aircraft's height the angle becomes 0 and the old target.x stays, while
  // the knob still follows the touch.
  if (std::abs(b - aircraftY) <= 10) {
    target.y = aircraftY;
  } else {
    target = {x, b};
  }
  // Keeps the divisor below at 100 or more; a touch at x = 200 would otherwise divide by zero.
  if (std::abs(target.x - kAircraftScreenX) <= 100) target.x = 300;
  const double angle = degrees(std::atan((target.y - aircraftY) / std::abs(target.x - kAircraftScreenX)));
  steer.target = target;
  steer.rotation = std::clamp(angle, -kSteerLimit, kSteerLimit);
  steer.knobY = b + bandTop;
  return steer;
}

// The deviation d from 90 degrees gets a quadratic boost that grows tenfold per unit of e. With a
// = 70, setting "0" gives 0.2 + 20 = 20.2, and "100" gives 200 + 20, clamped to 60. With a = 110
// the results are the same but negative. An unknown setting counts as "0".
double tiltRotation(double gx, double gy, double orientationOffset, const std::string& sensitivity) {
  static const std::map<std::string, double> exponents{{"0", 0},    {"20", 0.9}, {"40", 1.4},
                                                       {"60", 1.8}, {"80", 2.3}, {"100", 3}};
  auto it = exponents.find(sensitivity);
  const double e = it == exponents.end() ? 0 : it->second;
  const double a = degrees(std::atan2(gx, gy)) + orientationOffset;
  const double s = a - 90 < 0 ? 1 : -1;
  const double d = std::abs(a - 90);
  return std::clamp(s * (0.0005 * std::pow(10, e) * d * d + d), -kSteerLimit, kSteerLimit);
}

engine::Point bulletVelocity(engine::Point v, double rotation, double shootSpeed) {
  const double r = rotation * M_PI / 180;
  return {v.x + shootSpeed * std::cos(r), v.y + shootSpeed * std::sin(r)};
}

double bulletRadius(const engine::Node& bullet) { return bullet.localBox().height() / 2; }

// The integer division widens the step after every fifth icon: icon 5 sits at width - 237, icon 6
// at width - 272.
engine::Point ammoIconPlace(int i, double contentWidth, double contentHeight) {
  return {contentWidth - 172 - 13.0 * i - 22.0 * ((i - 1) / 5), contentHeight - 44};
}

// --- The run scene's steering and shooting handlers ------------------------------------------
void SceneGame::steerTouch(engine::TouchPhase phase, double x, double y) {
  RunState& s = state_;
  if (r_.isRunning != true || s.player.isFlying) return;
  engine::Group* aircraft = s.aircraft.get();
  if (!aircraft) return;
  const Steer steer = steerFor(phase, x, y, r_.engine.contentHeight(), aircraft->y, s.steerTarget);
  if (!steer.acts) return;
  s.steerTarget = steer.target;
  aircraft->rotation = steer.rotation;
  if (s.knob) s.knob->y = steer.knobY;
}

void SceneGame::shootEvent(bool press) {
  RunState& s = state_;
  // Neither during a dash nor once the run is handing over after a death.
  if (s.player.isFlying || s.handingOff) return;
  if (press) {
    // Without the isMagic test a second press would start another timer and overwrite the first
    // one's handle, which stopAutoFire needs to cancel it.
    if (r_.gameInformation.magic >= 1 && !s.player.isMagic) {
      startAutoFire();
    } else {
      if (r_.music) r_.music->ui_incorrect();
    }
  } else if (s.player.isMagic) {
    stopAutoFire();
  }
}

void SceneGame::followShootButton() {
  RunState& s = state_;
  if (s.player.isFlying || s.handingOff) return;
  const bool held = shootButton_ && shootButton_->held();
  if (held && !s.player.isMagic && r_.gameInformation.magic >= 1) {
    startAutoFire();
  } else if (!held && s.player.isMagic) {
    stopAutoFire();
  }
}

// When magic runs out the timer keeps ticking and fireShot returns early, so a button still held
// shoots again once there is ammunition.
void SceneGame::startAutoFire() {
  RunState& s = state_;
  s.player.isMagic = true;
  fireShot();
  s.autoFire = r_.engine.managed().timer(
      200, [this](engine::TimerHandle, int) { fireShot(); }, 0, {}, owner());
}

void SceneGame::stopAutoFire() {
  RunState& s = state_;
  r_.engine.managed().cancel(s.autoFire);
  s.autoFire = {};
  s.player.isMagic = false;
}

void SceneGame::fireShot() {
  RunState& s = state_;
  GameInformation& info = r_.gameInformation;
  if (info.magic < 1 || s.handingOff) return;
  engine::Group* aircraft = s.aircraft.get();
  engine::Group* world = s.grpCollsion.get();
  if (!aircraft || !world) return;
  engine::Engine& e = r_.engine;
  engine::Display& d = e.display();
  engine::physics::Physics& physics = e.physics();
  if (r_.music) r_.music->shoot();

  const engine::physics::Vec v = physics.linearVelocity(*aircraft);
  const double theta = aircraft->rotation;
  const engine::Point velocity = bulletVelocity({v.x, v.y}, theta, s.shootSpeed);
  const engine::SheetRef game = r_.ui_game ? r_.ui_game : d.sheet("Player/ui_game.png");
  for (double dy : {-10.0, 10.0}) {
    engine::Handle<engine::Node> bullet;
    if (s.figure == 10 && game) {
      std::vector<std::string> fire{"fire01", "fire02", "fire03", "fire04", "fire05"};
      auto sprite = d.newSprite(*world, game, {engine::sequenceOf(*game, "fire", fire, 500, 0)});
      sprite->xScale = sprite->yScale = 0.5;
      sprite->play();
      bullet = sprite;
    } else {
      bullet = d.newImage(*world, game, "bullet");
    }
    engine::Node& node = *bullet;
    node.x = aircraft->x;
    node.y = aircraft->y + dy;
    node.rotation = theta;
    engine::physics::FixtureDef sensor;
    sensor.outline = engine::physics::CircleOutline{bulletRadius(node), {}};
    sensor.isSensor = true;
    engine::physics::BodyDef body;
    body.type = engine::physics::BodyType::Dynamic;
    body.fixtures = {sensor};
    physics.addBody(node, body);
    physics.setLinearVelocity(node, {velocity.x, velocity.y});
    physics.addCollisionListener(node, [this](const engine::physics::NodeCollision& event) { world_->bullet(event); });
    s.objects.tag(bullet, "bullet");
    // The bullet may already be gone after 850 ms, hence the handle and its check.
    e.managed().delay(
        850,
        [bullet] {
          if (engine::Node* gone = bullet.get()) gone->removeSelf();
        },
        bullet.owner());
  }
  // The pair costs one unit, not one per bullet.
  info.magic -= 1;
  addShoot();
}

void SceneGame::addShoot() {
  GameInformation& info = r_.gameInformation;
  const double capacity = r_.playerType.recover_adv;
  if (info.magic >= capacity) info.magic = capacity;
  for (size_t i = 1; i <= state_.ammoIcons.size(); ++i) {
    if (engine::Image* icon = state_.ammoIcons[i - 1].get()) icon->isVisible = static_cast<double>(i) <= info.magic;
  }
}

}  // namespace game::run
