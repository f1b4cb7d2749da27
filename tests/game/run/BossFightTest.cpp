// The boss fight on a running run scene: the preview and the arrival, each boss's attack times
// from its entry, the bullets' damage with the reward, the time-out, the escorts and boss 3's beam.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "game/run/BossFight.hpp"
#include "game/shell/ui/Special.hpp"
#include "tests/game/run/RunHarness.hpp"

using game::run::BossBody;
using game::run::BossFight;
using testsupport::RunHarness;

namespace {

// A run with a boss fight under way and nothing else to meet: the stream gives the fight's own
// segment, the aircraft stands still (speed 0) inside a hit window, so nothing hurts it.
struct BossRun {
  RunHarness h;
  game::run::SceneGame* scene = nullptr;

  BossRun() {
    h.r->spec.make(*h.engine);
    h.data().set("isHelp", 1);
    scene = &h.start();
    auto& s = h.state();
    s.isboss = true;
    s.isprepare = false;
    s.boss.bossHasId = true;
    s.speed = 0;
    s.player.hit = true;
  }
  BossFight& fight() { return scene->bossFight(); }
  double now() const { return h.engine->clock().now(); }
  /// Live world objects of a kind.
  std::vector<engine::Handle<engine::Node>> objects(const std::string& id) {
    std::vector<engine::Handle<engine::Node>> found;
    for (auto& child : h.state().grpCollsion->children()) {
      if (h.state().objects.idOf(child->handle()) == id) found.push_back(child->handle());
    }
    return found;
  }
  /// A stand-in bullet at the boss's middle.
  engine::Handle<engine::Node> bulletAt(const engine::Node& target) {
    return h.engine->display().newRect(*h.state().grpCollsion, target.x, target.y, 10, 10);
  }
};

// When, counted from `bossEnter`, objects of a kind appear: one entry per new object.
std::vector<double> appearances(BossRun& run, const std::string& id, double untilMs) {
  std::vector<double> times;
  std::set<uint64_t> seen;
  const double start = run.now();
  run.fight().bossEnter(run.h.state().boss.bossKind);
  while (run.now() - start < untilMs) {
    run.h.frames(1);
    for (auto& node : run.objects(id)) {
      if (seen.insert(node.owner().id).second) times.push_back(run.now() - start);
    }
  }
  return times;
}

void expectNear(const std::vector<double>& seen, const std::vector<double>& expected, const char* what) {
  ASSERT_EQ(seen.size(), expected.size()) << what;
  for (size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 80) << what << " #" << i;
}

}  // namespace

TEST(BossFight, ThePreviewChoosesTheKindAndTheBossLineBringsItIn) {
  RunHarness h;
  h.r->spec.make(*h.engine);
  h.data().set("isHelp", 1);
  h.start();
  auto& s = h.state();
  const auto& type = h.r->playerType;
  auto flyTo = [&](double metres) {
    h.aircraft().x = (metres * 100 + 50) / type.fast - type.fastequipment;
    h.frames(1);
  };
  flyTo(200);
  ASSERT_EQ(h.r->gameInformation.runAll, 200);
  EXPECT_TRUE(s.boss.previewShowing);
  ASSERT_GE(s.boss.bossKind, 1);
  ASSERT_LE(s.boss.bossKind, 3);
  bool silhouette = false;
  for (auto& child : s.grpBg2->children()) silhouette |= child->name() == "bg_boss0" + std::to_string(s.boss.bossKind);
  EXPECT_TRUE(silhouette);

  flyTo(500);
  EXPECT_TRUE(s.isboss);
  EXPECT_TRUE(s.isprepare);
  // The aircraft touches the approach's boss line: the next frame flashes, 300 ms later it comes.
  s.isprepare = false;
  h.frames(1);
  EXPECT_TRUE(s.lightning->isVisible);
  EXPECT_TRUE(s.boss.bossHasId);
  EXPECT_FALSE(h.scene->bossFight().boss());
  h.ms(320);
  EXPECT_FALSE(s.lightning->isVisible);
  const auto& boss = h.scene->bossFight().boss();
  ASSERT_TRUE(boss);
  EXPECT_EQ(boss->kind, s.boss.bossKind);
  EXPECT_FALSE(boss->group->isVisible);
  EXPECT_LT(boss->group->y, 0);
  EXPECT_EQ(s.objects.idOf(boss->group), "boss");

  // Without a preview before it, the boss's kind is drawn at its arrival.
  BossRun unannounced;
  auto& u = unannounced.h.state();
  ASSERT_EQ(u.boss.bossKind, 0);
  u.boss.bossHasId = false;
  unannounced.h.frames(1);
  unannounced.h.ms(320);
  ASSERT_TRUE(unannounced.fight().boss());
  EXPECT_GE(u.boss.bossKind, 1);
  EXPECT_EQ(unannounced.fight().boss()->kind, u.boss.bossKind);
}

