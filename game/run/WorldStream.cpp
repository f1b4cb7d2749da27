/*
 * Turns level tables into display objects and keeps them moving through the run. Spawning an
 * obstacle segment puts its objects and an end marker into one group and one list; `recycleWorld`
 * walks that list each frame, removes what is behind and spawns again when a marker passes. The
 * background streams work the same way, but are tracked through their groups' children. Towers and
 * torpedoes run on timers that look their nodes up afresh through handles at every call.
 */
#include "game/run/WorldStream.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/run/AddPlayBody.hpp"
#include "game/run/CollisionEvent.hpp"
#include "game/run/LevelTables.hpp"
#include "game/run/RunSounds.hpp"
#include "game/run/SceneGame.hpp"
#include "game/shell/Registry.hpp"
#include "game/shell/ui/Special.hpp"

namespace game::run {

using engine::Group;
using engine::Handle;
using engine::Node;

namespace {

// End markers run below the play band, never seen.
constexpr double kMarkerTop = 1000, kMarkerBottom = 3000;

double widthOf(const Node& n) { return n.localBox().width() * std::abs(n.xScale); }
double heightOf(const Node& n) { return n.localBox().height() * std::abs(n.yScale); }

}  // namespace

WorldStream::WorldStream(SceneGame& scene) : scene_(scene) {}

// The offset that turns a world x into a screen x: with the view at -1200, an object at 1500 is at
// 300 on screen. Without a camera or a view it is 0.
double WorldStream::viewX() const {
  const RunState& s = scene_.state();
  if (!s.camera) return 0;
  const Handle<Group> view = s.camera->getView();
  return view ? view->x : 0;
}

// Group and list belong together: an obstacle object that is missing from the list is never looked
// at by `recycleWorld`.
void WorldStream::add(const Handle<Node>& node) {
  RunState& s = scene_.state();
  if (!node || !s.grpCollsion) return;
  s.grpCollsion->insert(node);
  s.secendSpeed.push_back(node);
}

// The marker goes into the group only. The obstacle stream must also `add` it, while the
// background streams find it among the group's children.
Handle<engine::Line> WorldStream::endMarker(Group& group, double x) {
  auto line = scene_.registry().engine.display().newLine(group, x, kMarkerTop, x, kMarkerBottom);
  line->isVisible = false;
  scene_.state().objects.tag(line, "line");
  return line;
}

void WorldStream::turnForever(const Handle<Node>& node, double periodMs) {
  Registry& r = scene_.registry();
  engine::TimerHandle timer;
  if (r.spec) {
    timer = r.spec->rotate(node, 360, periodMs);
  } else {
    // The same endless turn without the effects module: one turn at once, then one per period.
    engine::TimerManager& managed = r.engine.managed();
    // Each turn starts from the angle the node has at that moment and adds 360, and does nothing
    // once the node is gone.
    auto turn = [node, periodMs, &managed] {
      if (Node* n = node.get()) managed.tween(node, engine::TweenTo{.rotation = n->rotation + 360}, periodMs);
    };
    turn();
    timer = managed.timer(
        periodMs, [turn](engine::TimerHandle, int) { turn(); }, 0, {}, node.owner());
  }
  // Stored under the node's present id, so that its kind survives and `recycleWorld` can cancel
  // the timer.
  scene_.state().objects.tag(node, scene_.state().objects.idOf(node)).timer = timer;
}

void WorldStream::spawnFirstSegments() {
  spawnSegment();
  for (Background b : {Background::Bg1, Background::Bg2, Background::Bg3, Background::Front}) spawnBackground(b);
}

void WorldStream::spawnSegment() {
  Registry& r = scene_.registry();
  RunState& s = scene_.state();
  if (!r.levels || !s.grpCollsion) return;
  const SegmentChoiceInput in{s.topHelp, s.buttomHelp, s.player.showTime, s.isboss, s.isprepare, s.difficulty};
  SegmentDraws draws = SegmentDraws::from(r.engine.random());
  if (r.spec) {
    // The effects' number picker, five draws and no kept queue.
    draws.pick = [&r](long long lo, long long hi) { return r.spec->numqueue(5, nullptr, lo, hi); };
  }
  // The choice is handed the stream's place in the run state. This function does not advance the
  // offset itself, so it is read only after the call.
  const int n = chooseSegment(in, {s.hasSegment, s.segment, s.segmentOffset, s.coinPickDue, s.speedStartDue},
                              r.levels->DateColl, draws, tutorial);
  const ObstacleSegment* segment = r.levels->DateColl.segment(n);
  if (!segment) return;
  const double S = s.segmentOffset;
  // A segment at 3000 with a journey of 2000 gets its marker at 5000. A segment without a journey
  // gets none, and so calls for no successor.
  if (segment->journey > 0) add(endMarker(*s.grpCollsion, S + segment->journey));
  for (const ObstacleRow& row : segment->rows) spawnRow(row, S);
}

void WorldStream::towerFire(const Handle<Node>& tower, const std::string& option) {
  const Node* firing = tower.get();
  if (!firing || !firing->isVisible) return;
  // y grows downwards, so +230 sends the shots down and -230 up.
  const double dy = option == "top" ? 230 : -230;
  scene_.registry().engine.managed().timer(
      150,
      [this, tower, dy](engine::TimerHandle, int) {
        Node* t = tower.get();
        Registry& r = scene_.registry();
        RunState& s = scene_.state();
        // Tested again for each shot, because the tower can be hidden or gone in the middle of a
        // volley.
        if (!t || !t->isVisible || !s.grpCollsion || !r.addPlayBody) return;
        engine::Display& d = r.engine.display();
        const engine::SheetRef game = r.ui_game ? r.ui_game : d.sheet("Player/ui_game.png");
        if (!game) return;
        std::vector<std::string> frames{"fire01", "fire02", "fire03", "fire04", "fire05"};
        auto fire = d.newSprite(*s.grpCollsion, game, {engine::sequenceOf(*game, "fire", frames, 300, 0)});
        fire->x = t->x + 20;
        fire->y = t->y;
        fire->alpha = 0;
        r.addPlayBody->sensorBody(*fire);
        fire->play();
        s.objects.tag(fire, "fire");
        add(fire);
        engine::TimerManager& managed = r.engine.managed();
        // The fade-in takes the first quarter of the 800 ms flight.
        managed.tween(fire, engine::TweenTo{.alpha = 1}, 200);
        engine::TweenSpec flight;
        flight.target = fire;
        flight.to.y = fire->y + dy;
        flight.time = 800;
        flight.owner = fire.owner();
        // A shot at the end of its flight is hidden and marked spent, not removed; it stays in the
        // object list until `recycleWorld` drops it behind the despawn line.
        flight.onComplete = [this, fire] {
          if (Node* f = fire.get()) f->isVisible = false;
          if (WorldObject* record = scene_.state().objects.find(fire)) record->istrue = true;
        };
        managed.tween(std::move(flight));
      },
      5, {}, tower.owner());
}

void WorldStream::torpedoWatch(const Handle<Node>& trigger) {
  Registry& r = scene_.registry();
  engine::TimerManager& managed = r.engine.managed();
  WorldObject& record = scene_.state().objects.tag(trigger, "warning");
  record.timer = managed.timer(
      100,
      [this, trigger](engine::TimerHandle self, int) {
        Node* t = trigger.get();
        if (!t) return;
        const double left = t->x - widthOf(*t) / 2;
        // Waits until the trigger's left edge comes in from the right: at x 1400 and 100 wide the
        // edge is 1350, and with the view at -400 it is at 950, inside a content width of 960.
        if (left + viewX() >= scene_.registry().engine.contentWidth()) return;
        // Cancelled before the launch, so that one trigger gives one warning.
        scene_.registry().engine.managed().cancel(self);
        launchWarning();
      },
      0, {}, trigger.owner());
}

void WorldStream::launchWarning() {
  Registry& reg = scene_.registry();
  RunState& run = scene_.state();
  if (!run.grpHud || !run.aircraft) return;
  engine::Display& d = reg.engine.display();
  const engine::SheetRef game = reg.ui_game ? reg.ui_game : d.sheet("Player/ui_game.png");
  if (!game) return;
  playSound(reg, &Audios::player_warning);
  std::vector<std::string> frames{"warning_01", "warning_02", "warning_03"};
  // The warning lives in the HUD group, so it keeps its place at the right edge while the world
  // moves.
  auto warning = d.newSprite(*run.grpHud, game, {engine::sequenceOf(*game, "warning", frames, 500, 0)});
  warning->x = reg.engine.contentWidth() - warning->width / 2;
  warning->y = run.aircraft->y;
  warning->play();
  if (reg.addPlayBody) reg.addPlayBody->sensorBody(*warning);
  const double bandTop = reg.engine.contentHeight() - 640;
  const double speed = reg.addPlayBody ? reg.addPlayBody->tuning("warning") : 0;
  // It follows the aircraft's height for a second, then the torpedo comes at that height.
  reg.engine.managed().timer(
      50,
      [this, warning, bandTop, speed](engine::TimerHandle, int count) {
        Node* w = warning.get();
        RunState& s = scene_.state();
        Registry& r = scene_.registry();
        if (!w) return;
        // Heights are compared, and handed to the torpedo, relative to the band's top: with a
        // content height of 720 the top is 80, and a warning at 380 counts as 300.
        const double band = w->y - bandTop;
        if (count < 20) {
          // Without an aircraft the target is the warning's own height, which gives a velocity of
          // 0.
          const double target = s.aircraft ? s.aircraft->y : band;
          const double vy = band > target ? -speed : (band < target ? speed : 0);
          r.engine.physics().setLinearVelocity(*w, {0, vy});
          return;
        }
        // The twentieth call, 1000 ms in, launches the torpedo; the height is read before the sign
        // is removed.
        if (r.addPlayBody) r.addPlayBody->torpedo(band);
        w->removeSelf();
      },
      20, {}, warning.owner());
}

// Gathers what one background layer needs. The factor is the layer's share of the view's movement:
// with the view at -1000, bg3 has shifted by 100 and front by 1600. Table and group can be null,
// so callers test them.
WorldStream::BackgroundStream WorldStream::background(Background which) {
  Registry& r = scene_.registry();
  RunState& s = scene_.state();
  const LevelTables* t = r.levels.get();
  switch (which) {
    case Background::Bg1: return {t ? &t->DateBg1 : nullptr, s.grpBg1.get(), &s.bg1, &s.journeyBg1, 0.5};
    case Background::Bg2: return {t ? &t->DateBg2 : nullptr, s.grpBg2.get(), &s.bg2, &s.journeyBg2, 0.3};
    case Background::Bg3: return {t ? &t->DateBg3 : nullptr, s.grpBg3.get(), &s.bg3, &s.journeyBg3, 0.1};
    case Background::Front: break;
  }
  return {t ? &t->DateProspect : nullptr, s.grpFront.get(), &s.prospect, &s.journeyProspect, 1.6};
}

void WorldStream::spawnBackground(Background which) {
  Registry& r = scene_.registry();
  BackgroundStream stream = background(which);
  if (!stream.table || !stream.group || stream.table->count() == 0) return;
  StreamPlace& place = *stream.place;
  if (place.segment == 0) {
    place.segment = 1;
    place.offset = 0;
  } else {
    // The old segment's journey must be added before the number is replaced, as the new segment
    // starts where the old one ends. The draw covers the whole table, so the same segment can come
    // twice in a row.
    if (const ImageSegment* current = stream.table->segment(place.segment)) place.offset += current->journey;
    place.segment = int(r.engine.random().random(1, (long long)stream.table->count()));
  }
  *stream.journey = place.offset;
  const ImageSegment* segment = stream.table->segment(place.segment);
  if (!segment) return;
  if (segment->journey > 0) endMarker(*stream.group, place.offset + segment->journey);
  engine::Display& d = r.engine.display();
  const engine::SheetRef wall = r.wall_image ? r.wall_image : d.sheet("Player/wall.png");
  for (const ImageRow& row : segment->rows) {
    auto image = d.newImage(*stream.group, wall, row.frame);
    // The scale is set before the position, which depends on the scaled size.
    const double scale = which == Background::Front && row.frame == "speed_02" ? 4 : 2;
    image->xScale = image->yScale = scale;
    image->x = place.offset + row.x + widthOf(*image) / 2;
    image->y = row.y - heightOf(*image) / 2;
  }
}

void WorldStream::recycleWorld() {
  Registry& r = scene_.registry();
  // Comes before the running test, so finished items are dropped while the world stands still too.
  r.engine.managed().dropFinished();
  if (r.isRunning != true) return;
  RunState& s = scene_.state();
  const double v = viewX();
  engine::TimerManager& managed = r.engine.managed();

  // Only the entries held now: what spawning adds is looked at from the next frame on.
  const size_t held = s.secendSpeed.size();
  std::vector<bool> gone(held, false);
  for (size_t i = 0; i < held; ++i) {
    // A copy, not a reference: `spawnSegment` below appends to this list and may move its storage.
    const Handle<Node> entry = s.secendSpeed[i];
    Node* n = entry.get();
    if (!n) {
      gone[i] = true;
      continue;
    }
    WorldObject* record = s.objects.find(entry);
    const bool marker = record && record->id == "line";
    // Markers answer to the spawn line and everything else to the despawn line. Removing the
    // marker at once makes sure it calls for one segment only.
    if (marker && n->x + v < s.spawnLineX) {
      gone[i] = true;
      n->removeSelf();
      spawnSegment();
    } else if (!marker && n->x + v < s.despawnLineX) {
      gone[i] = true;
      // The timer or tween is cancelled through the record while the node is still alive, since a
      // gone node's record can no longer be found.
      if (record) managed.cancel(record->timer);
      n->removeSelf();
    }
  }
  // Closes the gaps in place and keeps the order. With 5 entries held, one of them gone and 2
  // spawned meanwhile, 6 remain.
  size_t kept = 0;
  for (size_t i = 0; i < s.secendSpeed.size(); ++i) {
    if (i < held && gone[i]) continue;
    s.secendSpeed[kept++] = s.secendSpeed[i];
  }
  s.secendSpeed.resize(kept);

  for (Background b : {Background::Front, Background::Bg1, Background::Bg2, Background::Bg3}) {
    BackgroundStream stream = background(b);
    if (!stream.group) continue;
    // The handles are collected first because removing and spawning change the group's children
    // during the walk.
    std::vector<Handle<Node>> children;
    for (const auto& child : stream.group->children()) children.push_back(child->handle());
    for (const Handle<Node>& child : children) {
      Node* n = child.get();
      if (!n) continue;
      // The layer's own factor applies: in bg1 an image at 4000 with the view at -7000 is at 500
      // on screen.
      const double screenX = n->x + v * stream.factor;
      if (s.objects.idOf(child) == "line") {
        if (screenX < s.spawnLineX) {
          n->removeSelf();
          spawnBackground(b);
        }
      } else if (screenX < s.despawnLineX) {
        n->removeSelf();
      }
    }
  }
}

}  // namespace game::run
