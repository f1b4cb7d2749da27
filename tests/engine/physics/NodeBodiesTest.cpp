#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/display/Display.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/PhysicsScale.hpp"

using namespace engine;
using namespace engine::physics;

namespace {

class NodeBodies : public ::testing::Test {
 protected:
  void SetUp() override {
    log.setEcho(false);
    physics.world().start();
  }
  Group& scene() { return display.layer(Layer::Scene); }
  BodyHandle sensorOn(Node& node) {
    FixtureDef f;
    f.isSensor = true;
    return physics.addBody(node, BodyDef{BodyType::Kinematic, {f}, false});
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) physics.world().advance(kStepMs);
  }

  Log log;
  Display display{log, ResourcePaths()};
  Physics physics{log, display};
};

TEST_F(NodeBodies, BodiesFollowTheirGroupsAndWriteBackInTheGroupsTerms) {
  auto group = display.newGroup(scene());
  group->x = 100;
  group->y = 100;
  group->rotation = 90;
  auto gate = display.newRect(*group, 50, 0, 20, 20);
  const BodyHandle body = sensorOn(*gate);
  EXPECT_NEAR(physics.world().bodyPose(body).x, 100, 1e-4);
  EXPECT_NEAR(physics.world().bodyPose(body).y, 150, 1e-4);

  group->x = 300;
  group->y = 0;
  group->rotation = 0;
  frames(1);
  EXPECT_NEAR(physics.world().bodyPose(body).x, 350, 1e-4);
  EXPECT_NEAR(physics.world().bodyPose(body).y, 0, 1e-4);

  // A moving body in a scaled, turned group lands where the group draws it.
  auto turned = display.newGroup(scene());
  turned->x = 0;
  turned->y = 500;
  turned->rotation = 90;
  turned->xScale = turned->yScale = 2;
  auto flyer = display.newRect(*turned, 0, 0, 10, 10);
  physics.addBody(*flyer, BodyDef{});
  physics.setLinearVelocity(*flyer, {120, 0});
  frames(60);
  const Point drawn = flyer->localToContent({0, 0});
  EXPECT_NEAR(drawn.x, 120, 1e-3);
  EXPECT_NEAR(drawn.y, 500, 1e-3);
  EXPECT_NEAR(flyer->rotation, 0, 1e-4);
}

TEST_F(NodeBodies, TheFrameGroupDecidesWhatMovesABody) {
  // Bodies in a scrolling view: moving the view moves no body, so none is teleported.
  auto view = display.newGroup(scene());
  auto layer = display.newGroup(*view);  // an untransformed layer inside the view
  auto mine = display.newRect(*layer, 400, 200, 20, 20);
  physics.setFrame(view);
  const BodyHandle body = sensorOn(*mine);
  view->x = -1000;
  frames(1);
  EXPECT_NEAR(physics.world().bodyPose(body).x, 400, 1e-4);
  // An offset layer inside the frame still counts.
  layer->y = 30;
  frames(1);
  EXPECT_NEAR(physics.world().bodyPose(body).y, 230, 1e-4);
}

TEST_F(NodeBodies, RemovingANodeRemovesItsBodyAtOnce) {
  auto probe = display.newRect(scene(), 0, 0, 10, 10);
  auto group = display.newGroup(scene());
  auto gate = display.newRect(*group, 100, 0, 20, 20);
  auto other = display.newRect(*group, 100, 0, 20, 20);
  physics.addBody(*probe, BodyDef{});
  const BodyHandle gateBody = sensorOn(*gate);
  const BodyHandle otherBody = sensorOn(*other);
  std::vector<std::string> heard;
  physics.addCollisionListener(*probe, [&](const NodeCollision& c) {
    heard.push_back(std::string(phaseName(c.phase)) + (c.other == Handle<Node>(gate) ? " gate" : " other"));
    // The gate goes inside its own began contact; its end is never heard of.
    if (c.other == Handle<Node>(gate) && c.phase == CollisionPhase::Began) c.other->removeSelf();
  });
  physics.setLinearVelocity(*probe, {600, 0});
  frames(20);
  EXPECT_FALSE(physics.world().contains(gateBody));
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "began gate"), 1);
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "ended gate"), 0);
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "ended other"), 1);

  // Removing a group takes the bodies of everything in it.
  group->removeSelf();
  EXPECT_FALSE(physics.world().contains(otherBody));
  EXPECT_EQ(physics.world().bodyCount(), 1u);
  display.flushFrees();
  frames(2);
}

TEST_F(NodeBodies, ADefaultOutlineIsTheObjectAsDrawn) {
  // A 40 x 10 rectangle drawn at twice its size, with its reference point at the top left.
  auto wide = display.newRect(scene(), 0, 0, 40, 10);
  wide->setReferencePoint(ReferencePoint::TopLeft);
  wide->xScale = wide->yScale = 2;
  sensorOn(*wide);
  auto probe = display.newRect(scene(), 70, 15, 4, 4);  // inside 80 x 20 from the corner, not 40 x 10
  physics.addBody(*probe, BodyDef{});
  int began = 0;
  physics.addCollisionListener(*probe, [&](const NodeCollision&) { ++began; });
  frames(2);
  EXPECT_EQ(began, 1);
  EXPECT_EQ(physics.nodeOf(physics.bodyOf(*probe)), Handle<Node>(probe));
}

}  // namespace
