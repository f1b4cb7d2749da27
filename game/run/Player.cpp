/*
 * Builds the aircraft's group with its flight sprite and effect sprites, then shows, hides and
 * blinks them by name. init() has to run first, since the other methods work through the handles
 * it fills and skip those that are empty. One-shot effects end through a sprite callback or a
 * managed timer, while lasting ones run until stop(). The hurt effect also registers a frame
 * listener that leaves smoke puffs in a camera layer, placed by the same offsets as the fire
 * sprites.
 */
#include "game/run/Player.hpp"

#include <cstdio>

#include "game/run/Camera.hpp"
#include "game/shell/Registry.hpp"

namespace game {

using engine::Handle;
using engine::Sprite;

namespace {

/// "<prefix>" + number written with `width` digits: numbered("AOE", 3, 2) is "AOE03".
std::string numbered(const std::string& prefix, int number, int width) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%0*d", width, number);
  return prefix + digits;
}

// Both ends are included, and the run counts down when `from` is the larger: 10 to 1 gives
// "manget_10" through "manget_01". The exit test follows the push, so equal ends give one name.
std::vector<std::string> frameRun(const std::string& prefix, int from, int to, int width) {
  std::vector<std::string> names;
  const int step = from <= to ? 1 : -1;
  for (int n = from;; n += step) {
    names.push_back(numbered(prefix, n, width));
    if (n == to) break;
  }
  return names;
}

// The figure number takes two digits in the frame names, so 3 gives "player03_" and only 10 goes
// without the added zero.
std::string flightPrefix(int figure) { return figure == 10 ? "player10_" : "player0" + std::to_string(figure) + "_"; }

}  // namespace

Player::Player(Registry& registry) : r_(registry), engine_(registry.engine) {
  special_ = engine_.display().sheet("Player/player_special.png");
}

// Looked up at each use instead of being stored like special_, so a sheet set in the registry
// later is picked up.
engine::SheetRef Player::gameSheet() const {
  return r_.ui_game ? r_.ui_game : engine_.display().sheet("Player/ui_game.png");
}

Player::FlightFrames Player::flightFrames(int figure) {
  // Clamped before the prefix is built, so that the prefix and the frame lists below belong to the
  // same figure.
  if (figure < 1 || figure > 10) figure = 1;
  const std::string prefix = flightPrefix(figure);
  FlightFrames frames;
  switch (figure) {
    case 2:
      frames.go = frameRun(prefix, 1, 5, 2);
      frames.electric = frameRun(prefix, 6, 7, 2);
      break;
    case 5:
      frames.go = frameRun(prefix, 1, 1, 2);
      frames.electric = frameRun(prefix, 2, 3, 2);
      break;
    case 10:
      // Runs up to frame 04 and back to 02, so that the repeat starting at 01 shows neither end
      // twice in a row.
      frames.go = {prefix + "01", prefix + "02", prefix + "03", prefix + "04", prefix + "03", prefix + "02"};
      frames.goTime = 500;
      frames.electric = frameRun(prefix, 5, 6, 2);
      break;
    default:
      frames.go = frameRun(prefix, 1, 8, 2);
      frames.electric = frameRun(prefix, 9, 10, 2);
      break;
  }
  return frames;
}

std::vector<engine::SpriteSequence> Player::flightSequences(const engine::SpriteSheet& sheet, int figure) {
  const FlightFrames frames = flightFrames(figure);
  return {engine::sequenceOf(sheet, "go", frames.go, frames.goTime, 0),
          engine::sequenceOf(sheet, "electric", frames.electric, frames.electricTime, 0)};
}

// Loop count 0 goes to the effects that stop() switches off, and 1 to those that play a single
// pass. Without a sheet the handle stays empty and later calls on that effect do nothing.
Handle<Sprite> Player::makeEffect(engine::Group& group, const engine::SheetRef& sheet,
                                  const std::vector<std::string>& frames, double time, int loops, double scale,
                                  engine::Point offset, double alpha, bool hidden) {
  if (!sheet) return {};
  auto sprite = engine_.display().newSprite(group, sheet, {engine::sequenceOf(*sheet, "play", frames, time, loops)});
  sprite->xScale = sprite->yScale = scale;
  sprite->x = offset.x;
  sprite->y = offset.y;
  sprite->alpha = alpha;
  sprite->isVisible = !hidden;
  return sprite;
}

