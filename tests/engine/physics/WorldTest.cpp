/*
 * Runs a World against fake host objects, with no display, and checks what comes back through four
 * channels: contact events, body poses, the objects' own positions and log lines. A typical test
 * adds a probe and a gate, gives the probe a velocity, advances frame by frame and compares the
 * recorded events. The fixture starts the world before each test, since a stopped world takes no
 * bodies. Tests that loop over cases mostly stop and start it again and clear the events, so that
 * bodies and contacts of one case cannot reach the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/physics/PhysicsScale.hpp"
#include "engine/physics/World.hpp"
#include "tests/engine/physics/FakeBodyHost.hpp"

using namespace engine::physics;

namespace {

// Shared setup: a started world, the log lines it wrote and the events its listeners recorded. The
// log is declared before the world, which is built on it, and members are destroyed in reverse, so
// the log and its lines outlast the world.
class PhysicsWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    log.setEcho(false);
    log.addSink([this](std::string_view line) { lines.emplace_back(line); });
    world.start();
  }

  // Wraps the object in a host and adds it. An empty fixture list still gives a body that has
  // contacts, as the probes show. The handle tests false when the world refuses the body.
  BodyHandle add(const std::shared_ptr<fake::Object>& o, BodyType type, std::vector<FixtureDef> fixtures = {}) {
    BodyDef def;
    def.type = type;
    def.fixtures = std::move(fixtures);
    return world.addBody(fake::host(o), def);
  }
  // Gives a list of one sensor fixture, ready to pass to add(). Sensors report contacts without
  // pushing back, so a probe crosses them at unchanged speed.
  static std::vector<FixtureDef> sensor(Outline outline = DefaultOutline{}) {
    FixtureDef f;
    f.outline = std::move(outline);
    f.isSensor = true;
    return {f};
  }
  // Writes "NAME began" / "NAME ended" for every contact the body hears of.
  void listen(BodyHandle body, const std::string& name) {
    // The name is captured by value because the listener runs long after the caller's string may
    // be gone.
    world.addCollisionListener(body, [this, name](const CollisionEvent& e) {
      events.push_back(name + " " + std::string(phaseName(e.phase)));
    });
  }
  std::vector<std::string> eventsOf(const std::string& name) const {
    std::vector<std::string> out;
    // Searching backwards from position 0 can match only at the start. The space belongs to the
    // prefix, so a longer name that starts the same is not picked up; "gate began" gives "began".
    for (const auto& e : events)
      if (e.rfind(name + " ", 0) == 0) out.push_back(e.substr(name.size() + 1));
    return out;
  }
  // Each call advances by exactly one fixed step, so n frames are n steps.
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.advance(kStepMs);
  }
  bool logged(const std::string& part) const {
    return std::any_of(lines.begin(), lines.end(), [&](const auto& l) { return l.find(part) != std::string::npos; });
  }

  engine::Log log;
  std::vector<std::string> lines;
  World world{log};
  std::vector<std::string> events;
};

using Seq = std::vector<std::string>;

TEST_F(PhysicsWorld, DynamicBodyCrossingAKinematicSensorBeginsAndEndsOnce) {
  struct Case {
    const char* name;
    std::vector<FixtureDef> fixtures;
    Seq expected;
  };
  // The circles cover 62 to 78 and 122 to 138 once the gate stands at x 100. The 44 px between
  // them let the probe leave the first before it touches the second, which keeps the order began,
  // ended, began, ended.
  FixtureDef left, right;
  left.outline = CircleOutline{8, {-30, 0}};
  right.outline = CircleOutline{8, {30, 0}};
  left.isSensor = right.isSensor = true;
  const std::vector<Case> cases = {
      {"default outline", sensor(), {"began", "ended"}},
      {"circle", sensor(CircleOutline{15}), {"began", "ended"}},
      {"clockwise triangle", sensor(PolygonOutline{{{0, -15}, {15, 15}, {-15, 15}}}), {"began", "ended"}},
      // Each fixture pair reports on its own.
      {"two apart", {left, right}, {"began", "ended", "began", "ended"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    world.stop();
    world.start();
    events.clear();
    auto probeObj = fake::object(0, 0, 10);
    auto probe = add(probeObj, BodyType::Dynamic);
    auto gate = add(fake::object(100, 0), BodyType::Kinematic, c.fixtures);
    // One contact is told to both bodies, each seeing itself as the target. This listener checks
    // the gate's side of it.
    world.addCollisionListener(gate, [&](const CollisionEvent& e) {
      EXPECT_EQ(e.target, gate);
      EXPECT_EQ(e.other, probe);
    });
    listen(gate, "gate");
    listen(probe, "probe");
    world.setLinearVelocity(probe, {600, 0});  // 10 px a step
    frames(40);
    EXPECT_EQ(eventsOf("gate"), c.expected);
    EXPECT_EQ(eventsOf("probe"), c.expected);
    // 40 steps of 10 px: the sensors took nothing from the probe's speed.
    EXPECT_NEAR(probeObj->local.x, 400, 1e-3);
  }
}

TEST_F(PhysicsWorld, FiltersDecideWhichPairsMeet) {
  struct Case {
    const char* name;
    CollisionFilter probe, gate;
    BodyType probeType;
    // Events heard by the gate alone: 2 for a contact that begins and ends, 0 for a pair that does
    // not meet.
    std::size_t expected;
  };
  // A filter holds category, mask and group. In the second case 0xFFFD lacks the bit 0x0002, so
  // the gate turns the probe away although the probe's own mask accepts 0x0004: both sides must
  // agree. An equal nonzero group decides before the masks do, which is why group 5 meets even
  // with masks of 0.
  const std::vector<Case> cases = {
      {"defaults meet", {}, {}, BodyType::Dynamic, 2},
      {"mask leaves the category out", {0x0002, 0xFFFF, 0}, {0x0004, 0xFFFD, 0}, BodyType::Dynamic, 0},
      {"same negative group never meets", {0x0001, 0xFFFF, -3}, {0x0001, 0xFFFF, -3}, BodyType::Dynamic, 0},
      {"same positive group meets despite masks", {0x0002, 0x0000, 5}, {0x0004, 0x0000, 5}, BodyType::Dynamic, 2},
      {"two kinematic bodies never meet", {}, {}, BodyType::Kinematic, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    world.stop();
    world.start();
    events.clear();
    FixtureDef p;
    p.filter = c.probe;
    auto probe = add(fake::object(0, 0, 10), c.probeType, {p});
    auto g = sensor();
    g[0].filter = c.gate;
    auto gate = add(fake::object(100, 0), BodyType::Kinematic, g);
    listen(gate, "gate");
    world.setLinearVelocity(probe, {600, 0});
    frames(40);
    EXPECT_EQ(events.size(), c.expected);
  }
}

// In each case it is the gate that goes, by a different route, so the checks after the run are the
// same for all three.
TEST_F(PhysicsWorld, BodiesGoneDuringDeliveryHearNothingMore) {
  enum class Act { RemoveOwnBody, RemoveOtherBody, OwnObjectGoes };
  struct Case {
    const char* name;
    Act act;
  };
  for (const auto& c : std::vector<Case>{{"remove own body", Act::RemoveOwnBody},
                                         {"remove the other body", Act::RemoveOtherBody},
                                         {"own object goes", Act::OwnObjectGoes}}) {
    SCOPED_TRACE(c.name);
    world.stop();
    world.start();
    events.clear();
    auto probe = add(fake::object(0, 0, 10), BodyType::Dynamic);
    auto gateObj = fake::object(100, 0);
    auto gate = add(gateObj, BodyType::Kinematic, sensor());
    listen(probe, "probe");
    int beganSeen = 0;
    // The listener that acts always hears of the contact, whichever body the solver names first.
    world.addCollisionListener(c.act == Act::RemoveOtherBody ? probe : gate, [&](const CollisionEvent& e) {
      // Counts every event, not just beginnings, so a total of 1 also proves that no end was
      // delivered to this listener.
      ++beganSeen;
      if (c.act == Act::RemoveOwnBody) world.removeBody(e.target);
      if (c.act == Act::RemoveOtherBody) world.removeBody(e.other);
      if (c.act == Act::OwnObjectGoes) gateObj->alive = false;
    });
    world.setLinearVelocity(probe, {600, 0});
    frames(40);
    EXPECT_EQ(beganSeen, 1);
    EXPECT_FALSE(world.contains(gate));
    EXPECT_TRUE(world.contains(probe));
    EXPECT_EQ(world.bodyCount(), 1u);
    // The surviving body is not told of an end either when its partner vanishes. Whether it heard
    // the beginning is left open, as that depends on who is served first.
    EXPECT_EQ(std::count(events.begin(), events.end(), "probe ended"), 0);
  }
}

TEST_F(PhysicsWorld, ListenersMayChangeTheWorldWhileTheyRun) {
  auto probeObj = fake::object(0, 0, 10);
  auto probe = add(probeObj, BodyType::Dynamic);
  auto gate = add(fake::object(100, 0), BodyType::Kinematic, sensor());
  BodyHandle later;
  // Declared ahead of the listener, which captures it by reference: the real id is assigned when
  // the call returns, well before the first contact reads it.
  CollisionListenerId once = 0;
  once = world.addCollisionListener(gate, [&](const CollisionEvent&) {
    events.push_back("once");
    world.removeCollisionListener(gate, once);
    // A body made during delivery takes part from the next step on.
    later = add(fake::object(250, 0), BodyType::Kinematic, sensor());
    listen(later, "later");
  });
  // Registered after the listener that removes itself, so it would miss the beginning if that
  // removal upset the delivery under way.
  listen(gate, "gate");
  world.setLinearVelocity(probe, {600, 0});
  frames(40);
  EXPECT_EQ(std::count(events.begin(), events.end(), "once"), 1);
  EXPECT_EQ(eventsOf("gate"), (Seq{"began", "ended"}));
  EXPECT_EQ(eventsOf("later"), (Seq{"began", "ended"}));

  // Ending the world inside a listener drops the rest of that step's contacts.
  auto a = add(fake::object(500, 0), BodyType::Kinematic, sensor());
  // Both gates share one spot, so the probe, now at 400, reaches them in the same step. Whichever
  // listener runs first stops the world, and the other contact must not arrive.
  auto b = add(fake::object(500, 0), BodyType::Kinematic, sensor());
  int heard = 0;
  for (auto body : {a, b}) world.addCollisionListener(body, [&](const CollisionEvent&) { ++heard, world.stop(); });
  frames(20);
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(world.state(), WorldState::Stopped);
  EXPECT_EQ(world.bodyCount(), 0u);
}

TEST_F(PhysicsWorld, BodiesInAGroupFollowTheGroup) {
  auto group = std::make_shared<fake::Group>(fake::Group{100, 100, 90});
  auto gateObj = fake::object(50, 0);
  gateObj->parent = group;
  auto gate = add(gateObj, BodyType::Kinematic, sensor());
  auto Near = [](Pose a, Pose b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
    EXPECT_NEAR(a.rotation, b.rotation, 1e-3);
  };
  // The group's quarter turn carries the local offset (50, 0) to (0, 50), and adding the group's
  // (100, 100) gives (100, 150).
  Near(world.bodyPose(gate), {100, 150, 90});

  *group = {300, 0, 0};
  frames(1);
  Near(world.bodyPose(gate), {350, 0, 0});

  // A probe resting where the group now puts the gate meets it.
  listen(gate, "gate");
  add(fake::object(350, 0, 10), BodyType::Dynamic);
  // The probe stays where it is, so the contact begins and does not end.
  frames(2);
  EXPECT_EQ(eventsOf("gate"), Seq{"began"});

  // A moving body in a turned group is written back in the group's own terms.
  auto flyer = fake::object(0, 0, 10);
  flyer->parent = std::make_shared<fake::Group>(fake::Group{0, 500, 90});
  auto f = add(flyer, BodyType::Dynamic);
  // Velocity is in world terms: 60 px along world x in 60 steps. Undoing the group's turn of 90
  // makes that (0, -60) in the group, while the local rotation stays 0.
  world.setLinearVelocity(f, {60, 0});
  frames(60);
  Near(world.bodyPose(f), {60, 500, 90});
  EXPECT_NEAR(flyer->local.x, 0, 1e-3);
  EXPECT_NEAR(flyer->local.y, -60, 1e-3);
  EXPECT_NEAR(flyer->local.rotation, 0, 1e-3);
}

TEST_F(PhysicsWorld, PauseFreezesAndResumeContinues) {
  auto o = fake::object(0, 0);
  auto b = add(o, BodyType::Dynamic);
  world.setLinearVelocity(b, {120, 0});
  frames(30);
  EXPECT_NEAR(o->local.x, 60, 1e-3);
  world.pause();
  frames(30);
  EXPECT_NEAR(o->local.x, 60, 1e-3);
  EXPECT_NEAR(world.bodyPose(b).x, 60, 1e-3);
  world.resume();
  frames(30);
  EXPECT_NEAR(o->local.x, 120, 1e-3);
  // The velocity set before the pause is still there; resuming needs no second call.
  EXPECT_NEAR(world.linearVelocity(b).x, 120, 1e-3);

  // Stopping ends the world: handles go stale, hosts are freed, bodies need a new start.
  world.stop();
  EXPECT_FALSE(world.contains(b));
  // Only the test's own pointer is left, so the world has let go of the host and the object it
  // held.
  EXPECT_EQ(o.use_count(), 1);
  EXPECT_FALSE(add(fake::object(0, 0), BodyType::Dynamic));
  EXPECT_TRUE(logged("while the world is stopped"));
  world.start();
  EXPECT_TRUE(add(fake::object(0, 0), BodyType::Dynamic));
}

TEST_F(PhysicsWorld, FramesOfAnyLengthStepAtTheFixedRate) {
  struct Case {
    const char* name;
    std::vector<double> frames;
    double expectedSteps;
  };
  // 20 frames of 16 ms and 40 of 17 ms make 1000 ms, as do 120 frames of half a step. Many of
  // these are shorter than a step, so the time left over must carry into the next frame for the
  // count to reach 60.
  std::vector<double> whole, fast;
  for (int i = 0; i < 60; ++i) whole.push_back(i % 3 == 0 ? 16 : 17);
  for (int i = 0; i < 120; ++i) fast.push_back(500.0 / 60);
  const std::vector<Case> cases = {
      {"exact 60 Hz", std::vector<double>(60, kStepMs), 60},
      {"whole milliseconds", whole, 60},
      {"120 Hz", fast, 60},
      {"a long stall is capped", {1000}, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    world.stop();
    world.start();
    auto o = fake::object(0, 0);
    world.setLinearVelocity(add(o, BodyType::Dynamic), {60, 0});  // 1 px a step
    for (double ms : c.frames) world.advance(ms);
    // At 1 px a step the distance is the step count, and the tolerance is far too small to hide
    // one step more or less.
    EXPECT_NEAR(o->local.x, c.expectedSteps, 1e-3);
  }
}

TEST_F(PhysicsWorld, KinematicBodiesMoveByVelocityOrFollowTheirObjects) {
  // Moved by velocity: the object follows the body.
  auto bomb = fake::object(0, 0);
  world.setLinearVelocity(add(bomb, BodyType::Kinematic, sensor()), {0, 300});
  // Standing still: the object is never written to.
  auto still = fake::object(500, 500);
  add(still, BodyType::Kinematic, sensor());
  frames(60);
  EXPECT_NEAR(bomb->local.y, 300, 1e-3);
  EXPECT_EQ(still->poseWrites, 0);

  // Moved by code (as a tween does) onto a resting dynamic body: the contact is found.
  auto target = add(fake::object(-300, 0, 10), BodyType::Dynamic);
  listen(target, "target");
  frames(60);  // long enough for anything to fall asleep, if it could
  // Written straight to the object, with no velocity set: the world has to notice by reading the
  // pose before it steps.
  still->local = {-300, 0, 45};
  frames(2);
  EXPECT_EQ(eventsOf("target"), Seq{"began"});
  EXPECT_EQ(still->poseWrites, 0);
}

TEST_F(PhysicsWorld, MaterialAndFixedRotationShapeTheRebound) {
  struct Case {
    const char* name;
    bool fixedRotation;
    double bounce;
    double expectVx;
    bool expectTurned;
  };
  for (const auto& c : std::vector<Case>{{"dead stop, free to turn", false, 0, 0, true},
                                         {"full bounce, fixed rotation", true, 1, -300, false}}) {
    SCOPED_TRACE(c.name);
    world.stop();
    world.start();
    FixtureDef wall;
    // With no friction on either side, only the bounce and the freedom to turn shape the result.
    wall.friction = 0;
    add(fake::object(100, 0, 40), BodyType::Static, {wall});
    auto box = fake::object(40, 0, 20);
    box->local.rotation = 30;  // a corner meets the wall first
    FixtureDef m;
    m.bounce = c.bounce;
    m.friction = 0;
    BodyDef def;
    def.fixedRotation = c.fixedRotation;
    def.fixtures = {m};
    auto b = world.addBody(fake::host(box), def);
    world.setLinearVelocity(b, {300, 0});
    frames(30);
    // The tolerance is a tenth of the approach speed of 300, enough to tell a stop from a full
    // rebound.
    EXPECT_NEAR(world.linearVelocity(b).x, c.expectVx, 30);
    EXPECT_EQ(std::abs(box->local.rotation - 30) > 1, c.expectTurned);
  }
}

TEST_F(PhysicsWorld, OutlinesThatMakeNoShapeAreLeftOutWithAReason) {
  struct Case {
    const char* name;
    Outline outline;
    const char* reason;
  };
  // The nine points all coincide, yet the reason given is their number: the count is reported
  // ahead of the missing area.
  const std::vector<Case> cases = {
      {"two points", PolygonOutline{{{0, 0}, {10, 0}}}, "3 to 8 points"},
      {"nine points", PolygonOutline{std::vector<Vec>(9, Vec{1, 1})}, "3 to 8 points"},
      {"points in a line", PolygonOutline{{{0, 0}, {10, 0}, {20, 0}}}, "no area"},
      {"points welded together", PolygonOutline{{{0, 0}, {0.01, 0}, {0, 0.01}}}, "no area"},
      {"not a number", PolygonOutline{{{0, 0}, {10, 0}, {0, NAN}}}, "finite"},
      {"zero radius", CircleOutline{0}, "positive radius"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Two cases share a reason, so lines kept from the one before could pass for this one's.
    lines.clear();
    FixtureDef bad, good;
    bad.outline = c.outline;
    // The good fixture comes first and the log counts from 1, hence "fixture 2". The bad one costs
    // the body nothing but that fixture.
    auto b = add(fake::object(0, 0), BodyType::Dynamic, {good, bad});
    EXPECT_TRUE(world.contains(b));
    EXPECT_TRUE(logged("fixture 2 of a body is left out"));
    EXPECT_TRUE(logged(c.reason));
  }
  // A pose that is not finite is graver than a bad outline: the whole body is refused.
  auto nowhere = fake::object(NAN, 0);
  EXPECT_FALSE(add(nowhere, BodyType::Dynamic));
}

}  // namespace

namespace {
// A host that tells the world when it is moved, counting how often the world reads it.
class ReportingHost : public fake::Host {
 public:
  // The base is initialised first and takes a copy of the pointer, so moving from it afterwards is
  // fine.
  ReportingHost(std::shared_ptr<fake::Object> o, int* reads) : fake::Host(o), o_(std::move(o)), reads_(reads) {}
  bool readPose(Pose& out) const override {
    ++*reads_;
    return fake::Host::readPose(out);
  }
  bool reportsMoves() const override { return true; }
  // Both coordinates are set before the report, so that a read prompted by it finds the finished
  // position.
  void moveTo(double x, double y) {
    o_->local.x = x;
    o_->local.y = y;
    moved();
  }

 private:
  std::shared_ptr<fake::Object> o_;
  int* reads_;
};
}  // namespace

TEST_F(PhysicsWorld, AHostThatReportsItsMovesIsReadOnlyAfterAReport) {
  auto o = fake::object(100, 100);
  int reads = 0;
  auto owned = std::make_unique<ReportingHost>(o, &reads);
  // Fetched before ownership passes to the world, because the unique pointer is empty after the
  // move.
  ReportingHost* host = owned.get();
  BodyDef def;
  def.type = BodyType::Kinematic;
  BodyHandle body = world.addBody(std::move(owned), def);
  // Adding the body may read the pose itself, so later reads are counted from here.
  const int readsAtAdd = reads;
  for (int i = 0; i < 5; ++i) world.step();
  EXPECT_EQ(reads, readsAtAdd) << "a still host is not asked";
  o->local.x = 300;  // moved without a report: the body stays
  world.step();
  EXPECT_NEAR(world.bodyPose(body).x, 100, 1e-3);
  host->moveTo(200, 150);
  host->moveTo(250, 150);  // two reports before a step: read once
  world.step();
  EXPECT_EQ(reads, readsAtAdd + 1);
  EXPECT_NEAR(world.bodyPose(body).x, 250, 1e-3);
  EXPECT_NEAR(world.bodyPose(body).y, 150, 1e-3);
  // A report after the host's object went removes the body at the next step.
  o->alive = false;
  host->moveTo(0, 0);
  world.step();
  EXPECT_FALSE(world.contains(body));
}

TEST_F(PhysicsWorld, EachStepReadsAndWritesTheBodiesOfTheirKind) {
  // Objects read before a step: one that went is dropped there, and the others are still followed.
  auto a = fake::object(0, 0), b = fake::object(100, 0), c = fake::object(200, 0);
  BodyHandle ha = add(a, BodyType::Kinematic, sensor());
  BodyHandle hb = add(b, BodyType::Kinematic, sensor());
  BodyHandle hc = add(c, BodyType::Kinematic, sensor());
  // The lost object sits between two live ones, so dropping its body during the pass must not make
  // the world skip the next.
  b->alive = false;
  a->local.y = 40;
  c->local.y = 50;
  world.step();
  EXPECT_FALSE(world.contains(hb));
  EXPECT_NEAR(world.bodyPose(ha).y, 40, 1e-3);
  EXPECT_NEAR(world.bodyPose(hc).y, 50, 1e-3);

  // A kinematic body moves its object while it has a velocity, and no longer once it stops.
  world.setLinearVelocity(hc, {0, 600});
  frames(6);
  const int writes = c->poseWrites;
  EXPECT_GT(writes, 0);
  // 50 from the object's own move plus 6 steps of 10 px.
  EXPECT_NEAR(c->local.y, 110, 1e-3);
  world.setLinearVelocity(hc, {0, 0});
  frames(6);
  EXPECT_EQ(c->poseWrites, writes);

  // A freed slot taken by a body of another kind is stepped as its own kind.
  world.removeBody(ha);
  auto d = fake::object(300, 0);
  BodyHandle hd = add(d, BodyType::Dynamic);
  world.setLinearVelocity(hd, {600, 0});
  frames(6);
  EXPECT_NEAR(d->local.x, 360, 1e-3);
  a->local.y = 90;  // the removed body's object no longer counts
  frames(1);
  // The old handle stays stale even if its slot now holds another body.
  EXPECT_FALSE(world.contains(ha));
}
