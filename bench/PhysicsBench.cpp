// The physics wrapper against raw Box2D doing the same work: 300 kinematic sensors and one
// dynamic body flying through them, one frame per iteration; the objects hold their poses in
// plain memory (the world alone) or are display objects (the engine's node bodies).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/Log.hpp"
#include "engine/display/Display.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/PhysicsScale.hpp"
#include "engine/physics/World.hpp"

namespace {

using namespace engine::physics;

// Each benchmark sends a body at constant speed along a row of sensors, steps the physics once per
// iteration and reports contacts per frame. The engine's side and the raw Box2D side share the
// layout constants and helpers, and the raw side copies the poses between objects and bodies by
// hand. The first group keeps its poses in a plain vector, with the sensors turning or still; the
// second keeps them in display nodes that are animated before each step. When the flyer passes the
// end of the field it is put back at x = 0, so a run can last for any number of iterations.
constexpr int kSensors = 300;
constexpr double kSpacing = 30;       // px between sensors
constexpr double kSensorRadius = 12;  // px
// 300 sensors at 30 px give 9000 px, which the flyer crosses in 15 simulated seconds.
constexpr double kFieldEnd = kSensors * kSpacing;
constexpr double kFlyerSpeed = 600;  // px/s
constexpr double kSpinPerFrame = 6;  // degrees, as a blade's tween turns it

double sensorX(int i) { return 100 + i * kSpacing; }
// Rows repeat as -10, 0, 10. The flyer moves along y = 0 and reaches 10 px to either side, so with
// a radius of 12 px it meets the sensors of all three rows.
double sensorY(int i) { return (i % 3 - 1) * 10.0; }
float rad(double deg) { return float(deg * std::numbers::pi / 180); }

// The object side of a body: a pose in a plain array, as a display list would hold it, that
// tells the world when something other than the world moves it.
class PoseHost : public BodyHost {
 public:
  // The pose is borrowed, not owned: it must stay at the same address for as long as the host is
  // used.
  explicit PoseHost(Pose* pose) : pose_(pose) {}
  bool readPose(Pose& out) const override {
    out = *pose_;
    return true;
  }
  // Called with the world's own result, so unlike turn and placeX it does not report a move back.
  void setPose(const Pose& p) override { *pose_ = p; }
  Bounds localBounds() const override { return {-10, -10, 10, 10}; }
  // A promise that each outside change is followed by moved(). A new method that writes the pose
  // has to keep it, or the world may go on with the old pose.
  bool reportsMoves() const override { return true; }
  void turn(double degrees) {
    pose_->rotation += degrees;
    moved();
  }
  void placeX(double x) {
    pose_->x = x;
    moved();
  }

 private:
  Pose* pose_;
};

// Runs the field through the engine's World, with the sensors turned before each step if spin is
// set.
void runOurs(benchmark::State& state, bool spin) {
  engine::Log log;
  log.setEcho(false);
  World world(log);
  world.start();
  // Sized once and not grown afterwards, because the hosts point into it. The extra last element
  // is the flyer's.
  std::vector<Pose> poses(kSensors + 1);
  std::vector<PoseHost*> hosts;
  FixtureDef sensor;
  sensor.outline = CircleOutline{kSensorRadius};
  sensor.isSensor = true;
  for (int i = 0; i < kSensors; ++i) {
    poses[i] = {sensorX(i), sensorY(i), 0};
    auto host = std::make_unique<PoseHost>(&poses[i]);
    // The plain pointer is taken before ownership moves into the world, and is used later to turn
    // the sensor.
    hosts.push_back(host.get());
    world.addBody(std::move(host), BodyDef{BodyType::Kinematic, {sensor}, false});
  }
  Pose& flyer = poses[kSensors];
  auto flyerHost = std::make_unique<PoseHost>(&flyer);
  PoseHost* flyerMover = flyerHost.get();
  auto body = world.addBody(std::move(flyerHost), BodyDef{BodyType::Dynamic, {}, true});
  world.setLinearVelocity(body, {kFlyerSpeed, 0});
  long contacts = 0;
  world.addCollisionListener(body, [&](const CollisionEvent&) { ++contacts; });

  for (auto _ : state) {
    if (spin)
      for (PoseHost* host : hosts) host->turn(kSpinPerFrame);
    // Goes through the host, so the world hears of the jump; writing flyer.x alone would not
    // report it.
    if (flyer.x > kFieldEnd) flyerMover->placeX(0);
    world.advance(kStepMs);
  }
  benchmark::DoNotOptimize(contacts);
  // kAvgIterations divides the total by the iterations: 600 events over 300 frames show as 2.
  state.counters["contacts_per_frame"] = benchmark::Counter(double(contacts), benchmark::Counter::kAvgIterations);
}

// Raw Box2D with the same bodies, the same object-follows-body bookkeeping and a listener that
// buffers contacts for delivery after the step.
struct Buffer : b2ContactListener {
  // Keeps the two bodies and not the b2Contact, which belongs to Box2D and may be gone by the time
  // the step has ended.
  struct Record {
    bool began;
    b2Body* a;
    b2Body* b;
  };
  std::vector<Record> records;
  void BeginContact(b2Contact* c) override {
    records.push_back({true, c->GetFixtureA()->GetBody(), c->GetFixtureB()->GetBody()});
  }
  void EndContact(b2Contact* c) override {
    records.push_back({false, c->GetFixtureA()->GetBody(), c->GetFixtureB()->GetBody()});
  }
};

b2Vec2 metres(double x, double y) { return b2Vec2(float(toMetres(x)), float(toMetres(y))); }

// The counterpart of runOurs: it moves the bodies by hand, steps, copies the flyer's position back
// and then goes through the buffered contacts.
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
    // Box2D clones the shape into the fixture, so a single circle serves all the sensors.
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
  // SetAsBox takes half sizes, so this is a 20 x 20 px box, the same extent as PoseHost's local
  // bounds.
  box.SetAsBox(float(toMetres(10)), float(toMetres(10)));
  body->CreateFixture(&box, 1.0f);
  body->SetLinearVelocity(metres(kFlyerSpeed, 0));
  long contacts = 0;

