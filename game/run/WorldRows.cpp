// The rows of an obstacle segment: each row type has one function that makes its objects, found
// through a table by the row's type; a type the table does not know is a coin formation's name.
#include <cmath>
#include <numbers>
#include <string_view>
#include <unordered_map>

#include "game/run/AddPlayBody.hpp"
#include "game/run/CollisionEvent.hpp"
#include "game/run/SceneGame.hpp"
#include "game/run/WorldStream.hpp"
#include "game/shell/Registry.hpp"
#include "game/shell/ui/Special.hpp"

namespace game::run {

using engine::Handle;
using engine::Node;

namespace {

// The scale's sign is dropped, so a flipped node still has a positive width. Rotation is not taken
// into account.
double widthOf(const Node& n) { return n.localBox().width() * std::abs(n.xScale); }
double heightOf(const Node& n) { return n.localBox().height() * std::abs(n.yScale); }

// Anchoring rules: where a row's object goes.
void centred(Node& n, double x, double y) {
  // A 40 by 20 object on the point (100, 300) gets its centre at (120, 290), which puts its
  // bottom-left corner on the point.
  n.x = x + widthOf(n) / 2;
  n.y = y - heightOf(n) / 2;
}
// The "default" rule puts the bottom-left corner at the centred rule's centre.
void byDefault(Node& n, double x, double y) {
  // The same 40 by 20 object lands at (140, 280), so its bottom-left corner is at (120, 290).
  n.x = x + widthOf(n);
  n.y = y - heightOf(n);
}

}  // namespace

// What a maker needs to build its row. It holds references and lives only as long as the
// `spawnRow` call, so a maker that starts a timer must copy what the callback uses.
struct WorldStream::RowPlace {
  const ObstacleRow& row;
  double x, y;  // the row's point in the world
  AddPlayBody& bodies;
  engine::Display& display;
  engine::SheetRef game;  // the run's sheet
};

// The makers dereference `grpCollsion` without a test; `spawnSegment` has checked it before it
// calls here.
void WorldStream::spawnRow(const ObstacleRow& row, double S) {
  using Maker = void (WorldStream::*)(const RowPlace&);
  static const std::unordered_map<std::string_view, Maker> kMakers = {
      {"randomCoin", &WorldStream::spawnRandomCoin},
      {"randomProp", &WorldStream::spawnRandomProp},
      {"mine", &WorldStream::spawnMine},
      {"bigfish", &WorldStream::spawnBigFish},
      {"topCoins", &WorldStream::spawnTutorialTarget},
      {"buttomCoins", &WorldStream::spawnTutorialTarget},
      {"bossLine", &WorldStream::spawnBossLine},
      {"propeller1", &WorldStream::spawnPropeller},
      {"propeller2", &WorldStream::spawnPropeller},
      {"propeller3", &WorldStream::spawnPropeller},
      {"torpedo", &WorldStream::spawnTorpedo},
      {"land", &WorldStream::spawnTower},
      {"horizontalsensor", &WorldStream::spawnBarrier},
      {"verticalsensor", &WorldStream::spawnBarrier},
      {"depthbomb", &WorldStream::spawnDepthBomb},
      {"delaymine", &WorldStream::spawnDelayMine},
      {"wall1", &WorldStream::spawnWall},
      {"wall2", &WorldStream::spawnWall},
      {"wall3", &WorldStream::spawnWall},
      {"wall4", &WorldStream::spawnWall},
      {"wall5", &WorldStream::spawnWall},
  };
  Registry& r = scene_.registry();
  if (!r.addPlayBody || !r.CollisionEvent) return;
  engine::Display& d = r.engine.display();
  // Row positions are relative to their segment: x 300 in a segment that starts at 2000 becomes
  // 2300 in the world.
  const RowPlace place{row, S + row.x, row.y, *r.addPlayBody, d, r.ui_game ? r.ui_game : d.sheet("Player/ui_game.png")};
  const auto maker = kMakers.find(row.type);
  if (maker != kMakers.end()) {
    (this->*maker->second)(place);
  } else {
    // The formation gets the run's object list as an argument, because no `add` follows here for
    // its coins.
    place.bodies.addCoin(row.type, place.x, place.y, *scene_.state().grpCollsion, scene_.state().secendSpeed);
  }
}

void WorldStream::spawnRandomCoin(const RowPlace& at) {
  if (auto coin = scene_.registry().CollisionEvent->randomCoin()) {
    byDefault(*coin, at.x, at.y);
    add(coin);
  }
}

void WorldStream::spawnRandomProp(const RowPlace& at) {
  Registry& r = scene_.registry();
  RunState& s = scene_.state();
  Handle<Node> item = r.CollisionEvent->randomProp();
  if (!item) return;
  // A row with `randomY` keeps its x but takes a whole number from 100 to 600 in place of its own
  // y.
  if (at.row.randomY) {
    const double randomY = double(r.engine.random().random(100, 600));
    item->x = at.x + widthOf(*item) / 2;
    item->y = randomY - heightOf(*item) / 2;
  } else {
    centred(*item, at.x, at.y);
  }
  auto glow = at.display.newImage(*s.grpCollsion, at.game, "light");
  glow->x = item->x;
  glow->y = item->y;
  s.objects.tag(glow, "");
  turnForever(glow, 8000);
  // Tagging the item again with the id it already has is the way to reach its record without
  // changing its kind.
  s.objects.tag(item, s.objects.idOf(item)).bg = glow;
  add(glow);
  add(item);
}

void WorldStream::spawnMine(const RowPlace& at) {
  AddPlayBody& bodies = at.bodies;
  const ObstacleRow& row = at.row;
  // A row with an option builds the "mine1" kind and passes the option on; a row without one
  // builds the plain "mine".
  Handle<Node> mine = row.hasOption() ? bodies.addCollision("mine1", row.option) : bodies.addCollision("mine");
  if (!mine) return;
  byDefault(*mine, at.x, at.y);
  add(mine);
  const double fishspeed = bodies.tuning("fishspeed");
  // The speed is a divisor below, so a speed of zero leaves the mine where it stands.
  if (const double* shape = row.number(); shape && fishspeed > 0) {
    // A mine that patrols a triangle or a square, at the fish's speed.
    if (*shape == 3) {
      // Read as steps, the offsets go one side to the right, then half a side back and 0.87 of a
      // side up. The way back to the start is not listed, but the time counts all three sides: a
      // side of 300 at speed 100 takes 9000 ms.
      const double T = bodies.tuning("triangleside");
      bodies.mine(mine, {T, 0, -T / 2, -T * std::sin(std::numbers::pi / 3)}, 3 * T / fishspeed * 1000);
    } else if (*shape == 4) {
      // Right, up and left are listed, and the fourth side closes the square. Its length is in the
      // time: 200 at speed 100 gives 8000 ms.
      const double Q = bodies.tuning("squareside");
      bodies.mine(mine, {Q, 0, 0, -Q, -Q, 0}, 4 * Q / fishspeed * 1000);
    }
  } else if (const Offset* pair = row.pair()) {
    // A pair is a single offset, and no time is passed with it.
    bodies.mine(mine, {pair->dx, pair->dy});
  }
}

void WorldStream::spawnBigFish(const RowPlace& at) {
  Handle<Node> fish = at.bodies.addCollision("bigfish");
  if (!fish) return;
  byDefault(*fish, at.x, at.y);
  add(fish);
  // Without a pair on the row, no movement is started for the fish here.
  if (const Offset* pair = at.row.pair()) at.bodies.bigfish(fish, *pair);
}

void WorldStream::spawnTutorialTarget(const RowPlace& at) {
  RunState& s = scene_.state();
  auto target = at.display.newImage(*s.grpCollsion, at.game, "help_ask");
  at.bodies.sensorBody(*target, 88);
  centred(*target, at.x, at.y);
  auto glow = at.display.newImage(*s.grpCollsion, at.game, "help_askbg");
  // The glow copies the target's position, so the target has to be placed first.
  glow->x = target->x;
  glow->y = target->y;
  s.objects.tag(glow, "");
  turnForever(glow, 8000);
  // The row's type becomes the id, which keeps the top and the bottom target apart although one
  // maker builds both.
  s.objects.tag(target, at.row.type).bg = glow;
  add(glow);
  add(target);
}

void WorldStream::spawnBossLine(const RowPlace& at) {
  RunState& s = scene_.state();
  const double H = scene_.registry().engine.contentHeight();
  auto line = at.display.newLine(*s.grpCollsion, 0, 0, 0, H);
  line->setStrokeColor(1, 102.0 / 255, 102.0 / 255);
  line->alpha = 0;
  // A line's own box starts at its first point: centring it means its top at y - H.
  line->x = at.x;
  // With H = 640 and a row at y = 640 the line runs from 0 to 640, the full height of the content.
  line->y = at.y - H;
  at.bodies.sensorBody(*line);
  s.objects.tag(line, "bossLine");
  add(line);
}

void WorldStream::spawnPropeller(const RowPlace& at) {
  const std::string& type = at.row.type;
  // Only "propeller1" takes the row's barrier flag, passed on as 1 or 0; the other two get an
  // empty option.
  Handle<Node> blade =
      at.bodies.addCollision(type, type == "propeller1" ? RowOption(at.row.barrier ? 1.0 : 0.0) : RowOption());
  if (!blade) return;
  if (type == "propeller2") {
    blade->x = at.x + widthOf(*blade) / 2;  // its left edge's midpoint on the row's point
    blade->y = at.y;
  } else {
    byDefault(*blade, at.x, at.y);
  }
  add(blade);
  if (type == "propeller3") {
    at.bodies.propellerGrp(blade);
  } else {
    // A row without a number turns its blade with factor 1.
    const double* factor = at.row.number();
    at.bodies.propeller(blade, factor ? *factor : 1);
  }
}

// Places only the trigger. The warning and the torpedo follow from `torpedoWatch` once the trigger
// reaches the screen.
void WorldStream::spawnTorpedo(const RowPlace& at) {
  Handle<Node> trigger = at.bodies.addCollision("warning");
  if (!trigger) return;
  byDefault(*trigger, at.x, at.y);
  add(trigger);
  torpedoWatch(trigger);
}

void WorldStream::spawnTower(const RowPlace& at) {
  Handle<Node> tower = at.bodies.addCollision("land", at.row.option);
  if (!tower) return;
  byDefault(*tower, at.x, at.y);
  add(tower);
  const std::string option = at.row.text() ? *at.row.text() : "";
  // The first volley starts now, since the timer's first call comes only after 2000 ms. A volley's
  // last shot leaves 750 ms after its start, so volleys do not overlap.
  towerFire(tower, option);
  // The timer is kept in the tower's record, where `recycleWorld` finds it to cancel it. The
  // callback holds its own copy of the option, as the row's place is gone by then.
  scene_.state().objects.tag(tower, "land").timer = scene_.registry().engine.managed().timer(
      2000, [this, tower, option](engine::TimerHandle, int) { towerFire(tower, option); }, 0, {}, tower.owner());
}

void WorldStream::spawnBarrier(const RowPlace& at) {
  const std::string size = at.row.text() ? *at.row.text() : "small";
  Handle<Node> barrier = at.bodies.addCollision(size);
  if (!barrier) return;
  auto* sprite = dynamic_cast<engine::Sprite*>(barrier.get());
  if (at.row.type == "horizontalsensor") {
    // Both sizes are read unrotated; after the quarter turn b is the width on screen and a the
    // height. With a = 40 and b = 200 the centre lies at (x + 260, y + 80), so the barrier covers
    // x + 160 to x + 360 and y + 60 to y + 100.
    const double a = widthOf(*barrier), b = heightOf(*barrier);
    barrier->rotation = 90;
    barrier->x = at.x + 1.5 * b - a;
    barrier->y = at.y + (b - a) / 2;
  } else {
    byDefault(*barrier, at.x, at.y);
  }
  if (sprite) sprite->play();
  at.bodies.sensorBody(*barrier);
  add(barrier);
}

void WorldStream::spawnDepthBomb(const RowPlace& at) {
  Handle<Node> bomb = at.bodies.addCollision("depthbomb");
  if (!bomb) return;
  byDefault(*bomb, at.x, at.y);
  add(bomb);
  // The bomb moves by its body's velocity alone, with no tween or timer; a positive speed takes it
  // down the screen.
  scene_.registry().engine.physics().setLinearVelocity(*bomb, {0, at.bodies.tuning("depthbombSpeed")});
}

void WorldStream::spawnDelayMine(const RowPlace& at) {
  RunState& s = scene_.state();
  engine::Display& d = at.display;
  Handle<Node> mine = at.bodies.addCollision("delaymine");
  if (!mine) return;
  centred(*mine, at.x, at.y);
  auto ring = d.newImage(*s.grpCollsion, at.game, "delaymineradius_02");
  std::vector<std::string> fuse{"delaymine",    "delaymine_03", "delaymine_04", "delaymine_05",
                                "delaymine_06", "delaymine_07", "delaymine_08"};
  // The fuse needs the sheet to build its frames; without one the mine goes without a fuse. The
  // sprite is not played here, only kept in the mine's record.
  auto fuseSprite = at.game
                        ? d.newSprite(*s.grpCollsion, at.game,
                                      {engine::sequenceOf(*at.game, "fuse", fuse, at.bodies.tuning("delaymine"), 1)})
                        : Handle<engine::Sprite>();
  // Ring and fuse are separate objects laid on the mine's centre, so the mine must already be in
  // place.
  for (Node* part : {static_cast<Node*>(ring.get()), static_cast<Node*>(fuseSprite.get())}) {
    if (!part) continue;
    part->x = mine->x;
    part->y = mine->y;
  }
  s.objects.tag(ring, "");
  turnForever(ring, 4000);
  // Taken after `turnForever`, which tags the ring. The reference stays good through the `add`
  // calls, which do not touch the table.
  WorldObject& record = s.objects.tag(mine, "delaymine");
  record.front = ring;
  record.imgmine = fuseSprite;
  add(ring);
  if (fuseSprite) add(fuseSprite);
  add(mine);
}

void WorldStream::spawnWall(const RowPlace& at) {
  // "wall1" to "wall5": the digit picks the outline; a number on the row flips it.
  const double* flip = at.row.number();
  // The fifth character is the digit: "wall3" gives 3. The index is valid because the maker table
  // sends only "wall1" to "wall5" here.
  Handle<Node> wall = at.bodies.addCollision("wall", double(at.row.type[4] - '0'), flip ? int(*flip) : 0);
  if (!wall) return;
  // Doubled before placing, since `centred` measures the scaled size.
  wall->xScale *= 2;
  wall->yScale *= 2;
  centred(*wall, at.x, at.y);
  add(wall);
}

}  // namespace game::run