TEST(BossFight, EachBossAttacksOnItsTimesFromItsEntry) {
  {
    BossRun run;
    run.h.state().boss.bossKind = 1;
    const auto times = appearances(run, "torpedo", 19800);
    // Singles at 6 to 10 s, a volley of three at 11 s, singles at 12 to 16, a volley at 17, singles on.
    std::vector<double> expected;
    for (double t : {6, 7, 8, 9, 10}) expected.push_back(t * 1000);
    expected.insert(expected.end(), {11000, 11000, 11000});
    for (double t : {12, 13, 14, 15, 16}) expected.push_back(t * 1000);
    expected.insert(expected.end(), {17000, 17000, 17000, 18000, 19000});
    expectNear(times, expected, "boss 1 torpedoes");
    const auto& boss = run.fight().boss();
    EXPECT_TRUE(boss->group->isVisible);
  }
  {
    BossRun run;
    run.h.state().boss.bossKind = 2;
    const auto times = appearances(run, "plane", 20500);
    expectNear(times, {7000, 9000, 11000, 13000, 15000, 17000, 19000}, "boss 2 escorts");
    // Escorts still flying at the time-out fall and are gone 2000 ms later.
    EXPECT_FALSE(run.h.state().isboss);
    EXPECT_FALSE(run.objects("plane").empty());
    run.h.ms(2100);
    EXPECT_TRUE(run.objects("plane").empty());
  }
  {
    BossRun run;
    run.h.state().boss.bossKind = 3;
    std::vector<double> mines;
    std::set<uint64_t> seen;
    std::vector<std::pair<double, bool>> beam;  // when the beam's sensor came and went
    bool firing = false;
    const double start = run.now();
    run.fight().bossEnter(3);
    while (run.now() - start < 21000) {
      run.h.frames(1);
      const double t = run.now() - start;
      for (auto& node : run.objects("mine")) {
        if (seen.insert(node.owner().id).second) mines.push_back(t);
      }
      const bool rect = bool(run.fight().boss()->rect);
      if (rect != firing) beam.emplace_back(t, rect);
      firing = rect;
    }
    std::vector<double> expected;
    for (int s = 6; s <= 19; ++s) expected.push_back(s * 1000.0);
    expectNear(mines, expected, "boss 3 mines");
    ASSERT_EQ(beam.size(), 4u);
    EXPECT_NEAR(beam[0].first, 13600, 80);
    EXPECT_NEAR(beam[1].first, 14600, 80);
    EXPECT_NEAR(beam[2].first, 19600, 80);
    EXPECT_NEAR(beam[3].first, 20000, 80);  // the time-out stops it
  }
}