  for (auto _ : state) {
    if (spin)
      for (int i = 0; i < kSensors; ++i) {
        poses[i].rotation += kSpinPerFrame;
        // Only the angle changes; the position is passed back as Box2D has it. SetTransform does
        // not wake a sleeping body, so that is done separately.
        bodies[i]->SetTransform(bodies[i]->GetPosition(), rad(poses[i].rotation));
        bodies[i]->SetAwake(true);
      }
    if (flyer.x > kFieldEnd) {
      flyer.x = 0;
      body->SetTransform(metres(flyer.x, flyer.y), 0);
      body->SetAwake(true);
    }
    world.Step(float(kStepSeconds), 8, 3);
    // Box2D works in metres, so the result is turned back into pixels before the pose takes it.
    const b2Vec2 p = body->GetPosition();
    flyer.x = toPixels(p.x);
    flyer.y = toPixels(p.y);
    auto records = std::move(buffer.records);
    // A moved-from vector is valid but its contents are unspecified, so it is cleared before the
    // next step appends to it.
    buffer.records.clear();
    // Begin and end records both count, so passing completely through one sensor adds 2. The flyer
    // can be on either side of a contact, so both are compared.
    for (const auto& r : records)
      if (r.a == body || r.b == body) ++contacts;
  }
  benchmark::DoNotOptimize(contacts);
  state.counters["contacts_per_frame"] = benchmark::Counter(double(contacts), benchmark::Counter::kAvgIterations);
}

void BM_PhysicsSpinningSensors_Ours(benchmark::State& state) { runOurs(state, true); }
void BM_PhysicsSpinningSensors_Raw(benchmark::State& state) { runRaw(state, true); }
// Without the turning, what remains is the cost of the step and of the moving flyer.
void BM_PhysicsStillSensors_Ours(benchmark::State& state) { runOurs(state, false); }
void BM_PhysicsStillSensors_Raw(benchmark::State& state) { runRaw(state, false); }

}  // namespace

BENCHMARK(BM_PhysicsSpinningSensors_Ours);
BENCHMARK(BM_PhysicsSpinningSensors_Raw);
BENCHMARK(BM_PhysicsStillSensors_Ours);
BENCHMARK(BM_PhysicsStillSensors_Raw);

// The same field on display objects: the node bodies of the engine against raw Box2D reading and
// writing the same nodes. Sensors and the flyer sit in an untransformed layer of a scrolling view,
// which is the bodies' frame.
namespace {

// The scene shared by both node benchmarks: each builds a fresh one, so neither starts from poses
// the other left behind.
struct NodeField {
  // Must stay above display, which is constructed with it; members are built in the order they are
  // declared.
  engine::Log log;
  engine::Display display{log, engine::ResourcePaths()};
  engine::Handle<engine::Group> view;
  std::vector<engine::Handle<engine::Rect>> sensors;
  engine::Handle<engine::Rect> flyer;

