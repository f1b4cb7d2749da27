/*
 * Runs a boss fight from its announcement to its end. `schedule` compares the distance flown with
 * the boss and preview schedules and sets flags, `startCheck` plays the lightning and then brings
 * the boss in, and `arrive` starts the attack pattern of its kind. Bullet contacts come in through
 * a callback on the body factory; a fight ends by `bossDies` or by `timeOut`, and both stop the
 * timers before moving the boss away and clearing the run flags. `boss_` holds the current boss,
 * while many delayed callbacks keep only weak pointers or node handles and check them before
 * acting.
 */
#include "game/run/BossFight.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Engine.hpp"
#include "game/run/AddPlayBody.hpp"
#include "game/run/BossSchedule.hpp"
#include "game/run/RunSounds.hpp"
#include "game/run/RunWorld.hpp"
#include "game/run/SceneGame.hpp"
#include "game/shell/Registry.hpp"
#include "game/shell/ui/Special.hpp"

namespace game::run {

using engine::Group;
using engine::Handle;
using engine::Node;
using engine::Sprite;

namespace {

// Where the bosses wait above the play band, ahead of the aircraft.
constexpr double kAheadOfAircraft = 550;
constexpr double kAheadOfAircraftBoss3 = 580;
constexpr double kWaitingY = -200;
// Boss 1: the torpedoes' launch point, from the boss; the bobbing and the cycle of five singles
// and one volley, a second apart.
constexpr double kTorpedoDx = 200, kTorpedoDy = 40;
// The two legs take 3000 ms, so a bob is finished 200 ms before the next one starts.
constexpr double kBobEveryMs = 3200, kBobLegMs = 1500;
constexpr int kSinglesPerCycle = 5;
constexpr double kTorpedoEveryMs = 1000;
constexpr double kTorpedoAimMs = 500, kTorpedoRunMs = 1500;
constexpr double kVolleySpread = 300;
// Boss 2: an escort every two seconds; each escort fires every two seconds and sweeps the band.
constexpr double kEscortEveryMs = 2000;
// Two legs of 1000 ms exactly fill one sweep period, so the escort keeps moving without a pause.
constexpr double kEscortFireMs = 2000, kEscortSweepMs = 2000, kEscortLegMs = 1000;
constexpr double kEnemyBulletMs = 750;
// Boss 3: a mine every second, dropped below its cannon; it drifts towards the aircraft's height
// and fires its beam every six seconds.
constexpr double kMineEveryMs = 1000, kMineDx = -110, kMineDy = 60;
constexpr double kSteerEveryMs = 200, kSteerSpeed = 100;
constexpr double kLaserEveryMs = 6000;
// A shot boss: its hurt image, the sparks, the explosions and its sinking.
constexpr double kHurtMs = 100, kSparkMs = 500;
constexpr int kDeathBursts = 15;
// Fifteen bursts at this pace last three seconds, half of the six seconds before the boss is
// removed.
constexpr double kDeathBurstEveryMs = 200;
constexpr double kSinkRemoveMs = 6000;
// Falling escorts, and the boss leaving at its time-out.
constexpr double kFallSpeed = 500, kFallRemoveMs = 2000;
constexpr double kLeaveMs = 500;
// The reward's coins burst out on a ring and fly to the HUD's coin icon.
constexpr double kRewardX = 700;
constexpr double kBurstMs = 500, kFlyMaxMs = 500;
// Offsets from the burst's centre, one per coin, each about 183 to 187 px long.
constexpr engine::Point kRing[16] = {{187, 0},    {164, 81},    {127, 135},  {70, 170},   {0, 187},   {-70, 170},
                                     {-127, 135}, {-164, 81},   {164, -81},  {127, -135}, {70, -170}, {0, -187},
                                     {-70, -170}, {-127, -135}, {-164, -81}, {-187, 0}};

engine::SheetRef gameSheet(Registry& r) {
  return r.ui_game ? r.ui_game : r.engine.display().sheet("Player/ui_game.png");
}

}  // namespace

// The callback captures this object, so the destructor has to take it back before the object goes.
BossFight::BossFight(SceneGame& scene) : scene_(scene), planes_(scene) {
  Registry& r = scene_.registry();
  if (r.addPlayBody) {
    r.addPlayBody->onBossHit = [this](const Handle<Node>& bullet, const Handle<Node>& target, bool isBoss) {
      bulletHit(bullet, target, isBoss);
    };
  }
}

BossFight::~BossFight() {
  // The scenes go before the registry's modules, so the factory is still there to let go of us.
  Registry& r = scene_.registry();
  if (r.addPlayBody) r.addPlayBody->onBossHit = nullptr;
}

// Lets go of the boss without cancelling timers or removing nodes. Functions that start from
// `boss_` return early afterwards.
void BossFight::reset() { boss_.reset(); }

void BossFight::setVelocity(Node& node, double x, double y) {
  scene_.registry().engine.physics().setLinearVelocity(node, {x, y});
}

double BossFight::vx(const Node& node) { return scene_.registry().engine.physics().linearVelocity(node).x; }

// Tweens y alone, leaving x to the body's velocity, so a boss can descend or bob while it keeps
// pace with the run. The leg belongs to the node. Callers that must stop a leg keep the returned
// handle or cancel by node.
engine::TweenHandle BossFight::tweenY(const Handle<Node>& node, double y, double ms, std::function<void()> then) {
  engine::TweenSpec leg;
  leg.target = node;
  leg.to.y = y;
  leg.time = ms;
  leg.owner = node.owner();
  leg.onComplete = std::move(then);
  return scene_.registry().engine.managed().tween(std::move(leg));
}

// --- Schedules -----------------------------------------------------------------------------------

void BossFight::schedule() {
  // Both schedules advance by their own index, and the returned index is stored whether or not the
  // step fires.
  RunState& s = scene_.state();
  const int64_t m = scene_.registry().gameInformation.runAll;
  const bool dashing = s.player.isFlying;

  const ScheduleStep boss = bossStep(m, s.boss.nextBossIndex, s.isboss || s.isprepare, dashing);
  // Both flags go up together, so the next call reports a boss as busy. The fight itself does not
  // begin here: `startCheck` refuses while `isprepare` is set, so that flag has to be cleared
  // first.
  if (boss.fires) s.isboss = s.isprepare = true;
  s.boss.nextBossIndex = boss.nextIndex;

  const ScheduleStep preview = previewStep(m, s.boss.nextPreviewIndex, s.boss.previewShowing, dashing);
  if (preview.fires) showPreview(crossingMs(m));
  s.boss.nextPreviewIndex = preview.nextIndex;
}

void BossFight::showPreview(double crossing) {
  Registry& r = scene_.registry();
  RunState& s = scene_.state();
  engine::Engine& e = r.engine;
  // The kind is drawn before the layer is checked, so the coming fight has its kind even when no
  // silhouette can be shown.
  s.boss.bossKind = int(e.random().random(1, 3));
  if (!s.grpBg2) return;
  const engine::SheetRef wall = r.wall_image ? r.wall_image : e.display().sheet("Player/wall.png");
  auto silhouette = e.display().newImage(*s.grpBg2, wall, "bg_boss0" + std::to_string(s.boss.bossKind));
  const double W = e.contentWidth(), H = e.contentHeight();
  // With a width of 1000 and the view at -2000, x becomes 600 - 200 = 400; the layer shift of -600
  // then draws the silhouette at -200, just off the left part of the screen.
  const double viewX = s.camera && s.camera->getView() ? s.camera->getView()->x : 0;
  silhouette->xScale = silhouette->yScale = 2;
  // On screen at -0.2 W: the layer is drawn at x + 0.3 × the view's x.
  silhouette->x = -viewX * 0.3 - 0.2 * W;
  silhouette->y = 0.5 * H;
  // Set only once the silhouette exists, because the end of its crossing is what clears it.
  s.boss.previewShowing = true;
  engine::TweenSpec cross;
  cross.target = silhouette;
  cross.to.x = silhouette->x + 6 * W;
  cross.time = crossing;
  // The completion writes to the run state, so the tween belongs to the scene. The silhouette is
  // reached through its handle, which may be empty by then.
  cross.owner = scene_.owner();
  cross.onComplete = [this, silhouette] {
    if (Node* n = silhouette.get()) n->removeSelf();
    scene_.state().boss.previewShowing = false;
  };
  e.managed().tween(std::move(cross));
}

void BossFight::startCheck() {
  RunState& s = scene_.state();
  // `bossHasId` goes up below before the delay, so repeated calls during the flash do not start a
  // second boss.
  if (s.boss.bossHasId || s.isprepare) return;
  Registry& r = scene_.registry();
  if (Sprite* lightning = s.lightning.get()) {
    lightning->isVisible = true;
    lightning->setFrame(1);
    lightning->play();
  }
  playSound(r, &Audios::lightning);
  s.boss.bossHasId = true;
  if (r.music) r.music->bg_boss();
  scene_.world().plainLater(kFlashMs, [this] {
    RunState& st = scene_.state();
    if (Sprite* lightning = st.lightning.get()) lightning->isVisible = false;
    // Kind 0 means that no preview has chosen a boss, so one is drawn now. Otherwise the fight
    // uses the kind whose silhouette was shown.
    if (st.boss.bossKind == 0) st.boss.bossKind = int(scene_.registry().engine.random().random(1, 3));
    bossEnter(st.boss.bossKind);
  });
}

// --- The fight -----------------------------------------------------------------------------------

void BossFight::bossEnter(int kind) {
  RunState& s = scene_.state();
  Registry& r = scene_.registry();
  // Without an aircraft there is no position to place the boss against.
  if (!s.aircraft) return;
  std::shared_ptr<BossBody> boss = planes_.boss(kind);
  if (!boss) return;
  boss_ = boss;
  s.boss.boss = boss->group;
  Group& g = *boss->group;
  g.x = s.aircraft->x + (kind == 3 ? kAheadOfAircraftBoss3 : kAheadOfAircraft);
  g.y = kWaitingY;
  // Each kind has its own outline name. The body has to be attached before the velocity is set,
  // since the velocity belongs to the body.
  planes_.giveBody(g, kind == 1 ? "1" : kind == 2 ? "boss2_physics" : "boss3_physics");
  // Flying at the run's speed keeps the distance ahead of an aircraft that moves at the same
  // speed.
  setVelocity(g, s.speed, 0);
  engine::TimerManager& managed = r.engine.managed();
  // The time-out counts from the entry, so the wait for the arrival and the descent use up part of
  // it.
  boss->over = managed.delay(
      kTimeOutMs, [this] { timeOut(); }, g.owner());
  // The callbacks hold the boss weakly: a timer that is still pending does not keep it alive, and
  // one that fires late finds nothing to act on.
  std::weak_ptr<BossBody> weak = boss;
  boss->onceTime = managed.delay(
      kArrivalMs,
      [this, weak] {
        if (auto b = weak.lock()) arrive(b);
      },
      g.owner());
}

// Shows the boss and lowers it to mid-height; attacks that need it in place start when that leg
// completes. Bosses 1 and 2 then bob on a timer, while boss 3 is steered by velocity instead.
void BossFight::arrive(const std::shared_ptr<BossBody>& boss) {
  Registry& r = scene_.registry();
  engine::TimerManager& managed = r.engine.managed();
  if (!boss->group) return;
  Group& g = *boss->group;
  g.isVisible = true;
  const double H = r.engine.contentHeight();
  std::weak_ptr<BossBody> weak = boss;
  const engine::Owner owner = g.owner();
  switch (boss->kind) {
    case 1:
      boss->move = tweenY(boss->group, 0.5 * H, kDescentMs, [this, weak] {
        if (auto b = weak.lock()) torpedoCycle(b);
      });
      bob(boss);
      break;
    case 2:
      boss->planenum = 0;
      boss->plane.clear();
      boss->move = tweenY(boss->group, 0.5 * H, kDescentMs, [this, weak] {
        if (auto b = weak.lock()) {
          // Fires a limited number of times, so at most `kEscortLimit` escorts are launched in one
          // fight.
          b->fire = scene_.registry().engine.managed().timer(
              kEscortEveryMs, [this](engine::TimerHandle, int) { launchEscort(); }, kEscortLimit, {}, b->group.owner());
        }
      });
      bob(boss);
      break;
    default:
      boss->move = tweenY(boss->group, 0.5 * H, kDescentMs, [this, weak] {
        auto b = weak.lock();
        if (!b || !b->group) return;
        engine::TimerManager& m = scene_.registry().engine.managed();
        b->fire = m.timer(
            kMineEveryMs,
            [this, weak](engine::TimerHandle, int) {
              if (auto bb = weak.lock()) dropMine(*bb);
            },
            0, {}, b->group.owner());
        // `move` held the finished descent until now and takes over the steering timer, so
        // cancelling this one handle stops whichever of the two is current.
        b->move = m.timer(
            kSteerEveryMs,
            [this, weak](engine::TimerHandle, int) {
              if (auto bb = weak.lock()) steerBoss3(*bb);
            },
            0, {}, b->group.owner());
      });
      // Started on arrival and not after the descent, so the first beam comes six seconds after
      // the boss appears.
      boss->laser = managed.timer(
          kLaserEveryMs,
          [this, weak](engine::TimerHandle, int) {
            if (auto b = weak.lock()) planes_.play(b);
          },
          0, {}, owner);
      break;
  }
}

// Goes up to a fifth of the height, then down to four fifths. The first bob starts one full period
// after the call. The handles of the legs are not kept, which is why ending a fight also cancels
// tweens by node.
void BossFight::bob(const std::shared_ptr<BossBody>& boss) {
  const double H = scene_.registry().engine.contentHeight();
  const Handle<Node> node = boss->group;
  boss->timer = scene_.registry().engine.managed().timer(
      kBobEveryMs,
      [this, node, H](engine::TimerHandle, int) {
        tweenY(node, 0.2 * H, kBobLegMs, [this, node, H] { tweenY(node, 0.8 * H, kBobLegMs); });
      },
      0, {}, node.owner());
}

// Five singles come at 1 to 5 seconds and the volley at 6, after which the method calls itself for
// the next round. `fire` holds first the repeating timer and then the delay, so cancelling it
// breaks the cycle at either stage.
void BossFight::torpedoCycle(const std::shared_ptr<BossBody>& boss) {
  if (!boss->group) return;
  engine::TimerManager& managed = scene_.registry().engine.managed();
  std::weak_ptr<BossBody> weak = boss;
  const engine::Owner owner = boss->group.owner();
  boss->fire = managed.timer(
      kTorpedoEveryMs, [this](engine::TimerHandle, int) { launchTorpedo(false); }, kSinglesPerCycle,
      [this, weak, owner] {
        auto b = weak.lock();
        if (!b) return;
        b->fire = scene_.registry().engine.managed().delay(
            kTorpedoEveryMs,
            [this, weak] {
              launchTorpedo(true);
              if (auto bb = weak.lock()) torpedoCycle(bb);
            },
            owner);
      },
      owner);
}

// A volley takes its heights from the boss and a single from the aircraft at launch. With the boss
// at y 320, a volley goes to 320, 620 and 20.
void BossFight::launchTorpedo(bool volley) {
  RunState& s = scene_.state();
  Registry& r = scene_.registry();
  if (!boss_ || !boss_->group || !s.grpCollsion || !s.aircraft) return;
  engine::Engine& e = r.engine;
  const engine::SheetRef game = gameSheet(r);
  if (!game) return;
  const Group& g = *boss_->group;
  std::vector<double> heights;
  if (volley) {
    heights = {g.y, g.y + kVolleySpread, g.y - kVolleySpread};
  } else {
    heights = {s.aircraft->y};
  }
  Handle<Group> puffLayer;
  // Without the collision layer the handle stays empty and the torpedoes leave no smoke.
  if (s.camera) {
    if (auto* collision = s.camera->getLayer("collision")) puffLayer = collision->_view;
  }
  for (double height : heights) {
    auto torpedo = e.display().newSprite(
        *s.grpCollsion, game, {engine::sequenceOf(*game, "default", numberedFrames("torpedo_0", 1, 3), 300, 0)});
    torpedo->play();
    torpedo->x = g.x + kTorpedoDx;
    torpedo->y = g.y + kTorpedoDy;
    if (r.addPlayBody) r.addPlayBody->sensorBody(*torpedo);
    // The id is what marks the node as a torpedo in the run's records, and the record also keeps
    // the smoke timer.
    WorldObject& record = s.objects.tag(torpedo, "torpedo");
    // The smoke trail: a puff whenever the visible torpedo has moved 30 px on since the last.
    const Handle<Node> node = torpedo;
    record.timer = e.managed().timer(
        40,
        [this, node, puffLayer](engine::TimerHandle, int) {
          Registry& reg = scene_.registry();
          if (!reg.spec) return;
          reg.spec->tailpipe(node, 30, [this, node, puffLayer](double x, double y) {
            Registry& rr = scene_.registry();
            Group* into = puffLayer.get();
            // The layer or the torpedo may be gone, or the torpedo hidden, when a puff is due;
            // then none is made.
            if (!into || !node || !node->isVisible) return;
            const std::string frame = "torpedosmoke_0" + std::to_string(rr.engine.random().random(1, 4));
            auto smoke = rr.engine.display().newImage(*into, gameSheet(rr), frame);
            // The torpedo crosses to the left, so 30 px to the right is behind it.
            smoke->x = x + 30;
            smoke->y = y;
            engine::TweenSpec fade;
            fade.target = smoke;
            fade.to.alpha = 0;
            fade.to.rotation = smoke->rotation + 40;
            fade.time = 1000;
            fade.owner = smoke.owner();
            fade.onComplete = [smoke] {
              if (Node* p = smoke.get()) p->removeSelf();
            };
            rr.engine.managed().tween(std::move(fade));
          });
        },
        0, {}, torpedo.owner());
    s.secendSpeed.push_back(torpedo);
    playSound(r, &Audios::player_torpedo);
    // First to its height, then across towards the aircraft's place at that moment.
    tweenY(node, height, kTorpedoAimMs, [this, node] {
      RunState& st = scene_.state();
      // Either the torpedo or the aircraft can disappear during the half second of aiming, and
      // then there is no crossing.
      if (!node || !st.aircraft) return;
      engine::TweenSpec run;
      run.target = node;
      // The aim is taken now and not at launch: an aircraft at 1000 on a screen 1000 wide sends
      // the torpedo to 500, so it passes the aircraft's place by half a screen. Its height stays
      // as set by the first leg.
      run.to.x = st.aircraft->x - 0.5 * scene_.registry().engine.contentWidth();
      run.time = kTorpedoRunMs;
      run.owner = node.owner();
      scene_.registry().engine.managed().tween(std::move(run));
    });
  }
}

// The factory supplies the picture, sensor and id; only the place and the list entry are added
// here. A boss at (1500, 300) drops its mine at (1390, 360).
void BossFight::dropMine(BossBody& boss) {
  RunState& s = scene_.state();
  Registry& r = scene_.registry();
  if (!boss.group || !r.addPlayBody) return;
  Handle<Node> mine = r.addPlayBody->addCollision("mine");
  if (!mine) return;
  mine->x = boss.group->x + kMineDx;
  mine->y = boss.group->y + kMineDy;
  s.secendSpeed.push_back(mine);
}

void BossFight::steerBoss3(BossBody& boss) {
  RunState& s = scene_.state();
  if (!boss.group || !s.aircraft) return;
  // y grows downwards, so a boss level with or below the aircraft goes up. There is no resting
  // case: at matching heights it hovers, changing direction as it crosses, by about 20 px per
  // steering step.
  const double vy = boss.group->y >= s.aircraft->y ? -kSteerSpeed : kSteerSpeed;
  setVelocity(*boss.group, s.speed, vy);
  // `rect` is a node of its own with its own velocity, so it must be given the same one to stay
  // with the boss.
  if (Group* rect = boss.rect.get()) setVelocity(*rect, s.speed, vy);
}

void BossFight::fireEnemyBullet(const std::shared_ptr<EscortPlane>& escort) {
  RunState& s = scene_.state();
  Registry& r = scene_.registry();
  if (!escort || !escort->group || !s.grpCollsion) return;
  const WorldObject* record = s.objects.find(escort->group);
  // `istrue` marks an escort that has been shot down; it fires no more, even if its timer still
  // runs.
  if (record && record->istrue) return;
  const engine::SheetRef game = gameSheet(r);
  if (!game) return;
  engine::Engine& e = r.engine;
  auto shot = e.display().newImage(*s.grpCollsion, game, "bullet");
  shot->x = escort->group->x;
  shot->y = escort->group->y;
  engine::physics::FixtureDef sensor;
  // A circle as tall as the picture.
  sensor.outline = engine::physics::CircleOutline{shot->height / 2, {}};
  sensor.isSensor = true;
  sensor.density = 0;
  sensor.friction = 0;
  e.physics().addBody(*shot, engine::physics::BodyDef{engine::physics::BodyType::Dynamic, {sensor}, false});
  s.objects.tag(shot, "enemybullet");
  const Handle<Node> node = shot;
  // Owned by the shot, and the handle is checked again, so a shot removed earlier by a hit is left
  // alone.
  e.managed().delay(
      kEnemyBulletMs,
      [node] {
        if (Node* n = node.get()) n->removeSelf();
      },
      node.owner());
}

void BossFight::launchEscort() {
  Registry& r = scene_.registry();
  if (!boss_ || !boss_->group) return;
  std::shared_ptr<EscortPlane> escort = planes_.initPlane();
  if (!escort) return;
  // Counts launches and not living escorts. It alternates the climb time: the first escort takes
  // 400 ms, the second 200 ms, the third 400 ms again.
  const int n = ++boss_->planenum;
  escort->group->x = boss_->group->x;
  escort->group->y = boss_->group->y;
  // This list keeps the escort alive for the fight, and it is where `escortOf` and both endings
  // look escorts up.
  boss_->plane.push_back(escort);
  const double H = r.engine.contentHeight();
  // With a height of 640 the escort stops somewhere from 128 to 512, both included.
  const double y = double(r.engine.random().random(std::lround(0.2 * H), std::lround(0.8 * H)));
  std::weak_ptr<EscortPlane> weak = escort;
  escort->move = tweenY(escort->group, y, n % 2 == 0 ? 200 : 400, [this, weak] {
    if (auto p = weak.lock()) escortReady(p);
  });
}

void BossFight::escortReady(const std::shared_ptr<EscortPlane>& escort) {
  RunState& s = scene_.state();
  Registry& r = scene_.registry();
  if (!escort->group) return;
  Group& g = *escort->group;
  // The escort gets its body only at its firing height; until then it has no outline to be hit.
  // `hasV` records that body and velocity are set, and `planeFalls` relies on it.
  planes_.giveBody(g, "small_001");
  setVelocity(g, s.speed, 0);
  escort->hasV = true;
  // The first shot leaves at once; the timer below adds the next ones two seconds apart.
  fireEnemyBullet(escort);
  engine::TimerManager& managed = r.engine.managed();
  std::weak_ptr<EscortPlane> weak = escort;
  escort->fire = managed.timer(
      kEscortFireMs,
      [this, weak](engine::TimerHandle, int) {
        if (auto p = weak.lock()) fireEnemyBullet(p);
      },
      0, {}, g.owner());
  const double H = r.engine.contentHeight();
  // `move` changes from the climbing leg to the sweep timer, while `onceTimer` follows the leg
  // under way, so cancelling both stops the sweep at any point.
  escort->move = managed.timer(
      kEscortSweepMs,
      [this, weak, H](engine::TimerHandle, int) {
        auto p = weak.lock();
        if (!p) return;
        p->onceTimer = tweenY(p->group, 0.1 * H, kEscortLegMs, [this, weak, H] {
          if (auto q = weak.lock()) q->onceTimer = tweenY(q->group, 0.9 * H, kEscortLegMs);
        });
      },
      0, {}, g.owner());
}

// --- The end of a fight --------------------------------------------------------------------------

void BossFight::cancelFightTimers(BossBody& boss) {
  engine::TimerManager& managed = scene_.registry().engine.managed();
  for (engine::TimingHandle h : {boss.timer, boss.onceTime, boss.fire, boss.move, boss.laser}) managed.cancel(h);
  managed.cancel(boss.over);
  // A bobbing or descending leg under way would pull against the boss's sinking or leaving.
  if (boss.group) managed.cancelTweensOf(boss.group);
}

void BossFight::endFight(BossBody& boss) {
  RunState& s = scene_.state();
  // The node lives on while it sinks or leaves, but without an id it no longer counts as the boss
  // in the records.
  if (WorldObject* record = s.objects.find(boss.group)) record->id.clear();
  // Clearing this lets `startCheck` begin another fight.
  s.boss.bossHasId = false;
  s.isboss = false;
}

// Stops the escort's shots and sweeps, then lets it drop for two seconds. Callers test `istrue`
// first, so an escort that was already shot down is not made to fall a second time.
void BossFight::planeFalls(const std::shared_ptr<EscortPlane>& escort) {
  Registry& r = scene_.registry();
  engine::TimerManager& managed = r.engine.managed();
  if (!escort->group) return;
  planes_.play(escort);
  for (engine::TimingHandle h : {escort->fire, escort->move, escort->onceTimer}) managed.cancel(h);
  // A leg still under way would go on setting y and work against the fall.
  managed.cancelTweensOf(escort->group);
  Group& g = *escort->group;
  if (escort->hasV) {
    // Keeps part of its forward speed: an escort flying at 300 falls at 180 forwards and 500 down.
    setVelocity(g, vx(g) * 0.6, kFallSpeed);
  } else {
    // Still on its way to its height: it gets its body first, then falls.
    std::weak_ptr<EscortPlane> weak = escort;
    scene_.world().plainLater(10, [this, weak] {
      auto p = weak.lock();
      if (!p || !p->group) return;
      planes_.giveBody(*p->group, "small_001");
      setVelocity(*p->group, 360, kFallSpeed);
    });
  }
  std::weak_ptr<EscortPlane> weak = escort;
  managed.delay(
      kFallRemoveMs,
      [this, weak] {
        auto p = weak.lock();
        // An empty id means that the escort has already been dealt with, so it is not destroyed
        // twice.
        if (p && !scene_.state().objects.idOf(p->group).empty()) planes_.destory(*p);
      },
      g.owner());
}

// Ends a fight that the player did not win: the boss flies off the top and no reward is paid. It
// does nothing once `isboss` is down, so a boss that has already died does not leave again.
void BossFight::timeOut() {
  RunState& s = scene_.state();
  Registry& r = scene_.registry();
  if (!s.isboss || !boss_ || !boss_->group) return;
  BossBody& boss = *boss_;
  if (boss.kind == 3) planes_.stop(boss);
  cancelFightTimers(boss);
  for (const auto& escort : boss.plane) {
    // Escorts that were shot down are already falling; only the others are sent down here.
    const WorldObject* record = s.objects.find(escort->group);
    if (record && !record->istrue) planeFalls(escort);
  }
  const Handle<Node> node = boss.group;
  // Started after the cancelling above, which would otherwise remove this tween as well.
  tweenY(node, -0.5 * r.engine.contentHeight(), kLeaveMs, [node] {
    if (Node* n = node.get()) n->removeSelf();
  });
  endFight(boss);
  if (r.music) r.music->bg_2();
}

void BossFight::spark(Group& into, const Handle<Node>& bullet) {
  Registry& r = scene_.registry();
  const engine::SheetRef game = gameSheet(r);
  if (!game || !bullet) return;
  const engine::Box at = bullet->contentBounds();
  // The bullet's centre is converted into the target's own coordinates, so the flash moves along
  // with the target. The bullet must still exist here, so callers remove it only afterwards.
  const engine::Point local = into.contentToLocal({at.centerX(), at.centerY()});
  auto flash = r.engine.display().newSprite(
      into, game, {engine::sequenceOf(*game, "default", numberedFrames("fire0", 1, 5), 300, 0)});
  flash->x = local.x;
  flash->y = local.y;
  flash->xScale = flash->yScale = 0.75;
  flash->play();
  const Handle<Node> node = flash;
  // The 300 ms animation repeats, and this cuts it off during its second pass.
  r.engine.managed().delay(
      kSparkMs,
      [node] {
        if (Node* n = node.get()) n->removeSelf();
      },
      node.owner());
}

void BossFight::bulletHit(const Handle<Node>& bullet, const Handle<Node>& target, bool isBoss) {
  RunState& s = scene_.state();
  Registry& r = scene_.registry();
  engine::TimerManager& managed = r.engine.managed();
  if (isBoss) {
    // Only the current boss counts; a contact with an earlier one that is still sinking is
    // ignored.
    if (!boss_ || !target || boss_->group.get() != target.get()) return;
    BossBody& boss = *boss_;
    // A beaten boss takes no more hits, so it cannot die or pay its reward twice.
    if (boss.life <= 0) return;
    Group& g = *boss.group;
    spark(g, bullet);
    if (Node* b = bullet.get()) b->removeSelf();
    --boss.life;
    // Restarts the hurt time at each hit. Without this, the timer of an earlier hit would hide the
    // image too soon during rapid fire.
    managed.cancel(boss.hurtTimer);
    if (Node* hurt = boss.imghurt.get()) {
      hurt->isVisible = true;
      const Handle<Node> image = boss.imghurt;
      boss.hurtTimer = managed.delay(
          kHurtMs,
          [image] {
            if (Node* h = image.get()) h->isVisible = false;
          },
          g.owner());
    }
    // With one life left, this hit brings it to 0 and the boss dies, provided the fight is still
    // on.
    if (boss.life <= 0 && s.isboss) bossDies(boss);
    return;
  }
  std::shared_ptr<EscortPlane> escort = escortOf(target);
  if (!escort || !escort->group) return;
  spark(*escort->group, bullet);
  if (Node* b = bullet.get()) b->removeSelf();
  // Life may drop below zero while the escort falls; `istrue` is what makes it fall only once.
  --escort->life;
  WorldObject* record = s.objects.find(escort->group);
  if (escort->life <= 0 && record && !record->istrue) {
    record->istrue = true;
    planeFalls(escort);
  }
}

void BossFight::bossDies(BossBody& boss) {
  RunState& s = scene_.state();
  Registry& r = scene_.registry();
  engine::Engine& e = r.engine;
  engine::TimerManager& managed = e.managed();
  Group& g = *boss.group;
  // The last hit has just shown the hurt image, and cancelling its timer leaves the image on while
  // the boss sinks.
  managed.cancel(boss.hurtTimer);
  if (boss.kind == 3) planes_.stop(boss);
  // Explosions all over it, one every 200 ms.
  const Handle<Group> node = boss.group;
  // The handle is not stored in the boss, so the cancelling below leaves the explosions running.
  // They stop with the node that owns them.
  managed.timer(
      kDeathBurstEveryMs,
      [this, node](engine::TimerHandle, int) {
        Registry& reg = scene_.registry();
        Group* into = node.get();
        const engine::SheetRef game = gameSheet(reg);
        if (!into || !game) return;
        const engine::Box box = into->localBox();
        const long halfW = std::lround(box.width() / 2), halfH = std::lround(box.height() / 2);
        auto burst = reg.engine.display().newSprite(
            *into, game, {engine::sequenceOf(*game, "default", numberedFrames("boom_0", 1, 9), 800, 1)});
        // A random point inside the boss's own box, in its local coordinates, so the bursts sink
        // along with it.
        burst->x = box.centerX() + double(reg.engine.random().random(-halfW, halfW));
        burst->y = box.centerY() + double(reg.engine.random().random(-halfH, halfH));
        burst->play();
        playSound(reg, &Audios::player_boom);
      },
      kDeathBursts, {}, g.owner());
  cancelFightTimers(boss);
  for (const auto& escort : boss.plane) {
    const WorldObject* record = s.objects.find(escort->group);
    if (record && !record->istrue) planeFalls(escort);
  }
  // Set after the tweens are cancelled. A boss flying at 400 slows to 320, so it drops back from
  // an aircraft that keeps the old speed, and it sinks 600 px in the six seconds before removal.
  setVelocity(g, vx(g) * 0.8, 100);
  managed.delay(
      kSinkRemoveMs,
      [node] {
        if (Group* n = node.get()) n->removeSelf();
      },
      g.owner());
  endFight(boss);
  bossDead();
  if (r.music) r.music->bg_2();
}

void BossFight::bossDead() {
  RunState& s = scene_.state();
  Registry& r = scene_.registry();
  s.isboss = false;
  // The reward is credited here in full, in tenths, and does not wait for the coins to land.
  r.gameInformation.addTenths(tenthsOf(kReward));
  rewardCoins();
}

// Shows the reward as flying coins. Without a HUD group or a sheet it returns at once, and the
// credited amount is not affected.
void BossFight::rewardCoins() {
  RunState& s = scene_.state();
  Registry& r = scene_.registry();
  engine::Engine& e = r.engine;
  const engine::SheetRef game = gameSheet(r);
  if (!s.grpHud || !game) return;
  const double H = e.contentHeight();
  // Read once for all the coins, with a fixed point as the substitute when the icon is missing; a
  // later move of the icon is not followed.
  const engine::Point target = s.coinIcon ? engine::Point{s.coinIcon->x, s.coinIcon->y} : engine::Point{500, 50};
  for (const engine::Point& offset : kRing) {
    auto coin = e.display().newSprite(*s.grpHud, game,
                                      {engine::sequenceOf(*game, "default", numberedFrames("coin_0", 1, 6), 1000, 0)});
    coin->x = kRewardX;
    coin->y = 0.5 * H;
    coin->alpha = 0.2;
    const Handle<Sprite> node = coin;
    engine::TweenSpec burst;
    burst.target = node;
    // The coin with offset (187, 0) goes from x 700 to 887 at mid-height while it grows and
    // becomes opaque.
    burst.to =
        engine::TweenTo{.x = kRewardX + offset.x, .y = 0.5 * H + offset.y, .xScale = 1.5, .yScale = 1.5, .alpha = 1};
    burst.time = kBurstMs;
    burst.owner = node.owner();
    burst.onComplete = [this, node, target] {
      Registry& reg = scene_.registry();
      if (Sprite* c = node.get()) c->play();
      engine::TweenSpec fly;
      fly.target = node;
      fly.to = engine::TweenTo{.x = target.x, .y = target.y, .alpha = 0.3};
      // Each coin draws its own flight time, so the coins reach the icon one after another instead
      // of together.
      fly.time = double(reg.engine.random().random(0, long(kFlyMaxMs)));
      fly.owner = node.owner();
      fly.onComplete = [this, node] {
        Registry& rr = scene_.registry();
        // Sent once for each coin that lands, along with its sound.
        rr.engine.events().dispatch("coinselect");
        playSound(rr, &Audios::player_coin);
        if (Sprite* c = node.get()) c->removeSelf();
      };
      reg.engine.managed().tween(std::move(fly));
    };
    e.managed().tween(std::move(burst));
  }
}

// Finds the escort by comparing nodes. It gives null without a boss, for an empty handle, or when
// the node is not in the current boss's list; escorts whose node has gone are skipped.
std::shared_ptr<EscortPlane> BossFight::escortOf(const Handle<Node>& node) const {
  if (!boss_ || !node) return nullptr;
  for (const auto& escort : boss_->plane) {
    if (escort->group && escort->group.get() == node.get()) return escort;
  }
  return nullptr;
}

}  // namespace game::run
