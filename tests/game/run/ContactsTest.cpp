// The collision listeners at work in a run: what the aircraft's and the bullets' contacts do to
// the objects, the aircraft and the run record.
#include <gtest/gtest.h>

#include "tests/game/run/WorldHarness.hpp"

using testsupport::WorldHarness;

namespace {

struct ContactRun : ::testing::Test {
  void SetUp() override {
    h.data().set("isHelp", 1);
    h.emptyCourse();
  }
  void go() {
    h.start();
    base = h.r->gameInformation.power;
  }
  const game::run::GameInformation& info() { return h.r->gameInformation; }

  WorldHarness h;
  int base = 0;
};

}  // namespace

TEST_F(ContactRun, AShieldTurnsHitsIntoKillsAndSpentObjectsAreIgnored) {
  go();
  h.state().player.shield = true;
  auto mine = h.make("mine");
  h.touch(mine);
  EXPECT_FALSE(mine->isVisible);
  EXPECT_TRUE(h.record(mine)->istrue);
  EXPECT_EQ(info().killed, 1);
  EXPECT_EQ(info().power, base);
  // Its hidden body touched again: nothing more.
  h.away(mine);
  h.touch(mine);
  EXPECT_EQ(info().killed, 1);

  // A barrier destroyed by the shield counts one kill, not two.
  auto barrier = h.make("small");
  h.bodies().sensorBody(*barrier);
  h.touch(barrier, 3);
  EXPECT_EQ(info().killed, 2);
  EXPECT_TRUE(h.record(barrier)->isdelete);
  EXPECT_FALSE(barrier->isVisible);
}

TEST_F(ContactRun, AHitCostsTwoPointsAndOpensTheHitWindowForTwoSeconds) {
  go();
  auto mine = h.make("mine");
  h.touch(mine);
  EXPECT_EQ(info().power, base - 2);
  EXPECT_TRUE(h.state().player.hit);
  EXPECT_FALSE(mine->isVisible);

  // Inside the window a second mine is passed through and stays live; a tower is spent unharmed.
  auto second = h.make("mine");
  h.touch(second);
  EXPECT_EQ(info().power, base - 2);
  EXPECT_TRUE(second->isVisible);
  EXPECT_FALSE(h.record(second)->istrue);
  auto tower = h.make("land");
  h.touch(tower);
  EXPECT_TRUE(h.record(tower)->istrue);
  EXPECT_TRUE(tower->isVisible);
  EXPECT_EQ(info().power, base - 2);
  EXPECT_EQ(info().killed, 0);
  h.away(second);
  h.away(tower);

  h.ms(2100);
  EXPECT_FALSE(h.state().player.hit);
  // The mine that was passed through still counts, and can be shot.
  h.touch(second);
  EXPECT_EQ(info().power, base - 4);
}

TEST_F(ContactRun, BladesShockTheAircraftAndStayInPlace) {
  go();
  auto blade = h.make("propeller1");
  h.bodies().propeller(blade);
  h.touch(blade);
  EXPECT_EQ(info().power, base - 2);
  EXPECT_TRUE(h.record(blade)->isboom);
  EXPECT_TRUE(h.record(blade)->istrue);
  EXPECT_TRUE(blade->isVisible);
  EXPECT_TRUE(h.r->grpPlayer->effect("electric")->isVisible);
}

TEST_F(ContactRun, BulletsDestroyWhatTheyMeetAndPassWhatTheyDoNot) {
  go();
  engine::Display& d = h.engine->display();
  auto shoot = [&](const engine::Handle<engine::Node>& target) {
    auto bullet = d.newCircle(*h.state().grpCollsion, target->x, target->y, 5);
    engine::physics::FixtureDef sensor;
    sensor.isSensor = true;
    sensor.outline = engine::physics::CircleOutline{5, {}};
    h.engine->physics().addBody(*bullet, engine::physics::BodyDef{engine::physics::BodyType::Dynamic, {sensor}, false});
    h.engine->physics().addCollisionListener(*bullet,
                                             [&](const engine::physics::NodeCollision& e) { h.bodies().bullet(e); });
    h.state().objects.tag(bullet, "bullet");
    h.frames(2);
    return bullet;
  };
  auto place = [&](const engine::Handle<engine::Node>& n, double y) {
    n->x = h.aircraft().x + 600;
    n->y = y;
  };
  auto blade = h.make("propeller2");
  place(blade, 100);
  h.bodies().propeller(blade);
  auto hit = shoot(blade);
  EXPECT_FALSE(hit) << "the bullet is removed";
  EXPECT_EQ(info().killed, 1);
  EXPECT_TRUE(h.record(blade)->isdelete);

  auto tower = h.make("land");
  place(tower, 500);
  shoot(tower);
  EXPECT_EQ(info().killed, 2);
  EXPECT_FALSE(tower->isVisible);

  // A coin is not a target: the bullet flies on.
  auto coin = h.r->CollisionEvent->randomCoin();
  place(coin, 300);
  h.state().secendSpeed.push_back(coin);
  auto passing = shoot(coin);
  EXPECT_TRUE(passing);
  EXPECT_FALSE(h.record(coin)->istrue);
  EXPECT_EQ(info().textTenths, 0);
}

TEST_F(ContactRun, ADelayMineBlastsAfterItsFuseAndHurtsOnlyInsideItsRing) {
  h.setRows(0, {testsupport::row("delaymine", 200, 400)});
  go();
  const double fuse = h.bodies().tuning("delaymine");
  game::run::WorldObject* found = nullptr;
  engine::Handle<engine::Node> mine;
  for (auto& entry : h.state().secendSpeed) {
    if (h.id(entry) == "delaymine") mine = entry, found = h.record(entry);
  }
  ASSERT_TRUE(found);
  ASSERT_TRUE(found->front && found->imgmine);
  EXPECT_DOUBLE_EQ(found->front->x, mine->x);
  // Shielded when it is touched; the shield has gone and the aircraft is still there when it blasts.
  h.state().player.shield = true;
  h.touch(mine);
  EXPECT_TRUE(found->istrue);
  h.state().player.shield = false;
  const engine::Point at{mine->x, mine->y};
  h.ms(fuse - 100);
  EXPECT_TRUE(mine->isVisible);
  // Keep the aircraft inside the ring until the blast.
  for (int i = 0; i < 20; ++i) {
    h.aircraft().x = at.x;
    h.aircraft().y = at.y;
    h.frames(1);
  }
  EXPECT_FALSE(mine->isVisible);
  EXPECT_FALSE(found->front->isVisible);
  EXPECT_EQ(info().power, base - 2);
}

TEST_F(ContactRun, PickUpsCountAsItemsAndCoinsDoNot) {
  go();
  auto ammo = h.bodies().addCollision("mine");  // any object will do as the pack's picture
  h.state().objects.tag(ammo, "recover");
  h.r->gameInformation.magic = 0;
  h.touch(ammo);
  EXPECT_EQ(info().prp, 1);
  EXPECT_DOUBLE_EQ(info().magic, 5);
  auto coin = h.r->CollisionEvent->randomCoin();
  h.touch(coin);
  EXPECT_EQ(info().prp, 1);
  EXPECT_GT(info().textTenths, 0);
}