Handle<engine::Group> Player::init(int figure, engine::Group& parent, Camera* camera) {
  // Comes before the handles are replaced: a listener id left over from the last aircraft would
  // make startSmoke() return early and hurt() report true for the new one.
  stopSmoke();
  camera_ = camera;
  // The old blinks are only forgotten here, not cancelled. They were given the old sprite's owner,
  // and their callback checks that this sprite is alive.
  magnetBlink_ = doubleBlink_ = shieldBlink_ = {};
  engine::Display& d = engine_.display();
  const engine::SheetRef game = gameSheet();
  group_ = d.newGroup(parent);
  engine::Group& g = *group_;

  headstart_ = makeEffect(g, special_, frameRun("headstart", 1, 3, 2), 200, 0, 1, {-250, 0}, 1, true);
  aoe_ = makeEffect(g, special_, frameRun("AOE", 1, 8, 2), 650, 1, 5, {0, 0}, 1, true);
  double_ = makeEffect(g, special_, frameRun("double_", 1, 10, 2), 800, 0, 1, {10, -70}, 1, true);
  magnet_ = makeEffect(g, special_, frameRun("manget_", 10, 1, 2), 800, 0, 2, {10, 0}, 0.3, true);
  std::vector<std::string> shock;
  // Nine rounds of three frames make one pass of 27 frames in 1200 ms, so onEnded comes after the
  // whole flicker and not after each round.
  for (int i = 0; i < 9; ++i) {
    for (int f = 1; f <= 3; ++f) shock.push_back(numbered("electric_", f, 2));
  }
  electric_ = makeEffect(g, special_, shock, 1200, 1, 1, {0, 0}, 1, true);

  if (game) {
    flight_ = d.newSprite(g, game, flightSequences(*game, figure));
    flight_->setSequence("go");
    flight_->play();
  }
  for (auto& offset : fireOffsets_) offset = {};
  // These offsets serve twice, for the fire sprites below and for the smoke in puff(). The x
  // ranges spread the three from one side of the group's origin to the other. Values in braces are
  // evaluated left to right, so x is drawn before y.
  fireOffsets_[0] = {static_cast<double>(engine_.random().random(-30, -20)),
                     static_cast<double>(engine_.random().random(-25, 25))};
  fireOffsets_[1] = {static_cast<double>(engine_.random().random(-30, 30)),
                     static_cast<double>(engine_.random().random(-25, 25))};
  fireOffsets_[2] = {static_cast<double>(engine_.random().random(15, 30)),
                     static_cast<double>(engine_.random().random(-25, 25))};
  for (size_t i = 0; i < fire_.size(); ++i) {
    fire_[i] = makeEffect(g, game, frameRun("fire", 1, 5, 2), 300, 0, 0.4, fireOffsets_[i], 1, true);
  }
  // The list both starts and ends with boom_09. This matters because hit_ is the one effect
  // created visible, so its first frame shows before any hit is played.
  std::vector<std::string> boom{"boom_09"};
  for (auto& name : frameRun("boom_", 1, 9, 2)) boom.push_back(name);
  hit_ = makeEffect(g, special_, boom, 800, 1, 2, {0, 0}, 1, false);
  shield_ = makeEffect(g, special_, frameRun("shell", 1, 5, 4), 300, 0, 1, {-20, 0}, 1, true);
  power_ = makeEffect(g, special_, frameRun("red", 1, 11, 4), 800, 1, 2, {0, 0}, 1, true);

  if (electric_) {
    // Undoes what play("electric") did: the overlay is hidden and the flight sprite returns from
    // its "electric" sequence to "go".
    electric_->onEnded = [this](Sprite& overlay) {
      overlay.isVisible = false;
      if (Sprite* flight = flight_.get()) {
        flight->setSequence("go");
        flight->play();
      }
    };
  }
  return group_;
}

// Accepts both "X2" and "double" for the same sprite, because play() and stop() know it as "X2"
// and special() as "double".
Handle<Sprite> Player::effect(const std::string& name) const {
  if (name == "headstart") return headstart_;
  if (name == "aoe") return aoe_;
  if (name == "X2" || name == "double") return double_;
  if (name == "magnet") return magnet_;
  if (name == "electric") return electric_;
  if (name == "hit") return hit_;
  if (name == "shield") return shield_;
  if (name == "power") return power_;
  return {};
}

namespace {

// One-shot effects pass `fromStart` to rewind after an earlier pass; lasting ones carry on from
// the frame where pauseAndHide() left them.
void showAndPlay(const Handle<Sprite>& handle, bool fromStart) {
  Sprite* sprite = handle.get();
  if (!sprite) return;
  sprite->isVisible = true;
  if (fromStart) sprite->setFrame(1);
  sprite->play();
}

void pauseAndHide(const Handle<Sprite>& handle) {
  if (Sprite* sprite = handle.get()) {
    sprite->pause();
    sprite->isVisible = false;
  }
}

}  // namespace

void Player::play(const std::string& effect) {
  engine::TimerManager& managed = engine_.managed();
  if (effect == "hit") {
    showAndPlay(hit_, true);
  } else if (effect == "electric") {
    showAndPlay(electric_, true);
    if (Sprite* flight = flight_.get()) {
      flight->setSequence("electric");
      flight->play();
    }
  } else if (effect == "shield") {
    // A power-up taken again during its warning must stop blinking. Only further blinks are
    // cancelled; a fade already under way still runs back to the normal alpha.
    managed.cancel(shieldBlink_);
    showAndPlay(shield_, false);
  } else if (effect == "X2") {
    managed.cancel(doubleBlink_);
    showAndPlay(double_, false);
  } else if (effect == "magnet") {
    managed.cancel(magnetBlink_);
    showAndPlay(magnet_, false);
  } else if (effect == "headstart") {
    showAndPlay(headstart_, false);
  } else if (effect == "power" || effect == "aoe") {
    // The handle is copied into the callback, so after another init() it cannot hide the new
    // aircraft's sprite. The delays of 900 and 700 ms outlast the passes of 800 and 650 ms.
    Handle<Sprite> sprite = effect == "power" ? power_ : aoe_;
    showAndPlay(sprite, true);
    managed.delay(
        effect == "power" ? 900 : 700,
        [sprite] {
          if (Sprite* s = sprite.get()) s->isVisible = false;
        },
        sprite.owner());
  } else if (effect == "hurt") {
    for (auto& fire : fire_) showAndPlay(fire, false);
    startSmoke();
  }
}

