#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/physics/PhysicsScale.hpp"

using namespace engine;
using namespace engine::physics;

namespace {

TEST(PhysicsStage, TheFrameMovesBodiesAfterItsListenersAndDeliversContactsBeforeScenes) {
  Engine engine{Config{}};
  engine.log().setEcho(false);
  Physics& physics = engine.physics();
  physics.world().start();
  Group& scene = engine.display().layer(Layer::Scene);
  auto probe = engine.display().newRect(scene, 0, 0, 10, 10);
  auto mine = engine.display().newRect(scene, 500, 0, 20, 20);
  physics.addBody(*probe, BodyDef{});
  FixtureDef sensor;
  sensor.isSensor = true;
  physics.addBody(*mine, BodyDef{BodyType::Kinematic, {sensor}, false});

  std::vector<std::string> order;
  // A frame listener moves the mine (as a tween would) onto the probe in frame 3.
  engine.addFrameListener([&](const FrameEvent& f) {
    order.push_back("frame " + std::to_string(f.frame));
    if (f.frame == 3) mine->x = 0;
  });
  physics.addCollisionListener(*probe, [&](const NodeCollision& c) {
    order.push_back(std::string(phaseName(c.phase)) + " in frame " + std::to_string(engine.clock().frames()));
    // Removing the other object from inside its contact is safe.
    c.other->removeSelf();
  });
  for (int i = 0; i < 5; ++i) engine.runFrame(kStepMs);
  EXPECT_EQ(order,
            (std::vector<std::string>{"frame 1", "frame 2", "frame 3", "began in frame 3", "frame 4", "frame 5"}));
  EXPECT_EQ(physics.world().bodyCount(), 1u);

  // Paused, the world keeps its bodies where they are.
  physics.setLinearVelocity(*probe, {600, 0});
  physics.world().pause();
  for (int i = 0; i < 5; ++i) engine.runFrame(kStepMs);
  EXPECT_EQ(probe->x, 0);
  physics.world().resume();
  engine.runFrame(kStepMs);
  EXPECT_NEAR(probe->x, 10, 1e-4);
}

}  // namespace
