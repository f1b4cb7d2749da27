/*
 * Builds the display groups of the bosses and escort planes and runs two timed effects on them:
 * boss 3's charge and beam, and the burning of an escort. Timers and the frame listener hold weak
 * pointers, so a pending callback neither keeps a boss or plane alive nor acts on one that is
 * gone. The beam's sensor is a group of its own beside the boss in the world group, which is why
 * both the end of the beam and `stop` have to remove it. The outline set read in the constructor
 * serves `giveBody`, which falls back to a plain sensor when an outline is absent.
 */
#include "game/run/BossPlane.hpp"

#include <cstdio>

#include "engine/Engine.hpp"
#include "game/run/Outlines/MassifPhysics.hpp"
#include "game/run/SceneGame.hpp"
#include "game/shell/Registry.hpp"

namespace game::run {

using engine::Group;
using engine::Handle;
using engine::Node;
using engine::Sprite;

namespace {

// Applies to the still images only. The animated parts take the default scale of `animated`, which
// is also 2; the two have to agree, or rotors and screws no longer sit in place on the hull.
constexpr double kBossScale = 2;
constexpr double kPartPassMs = 500;

// A position relative to the boss's group. `initPlane` also uses it as a plain pair, with x as the
// lower and y as the upper end of a range.
struct Place {
  double x, y;
};

// Boss 2's five upper rotors and two lower screws, and boss 3's one screw.
constexpr Place kBoss2Rotors[] = {{-158, -212}, {-86, -192}, {-18, -216}, {66, -240}, {140, -208}};
constexpr Place kBoss2Screws[] = {{-226, 40}, {-74, 40}};
constexpr Place kBoss3Screw{-150, -73};
// Boss 3's beam hangs from the middle of its right edge here; its charge glows here.
constexpr Place kBeamEnd{-53, 40};
constexpr Place kCharge{-114, 43};
// The beam's sensor stands this far left of the beam's right end.
constexpr double kRectInset = 280;

// The beam opens, flickers five times and closes again: 15 frames in one pass.
std::vector<std::string> beamFrames() {
  // The count is 2 opening frames, 5 × 2 flickering ones and 3 closing ones, 15 in all.
  std::vector<std::string> frames{"texiao0001", "texiao0002"};
  for (int i = 0; i < 5; ++i) {
    frames.push_back("texiao0003");
    frames.push_back("texiao0004");
  }
  frames.insert(frames.end(), {"texiao0003", "texiao0002", "texiao0001"});
  return frames;
}

}  // namespace

// Both ends are included, and `digits` is a minimum width filled with zeros: ("xishou", 1, 12, 4)
// gives "xishou0001" to "xishou0012", while width 1 leaves 12 as "12". A `last` below `first`
// gives an empty list.
std::vector<std::string> numberedFrames(const std::string& prefix, int first, int last, int digits) {
  std::vector<std::string> names;
  for (int i = first; i <= last; ++i) {
    // Twelve characters hold the longest 32-bit int, a sign and ten digits, with its terminator. A
    // larger `digits` would be cut off by snprintf.
    char number[12];
    std::snprintf(number, sizeof number, "%0*d", digits, i);
    names.push_back(prefix + number);
  }
  return names;
}

BossPlane::BossPlane(SceneGame& scene) : scene_(scene) {
  Registry& r = scene_.registry();
  sheet_ = r.engine.display().sheet("Player/boss.png");
  std::string error;
  if (auto set = loadOutlineSet(r.engine.config().resourcesDir, "Player/bossSize.json", 1, &error)) {
    outlines_ = std::move(*set);
  } else {
    // A failed read is only logged. The set stays empty, and `giveBody` then uses its fallback for
    // each outline.
    r.engine.log().line("[bossPlane] " + error);
  }
}

Handle<Sprite> BossPlane::animated(Group& parent, const std::vector<std::string>& frames, double time, int loops,
                                   double x, double y, double scale) {
  // Without the sheet the handle comes back empty, so callers test the result before they use it.
  if (!sheet_) return {};
  auto sprite = scene_.registry().engine.display().newSprite(
      parent, sheet_, {engine::sequenceOf(*sheet_, "default", frames, time, loops)});
  sprite->x = x;
  sprite->y = y;
  sprite->xScale = sprite->yScale = scale;
  return sprite;
}

std::shared_ptr<BossBody> BossPlane::boss(int n) {
  RunState& s = scene_.state();
  // The group is made inside the world group, so there is nothing to build before that exists.
  // Callers have to expect null here.
  if (!s.grpCollsion || n < 1 || n > 3) return nullptr;
  engine::Display& d = scene_.registry().engine.display();
  auto made = std::make_shared<BossBody>();
  made->kind = n;
  made->group = d.newGroup(*s.grpCollsion);
  Group& g = *made->group;
  auto still = [&](const char* frame) {
    auto image = d.newImage(g, sheet_, frame);
    image->xScale = image->yScale = kBossScale;
    return image;
  };
  auto playing = [&](const std::vector<std::string>& frames, double time, Place at) {
    if (auto part = animated(g, frames, time, 0, at.x, at.y)) part->play();
  };
  const std::vector<std::string> screw = numberedFrames("boss2_", 1, 8);
  if (n == 1) {
    still("boss1_bg");
    made->imghurt = still("boss1_hurt");
    playing(numberedFrames("boss1_", 1, 8), kPartPassMs, {130, 64});
  } else if (n == 2) {
    still("boss2_bg");
    made->imghurt = still("boss2_hurt");
    for (Place at : kBoss2Rotors) playing(numberedFrames("boss2_t", 1, 8), kPartPassMs, at);
    for (Place at : kBoss2Screws) playing(screw, kPartPassMs, at);
  } else {
    playing({"boss3_bg1", "boss3_bg2"}, 200, {0, 0});
    made->imghurt = still("boss3_hurt");
    playing(screw, kPartPassMs, kBoss3Screw);
    made->beam = animated(g, beamFrames(), kBeamMs, 1, 0, 0);
    if (made->beam) {
      // The reference point is set before x and y, so that these coordinates place the beam's
      // right end, not its centre, at (-53, 40).
      made->beam->setReferencePoint(engine::ReferencePoint::CenterRight);
      made->beam->x = kBeamEnd.x;
      made->beam->y = kBeamEnd.y;
      made->beam->isVisible = false;
    }
    made->charge = animated(g, numberedFrames("xishou", 1, 12, 4), 1200, 0, kCharge.x, kCharge.y, 4);
    if (made->charge) made->charge->isVisible = false;
  }
  if (made->imghurt) made->imghurt->isVisible = false;
  // The boss stays hidden until the caller has placed it and shows it.
  g.isVisible = false;
  s.objects.tag(made->group, "boss");
  return made;
}

void BossPlane::giveBody(Node& node, const std::string& outline) {
  engine::physics::BodyDef body;
  body.type = engine::physics::BodyType::Kinematic;
  // An unknown outline name shows up here as an empty fixture list.
  body.fixtures = outlines_.get(outline);
  if (body.fixtures.empty()) {
    // Without its outline the object still takes part, with its own rectangle.
    engine::physics::FixtureDef fallback;
    fallback.isSensor = true;
    fallback.density = 0;
    fallback.friction = 0;
    body.fixtures.push_back(fallback);
  }
  scene_.registry().engine.physics().addBody(node, body);
}

void BossPlane::play(const std::shared_ptr<BossBody>& boss) {
  // Only boss 3 is built with a charge and a beam, so for bosses 1 and 2 this call does nothing.
  if (!boss || !boss->charge || !boss->beam) return;
  // Ends an attack still under way first. Otherwise its timers would go on beside the new ones,
  // and the handles needed to cancel them would be overwritten below.
  stop(*boss);
  engine::Engine& e = scene_.registry().engine;
  boss->charge->isVisible = true;
  boss->charge->play();
  std::weak_ptr<BossBody> weak = boss;
  boss->chargeTimer = e.managed().delay(
      kChargeMs,
      [this, weak] {
        auto b = weak.lock();
        if (!b || !b->group || !b->beam) return;
        engine::Engine& eng = scene_.registry().engine;
        RunState& s = scene_.state();
        if (b->charge) {
          b->charge->pause();
          b->charge->isVisible = false;
        }
        Sprite& beam = *b->beam;
        beam.isVisible = true;
        // An earlier attack left the one-pass sequence on its last frame or wherever `stop` paused
        // it, so it is rewound before it plays.
        beam.setFrame(1);
        beam.play();
        if (s.grpCollsion) {
          b->rect = eng.display().newGroup(*s.grpCollsion);
          // The sensor is not a child of the boss, so the boss's own position has to be added.
          // With the boss at x = 600 it stands at -53 + 600 - 280 = 267.
          b->rect->x = beam.x + b->group->x - kRectInset;
          b->rect->y = beam.y + b->group->y;
          s.objects.tag(b->rect, "fffff");
          giveBody(*b->rect, "texiao0003");
          // For the same reason it does not move along by itself; it is given the boss's velocity
          // of this moment.
          eng.physics().setLinearVelocity(*b->rect, eng.physics().linearVelocity(*b->group));
        }
        b->beamTimer = eng.managed().delay(
            kBeamMs,
            [this, weak] {
              if (auto bb = weak.lock()) {
                if (bb->beam) bb->beam->isVisible = false;
                removeRect(*bb);
              }
            },
            b->beam.owner());
      },
      boss->charge.owner());
}

// Clearing the handle lets this run again without effect, as when `stop` follows a beam that has
// already ended.
void BossPlane::removeRect(BossBody& boss) {
  if (Group* rect = boss.rect.get()) rect->removeSelf();
  boss.rect = {};
}

void BossPlane::stop(BossBody& boss) {
  engine::TimerManager& managed = scene_.registry().engine.managed();
  // Both timers go before the sprites are hidden, so that neither callback can show the beam or
  // create a sensor afterwards.
  managed.cancel(boss.chargeTimer);
  managed.cancel(boss.beamTimer);
  boss.chargeTimer = boss.beamTimer = {};
  if (Sprite* charge = boss.charge.get()) {
    charge->pause();
    charge->isVisible = false;
  }
  if (Sprite* beam = boss.beam.get()) {
    beam->pause();
    beam->isVisible = false;
  }
  removeRect(boss);
}

std::shared_ptr<EscortPlane> BossPlane::initPlane() {
  RunState& s = scene_.state();
  Registry& r = scene_.registry();
  if (!s.grpCollsion) return nullptr;
  engine::Display& d = r.engine.display();
  auto made = std::make_shared<EscortPlane>();
  made->group = d.newGroup(*s.grpCollsion);
  if (auto body = animated(*made->group, {"small_001", "small_002"}, 200, 0, 0, 0, 1)) body->play();
  const engine::SheetRef game = r.ui_game ? r.ui_game : d.sheet("Player/ui_game.png");
  engine::Random& random = r.engine.random();
  // One flame to the left, one anywhere across and one to the right, each with a height from -25
  // to 25. The ranges keep the outer two at least 35 apart.
  const Place xRanges[] = {{-30, -20}, {-30, 30}, {15, 30}};
  for (Place range : xRanges) {
    const engine::Point offset{double(random.random(long(range.x), long(range.y))), double(random.random(-25, 25))};
    // The offset is kept even when the sheet for the flames is missing, so `fires` may be shorter
    // than `fireOffsets`.
    made->fireOffsets.push_back(offset);
    if (!game) continue;
    auto fire =
        d.newSprite(*made->group, game, {engine::sequenceOf(*game, "fire", numberedFrames("fire0", 1, 5), 300, 0)});
    fire->x = offset.x;
    fire->y = offset.y;
    fire->xScale = fire->yScale = 0.4;
    fire->isVisible = false;
    made->fires.push_back(fire);
  }
  s.objects.tag(made->group, "plane");
  return made;
}

void BossPlane::play(const std::shared_ptr<EscortPlane>& plane) {
  if (!plane || !plane->group) return;
  for (auto& fire : plane->fires) {
    if (Sprite* f = fire.get()) {
      f->isVisible = true;
      f->play();
    }
  }
  // A second call restarts the flames but must not add a second listener, which would double the
  // smoke and leave one listener whose id is lost.
  if (plane->emitter != 0) return;
  engine::Engine& e = scene_.registry().engine;
  // Taken before the listener starts, so the first puffs wait until the plane has moved from here.
  plane->lastPuffAt = plane->group->localToContent({0, 0});
  std::weak_ptr<EscortPlane> weak = plane;
  plane->emitter = e.addFrameListener(
      [this, weak](const engine::FrameEvent&) {
        if (auto p = weak.lock()) puff(*p);
      },
      plane->group.owner());
}

// Runs once per frame while the plane burns and leaves one puff at each fire offset. The puffs are
// children of the plane's group, so they travel with it while they drift.
void BossPlane::puff(EscortPlane& plane) {
  Group* g = plane.group.get();
  Registry& r = scene_.registry();
  if (!g) return;
  // A plane that stands still (the run paused under an overlay) leaves no puffs: their fades are
  // held meanwhile and new ones would only pile up.
  const engine::Point now = g->localToContent({0, 0});
  if (now.x == plane.lastPuffAt.x && now.y == plane.lastPuffAt.y) return;
  plane.lastPuffAt = now;
  engine::Display& d = r.engine.display();
  const engine::SheetRef game = r.ui_game ? r.ui_game : d.sheet("Player/ui_game.png");
  if (!game) return;
  const Handle<Group> owner = plane.group;
  for (const engine::Point& offset : plane.fireOffsets) {
    auto smoke = d.newImage(*g, game, "hurted_0" + std::to_string(r.engine.random().random(1, 4)));
    smoke->x = offset.x;
    smoke->y = offset.y;
    smoke->xScale = smoke->yScale = 0.4;
    smoke->alpha = 0.8;
    engine::TweenSpec drift;
    drift.target = smoke;
    // The targets are in the plane's own coordinates: a puff born at (-25, 10) ends at (75, -90),
    // grown from 0.4 to full size and almost transparent.
    drift.to = engine::TweenTo{
        .x = offset.x + 100, .y = offset.y - 100, .xScale = 1, .yScale = 1, .rotation = 40, .alpha = 0.1};
    drift.time = 500;
    drift.owner = smoke.owner();
    drift.onComplete = [this, smoke, owner] {
      // Only while the plane is still in play: a finished plane takes its puffs with it.
      if (scene_.state().objects.idOf(owner).empty()) return;
      if (Node* p = smoke.get()) p->removeSelf();
    };
    r.engine.managed().tween(std::move(drift));
  }
}

void BossPlane::destory(EscortPlane& plane) {
  Registry& r = scene_.registry();
  if (plane.emitter != 0) r.engine.removeFrameListener(plane.emitter);
  plane.emitter = 0;
  // The id is cleared before the group is removed: the puffs' completion callbacks take an empty
  // id as the sign that the plane is finished and leave the puffs alone.
  if (WorldObject* record = scene_.state().objects.find(plane.group)) record->id.clear();
  if (Group* g = plane.group.get()) g->removeSelf();
}

}  // namespace game::run
