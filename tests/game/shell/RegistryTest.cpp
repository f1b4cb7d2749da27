// The physics functions over the running flag, on a real world.
#include <gtest/gtest.h>

#include "engine/Engine.hpp"
#include "engine/physics/World.hpp"
#include "game/shell/Registry.hpp"

namespace {

using engine::physics::WorldState;

struct PhysicsFixture {
  engine::Engine engine{engine::Config{}};
  engine::physics::World world{engine.log()};
};

TEST(RegistryPhysics, FunctionsFollowTheRunningFlag) {
  // Each row: the calls made in order, then the flag and the world's state that must follow.
  struct Case {
    const char* calls;
    std::optional<bool> flag;
    WorldState state;
  };
  const Case cases[] = {
      {"", std::nullopt, WorldState::Stopped},
      {"pause resume", std::nullopt, WorldState::Stopped},  // before any run: nothing happens
      {"start", true, WorldState::Running},
      {"start pause", true, WorldState::Paused},
      {"start pause resume", true, WorldState::Running},
      {"start stop", false, WorldState::Paused},
      {"start stop resume", false, WorldState::Paused},  // stopped: resume changes nothing
      {"start stop start", true, WorldState::Running},
      {"start term", std::nullopt, WorldState::Stopped},
      {"start term resume", std::nullopt, WorldState::Stopped},
  };
  for (const Case& c : cases) {
    PhysicsFixture f;
    game::Registry r(f.engine);
    r.physics = &f.world;
    std::string calls = c.calls;
    for (size_t at = 0; at < calls.size();) {
      size_t end = calls.find(' ', at);
      if (end == std::string::npos) end = calls.size();
      const std::string call = calls.substr(at, end - at);
      if (call == "start") r.startPhysics();
      if (call == "pause") r.pausePhysics();
      if (call == "resume") r.resumePhysics();
      if (call == "stop") r.stopPhysics();
      if (call == "term") r.termPhysics();
      at = end + 1;
    }
    EXPECT_EQ(r.isRunning, c.flag) << c.calls;
    EXPECT_EQ(f.world.state(), c.state) << c.calls;
  }
}

}  // namespace