TEST(BossFight, FortyHitsGiveTheRewardAndEndTheFightTheTimeOutGivesNothing) {
  BossRun run;
  auto& s = run.h.state();
  auto& info = run.h.r->gameInformation;
  run.fight().bossEnter(1);
  run.h.ms(5100);
  const auto boss = run.fight().boss();
  ASSERT_TRUE(boss && boss->group->isVisible);
  for (int hit = 1; hit <= 39; ++hit) run.fight().bulletHit(run.bulletAt(*boss->group), boss->group, true);
  EXPECT_EQ(boss->life, 1);
  EXPECT_TRUE(s.isboss);
  EXPECT_EQ(info.textTenths, 0);
  EXPECT_TRUE(boss->imghurt->isVisible);
  run.h.ms(120);
  EXPECT_FALSE(boss->imghurt->isVisible);  // 100 ms per hit

  auto last = run.bulletAt(*boss->group);
  run.fight().bulletHit(last, boss->group, true);
  EXPECT_FALSE(last);  // the bullet that hits is removed
  EXPECT_EQ(boss->life, 0);
  EXPECT_FALSE(s.isboss);
  EXPECT_FALSE(s.boss.bossHasId);
  EXPECT_EQ(info.textTenths, 500);
  EXPECT_EQ(s.objects.idOf(boss->group), "");
  // A bullet on a dead boss does nothing and flies on.
  auto after = run.bulletAt(*boss->group);
  run.fight().bulletHit(after, boss->group, true);
  EXPECT_TRUE(after);
  EXPECT_EQ(info.textTenths, 500);
  // The reward's coins fly to the board, which shows the whole 50; the boss sinks and goes.
  run.h.ms(1100);
  EXPECT_EQ(s.coinBoard->shown(), 50);
  EXPECT_TRUE(boss->group);
  run.h.ms(5000);
  EXPECT_FALSE(boss->group);

  BossRun late;
  late.fight().bossEnter(2);
  late.h.ms(19900);
  EXPECT_TRUE(late.h.state().isboss);
  late.h.ms(200);
  EXPECT_FALSE(late.h.state().isboss);
  EXPECT_EQ(late.h.r->gameInformation.textTenths, 0);
  const auto gone = late.fight().boss();
  late.h.ms(600);
  EXPECT_FALSE(gone->group);  // it left upwards and was removed
}

TEST(BossFight, AnEscortFallsAtItsFirstHitAndBoss3sBeamEndsWithItsStop) {
  BossRun run;
  run.fight().bossEnter(2);
  run.h.ms(7500);  // the first escort has reached its height
  auto& s = run.h.state();
  const auto& boss = run.fight().boss();
  ASSERT_EQ(boss->plane.size(), 1u);
  auto escort = boss->plane[0];
  ASSERT_TRUE(escort->hasV);
  EXPECT_FALSE(run.objects("enemybullet").empty());  // it fired at once
  run.h.ms(800);
  EXPECT_TRUE(run.objects("enemybullet").empty());  // each shot lasts 750 ms
  run.fight().bulletHit(run.bulletAt(*escort->group), escort->group, false);
  EXPECT_TRUE(s.objects.find(escort->group)->istrue);
  EXPECT_EQ(boss->life, 40);  // the boss is untouched
  const double y = escort->group->y;
  run.h.ms(500);
  EXPECT_GT(escort->group->y, y + 150);  // falling at 500 px/s
  EXPECT_FALSE(escort->fires.empty());
  EXPECT_TRUE(escort->fires[0]->isVisible);
  run.h.ms(1600);
  EXPECT_FALSE(escort->group);

  // Boss 3: a stop during the charge shows no beam; one during the beam removes its sensor.
  BossRun third;
  auto& planes = third.fight().bossPlane();
  for (const char* body : {"1", "boss2_physics", "boss3_physics", "small_001", "texiao0003"}) {
    EXPECT_TRUE(planes.outlines().has(body)) << body;
  }
  auto boss3 = planes.boss(3);
  ASSERT_TRUE(boss3);
  planes.giveBody(*boss3->group, "boss3_physics");
  third.h.engine->physics().setLinearVelocity(*boss3->group, {0, 100});
  planes.play(boss3);
  third.h.ms(3000);
  planes.stop(*boss3);
  third.h.ms(1000);
  EXPECT_FALSE(boss3->beam->isVisible);
  EXPECT_FALSE(boss3->rect);
  planes.play(boss3);
  third.h.ms(3700);
  ASSERT_TRUE(boss3->rect);
  EXPECT_TRUE(boss3->beam->isVisible);
  EXPECT_EQ(third.h.state().objects.idOf(boss3->rect), "fffff");
  EXPECT_NEAR(third.h.engine->physics().linearVelocity(*boss3->rect).y, 100, 1e-3);
  auto rect = boss3->rect;
  planes.stop(*boss3);
  EXPECT_FALSE(rect);
  EXPECT_FALSE(boss3->beam->isVisible);
}