  NodeField() {
    log.setEcho(false);
    view = display.newGroup(display.layer(engine::Layer::Scene));
    auto layer = display.newGroup(*view);
    // The 24 px square encloses the sensor circle of radius 12 exactly.
    for (int i = 0; i < kSensors; ++i) sensors.push_back(display.newRect(*layer, sensorX(i), sensorY(i), 24, 24));
    flyer = display.newRect(*view, 0, 0, 20, 20);
  }
  // What the game's frame does before physics: blades turn, the view scrolls with the flyer.
  void animate() {
    for (auto& s : sensors) s->rotation += kSpinPerFrame;
    // Keeps the flyer at the same place in the scene: at x = 250 the view sits at -250. Sensor
    // poses inside the view do not change by this.
    view->x = -flyer->x;
    if (flyer->x > kFieldEnd) flyer->x = 0;
  }
};

void BM_PhysicsNodes_Ours(benchmark::State& state) {
  NodeField field;
  engine::physics::Physics physics(field.log, field.display);
  // The bodies live in the coordinates of this view, so its scrolling does not count as movement
  // of theirs. It is set before the first body is added.
  physics.setFrame(field.view);
  physics.world().start();
  FixtureDef sensor;
  sensor.outline = CircleOutline{kSensorRadius};
  sensor.isSensor = true;
  for (auto& s : field.sensors) physics.addBody(*s, BodyDef{BodyType::Kinematic, {sensor}, false});
  physics.addBody(*field.flyer, BodyDef{BodyType::Dynamic, {}, true});
  physics.setLinearVelocity(*field.flyer, {kFlyerSpeed, 0});
  long contacts = 0;
  physics.addCollisionListener(*field.flyer, [&](const engine::physics::NodeCollision&) { ++contacts; });
  for (auto _ : state) {
    // Comes before the step, so physics sees this frame's angles and a flyer already put back at
    // the start.
    field.animate();
    physics.world().advance(kStepMs);
  }
  state.counters["contacts_per_frame"] = benchmark::Counter(double(contacts), benchmark::Counter::kAvgIterations);
}

void BM_PhysicsNodes_Raw(benchmark::State& state) {
  NodeField field;
  b2World world(b2Vec2(0, 0));
  Buffer buffer;
  world.SetContactListener(&buffer);
  std::vector<b2Body*> bodies;
  b2CircleShape circle;
  circle.m_radius = float(toMetres(kSensorRadius));
  for (auto& s : field.sensors) {
    b2BodyDef bd;
    bd.type = b2_kinematicBody;
    bd.position = metres(s->x, s->y);
    b2Body* b = world.CreateBody(&bd);
    b2FixtureDef fd;
    fd.shape = &circle;
    fd.isSensor = true;
    b->CreateFixture(&fd);
    bodies.push_back(b);
  }
  b2BodyDef bd;
  bd.type = b2_dynamicBody;
  bd.fixedRotation = true;
  b2Body* body = world.CreateBody(&bd);
  b2PolygonShape box;
  box.SetAsBox(float(toMetres(10)), float(toMetres(10)));
  body->CreateFixture(&box, 1.0f);
  body->SetLinearVelocity(metres(kFlyerSpeed, 0));
  long contacts = 0;
  // The x that physics last wrote to the node. A different value there means that something else
  // moved the flyer, here the jump back to 0 in animate.
  double flyerX = 0;
  for (auto _ : state) {
    field.animate();
    // Nothing reports moves on this side, so each sensor's pose is copied to its body every frame.
    for (std::size_t i = 0; i < bodies.size(); ++i) {
      bodies[i]->SetTransform(metres(field.sensors[i]->x, field.sensors[i]->y), rad(field.sensors[i]->rotation));
      bodies[i]->SetAwake(true);
    }
    // Copied only after an outside move; in an ordinary frame the body is already where the node
    // is.
    if (field.flyer->x != flyerX) {
      body->SetTransform(metres(field.flyer->x, field.flyer->y), 0);
      body->SetAwake(true);
    }
    world.Step(float(kStepSeconds), 8, 3);
    const b2Vec2 p = body->GetPosition();
    // Node and remembered value are set together, so the next comparison does not take physics'
    // own write for an outside move.
    field.flyer->x = flyerX = toPixels(p.x);
    field.flyer->y = toPixels(p.y);
    auto records = std::move(buffer.records);
    buffer.records.clear();
    for (const auto& r : records)
      if (r.a == body || r.b == body) ++contacts;
  }
  state.counters["contacts_per_frame"] = benchmark::Counter(double(contacts), benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK(BM_PhysicsNodes_Ours);
BENCHMARK(BM_PhysicsNodes_Raw);