void Player::stop(const std::string& effect) {
  if (effect == "shield") {
    pauseAndHide(shield_);
  } else if (effect == "X2") {
    pauseAndHide(double_);
  } else if (effect == "magnet") {
    pauseAndHide(magnet_);
  } else if (effect == "headstart") {
    pauseAndHide(headstart_);
  } else if (effect == "hurt") {
    for (auto& fire : fire_) pauseAndHide(fire);
    stopSmoke();
  }
}

// The last argument must equal the alpha given to makeEffect() in init(), 1 or 0.3 for the magnet,
// or the sprite would keep a different opacity after blinking. Other names, such as the "showTime"
// sent for the speed-up, have no blink.
void Player::special(const std::string& effect) {
  if (effect == "shield") {
    blink(shield_, shieldBlink_, 0.1, 1);
  } else if (effect == "double") {
    blink(double_, doubleBlink_, 0.1, 1);
  } else if (effect == "magnet") {
    blink(magnet_, magnetBlink_, 0.01, 0.3);
  }
}

// Ten ticks of 200 ms fill the 2000 ms warning. Each fades down and up in 80 + 80 = 160 ms, so one
// blink is over before the next begins. The handle is stored through the reference so that play()
// can cancel it.
void Player::blink(Handle<Sprite> sprite, engine::TimerHandle& handle, double low, double normal) {
  engine::TimerManager& managed = engine_.managed();
  handle = managed.timer(
      200,
      [this, sprite, low, normal](engine::TimerHandle, int) {
        if (!sprite.alive()) return;
        engine::TweenSpec down;
        down.target = sprite;
        down.to.alpha = low;
        down.time = 80;
        // The way up starts only when the way down is complete, so the two tweens never pull at
        // the same alpha together.
        down.onComplete = [this, sprite, normal] {
          engine::TweenSpec up;
          up.target = sprite;
          up.to.alpha = normal;
          up.time = 80;
          engine_.managed().tween(up);
        };
        engine_.managed().tween(down);
      },
      10, {}, sprite.owner());
}

void Player::pause() {
  if (Sprite* flight = flight_.get()) flight->pause();
}

void Player::resume() {
  if (Sprite* flight = flight_.get()) flight->play();
}

void Player::startSmoke() {
  // A non-zero id means smoke is already running, so a repeated "hurt" does not add a second
  // listener and double the puffs.
  if (smokeListener_ != 0) return;
  // Starting from the current position means the first puff waits until the aircraft has moved.
  if (engine::Group* g = group_.get()) lastPuffAt_ = {g->x, g->y};
  smokeListener_ = engine_.addFrameListener([this](const engine::FrameEvent&) { puff(); }, group_.owner());
}

void Player::stopSmoke() {
  if (smokeListener_ != 0) engine_.removeFrameListener(smokeListener_);
  smokeListener_ = 0;
}

void Player::puff() {
  engine::Group* g = group_.get();
  if (!g || !camera_) return;
  // Only a moving aircraft leaves a trail: under an overlay the world stands still and the puffs'
  // fades are held, so making more would only pile them up on one spot.
  if (g->x == lastPuffAt_.x && g->y == lastPuffAt_.y) return;
  lastPuffAt_ = {g->x, g->y};
  Camera::Layer* layer = camera_->getLayer("smoke");
  const engine::SheetRef game = gameSheet();
  if (!layer || !layer->_view || !game) return;
  // One puff per fire offset on each frame with movement; at 60 frames a second and a 500 ms fade
  // that is about 90 images at a time.
  for (const engine::Point& offset : fireOffsets_) {
    const std::string frame = "hurted_0" + std::to_string(engine_.random().random(1, 4));
    auto image = engine_.display().newImage(*layer->_view, game, frame);
    // The puff lies in the smoke layer, not in the aircraft's group, so it takes the group's
    // position plus the offset and stays behind as the aircraft flies on.
    image->x = g->x + offset.x;
    image->y = g->y + offset.y;
    image->xScale = image->yScale = 0.4;
    image->alpha = 0.8;
    engine::TweenSpec fade;
    fade.target = image;
    fade.to.alpha = 0.1;
    fade.to.rotation = 40;
    fade.to.xScale = 1;
    fade.to.yScale = 1;
    fade.time = 500;
    // The fade stops at alpha 0.1, so without this removal faint puffs would collect in the layer
    // for the whole run.
    fade.onComplete = [image] {
      if (engine::Image* done = image.get()) done->removeSelf();
    };
    engine_.managed().tween(fade);
  }
}

}  // namespace game
