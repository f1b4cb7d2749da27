// The physics wrapper against raw Box2D doing the same work: 300 kinematic sensors and one
// dynamic body flying through them, one frame per iteration.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/Log.hpp"
#include "engine/physics/PhysicsScale.hpp"
#include "engine/physics/World.hpp"

namespace {

using namespace engine::physics;

constexpr int kSensors = 300;
constexpr double kSpacing = 30;        // px between sensors
constexpr double kSensorRadius = 12;   // px
constexpr double kFieldEnd = kSensors * kSpacing;
constexpr double kFlyerSpeed = 600;    // px/s
constexpr double kSpinPerFrame = 6;    // degrees, as a blade's tween turns it

double sensorX(int i) { return 100 + i * kSpacing; }
double sensorY(int i) { return (i % 3 - 1) * 10.0; }
float rad(double deg) { return float(deg * std::numbers::pi / 180); }

// The object side of a body: a pose in a plain array, as a display list would hold it.
class PoseHost : public BodyHost {
 public:
  explicit PoseHost(Pose* pose) : pose_(pose) {}
  bool readPose(Pose& out) const override {
    out = *pose_;
    return true;
  }
  void setPose(const Pose& p) override { *pose_ = p; }
  Bounds localBounds() const override { return {-10, -10, 10, 10}; }

 private:
  Pose* pose_;
};

void runOurs(benchmark::State& state, bool spin) {
  engine::Log log;
  log.setEcho(false);
  World world(log);
  world.start();
  std::vector<Pose> poses(kSensors + 1);
  FixtureDef sensor;
  sensor.outline = CircleOutline{kSensorRadius};
  sensor.isSensor = true;
  for (int i = 0; i < kSensors; ++i) {
    poses[i] = {sensorX(i), sensorY(i), 0};
    world.addBody(std::make_unique<PoseHost>(&poses[i]), BodyDef{BodyType::Kinematic, {sensor}, false});
  }
  Pose& flyer = poses[kSensors];
  auto body = world.addBody(std::make_unique<PoseHost>(&flyer), BodyDef{BodyType::Dynamic, {}, true});
  world.setLinearVelocity(body, {kFlyerSpeed, 0});
  long contacts = 0;
  world.addCollisionListener(body, [&](const CollisionEvent&) { ++contacts; });

  for (auto _ : state) {
    if (spin)
      for (int i = 0; i < kSensors; ++i) poses[i].rotation += kSpinPerFrame;
    if (flyer.x > kFieldEnd) flyer.x = 0;
    world.advance(kStepMs);
  }
  benchmark::DoNotOptimize(contacts);
  state.counters["contacts_per_frame"] = benchmark::Counter(double(contacts), benchmark::Counter::kAvgIterations);
}

// Raw Box2D with the same bodies, the same object-follows-body bookkeeping and a listener that
// buffers contacts for delivery after the step.
struct Buffer : b2ContactListener {
  struct Record {
    bool began;
    b2Body* a;
    b2Body* b;
  };
  std::vector<Record> records;
  void BeginContact(b2Contact* c) override { records.push_back({true, c->GetFixtureA()->GetBody(), c->GetFixtureB()->GetBody()}); }
  void EndContact(b2Contact* c) override { records.push_back({false, c->GetFixtureA()->GetBody(), c->GetFixtureB()->GetBody()}); }
};

b2Vec2 metres(double x, double y) { return b2Vec2(float(toMetres(x)), float(toMetres(y))); }

void runRaw(benchmark::State& state, bool spin) {
  b2World world(b2Vec2(0, 0));
  Buffer buffer;
  world.SetContactListener(&buffer);
  std::vector<Pose> poses(kSensors + 1);
  std::vector<b2Body*> bodies;
  b2CircleShape circle;
  circle.m_radius = float(toMetres(kSensorRadius));
  for (int i = 0; i < kSensors; ++i) {
    poses[i] = {sensorX(i), sensorY(i), 0};
    b2BodyDef bd;
    bd.type = b2_kinematicBody;
    bd.position = metres(poses[i].x, poses[i].y);
    b2Body* b = world.CreateBody(&bd);
    b2FixtureDef fd;
    fd.shape = &circle;
    fd.isSensor = true;
    b->CreateFixture(&fd);
    bodies.push_back(b);
  }
  Pose& flyer = poses[kSensors];
  b2BodyDef bd;
  bd.type = b2_dynamicBody;
  bd.fixedRotation = true;
  b2Body* body = world.CreateBody(&bd);
  b2PolygonShape box;
  box.SetAsBox(float(toMetres(10)), float(toMetres(10)));
  body->CreateFixture(&box, 1.0f);
  body->SetLinearVelocity(metres(kFlyerSpeed, 0));
  long contacts = 0;

  for (auto _ : state) {
    if (spin)
      for (int i = 0; i < kSensors; ++i) {
        poses[i].rotation += kSpinPerFrame;
        bodies[i]->SetTransform(bodies[i]->GetPosition(), rad(poses[i].rotation));
        bodies[i]->SetAwake(true);
      }
    if (flyer.x > kFieldEnd) {
      flyer.x = 0;
      body->SetTransform(metres(flyer.x, flyer.y), 0);
      body->SetAwake(true);
    }
    world.Step(float(kStepSeconds), 8, 3);
    const b2Vec2 p = body->GetPosition();
    flyer.x = toPixels(p.x);
    flyer.y = toPixels(p.y);
    auto records = std::move(buffer.records);
    buffer.records.clear();
    for (const auto& r : records)
      if (r.a == body || r.b == body) ++contacts;
  }
  benchmark::DoNotOptimize(contacts);
  state.counters["contacts_per_frame"] = benchmark::Counter(double(contacts), benchmark::Counter::kAvgIterations);
}

void BM_PhysicsSpinningSensors_Ours(benchmark::State& state) { runOurs(state, true); }
void BM_PhysicsSpinningSensors_Raw(benchmark::State& state) { runRaw(state, true); }
void BM_PhysicsStillSensors_Ours(benchmark::State& state) { runOurs(state, false); }
void BM_PhysicsStillSensors_Raw(benchmark::State& state) { runRaw(state, false); }

}  // namespace

BENCHMARK(BM_PhysicsSpinningSensors_Ours);
BENCHMARK(BM_PhysicsSpinningSensors_Raw);
BENCHMARK(BM_PhysicsStillSensors_Ours);
BENCHMARK(BM_PhysicsStillSensors_Raw);
