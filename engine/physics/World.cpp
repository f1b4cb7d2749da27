#include "engine/physics/World.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/Log.hpp"
#include "engine/physics/PhysicsScale.hpp"
#include "engine/physics/ShapeBuilder.hpp"

namespace engine::physics {
namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr int kMaxStepsPerAdvance = 4;
// A frame this much shorter than a step still takes one, so frames of whole milliseconds
// (16, 17, 17, ...) step once each instead of now and then skipping.
constexpr double kStepToleranceMs = kStepMs / 4;
// Host poses closer than this to the last pose count as unmoved (round trips through a group's
// transform are not exact).
constexpr double kPoseTolerance = 1e-4;

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

b2Vec2 metres(double xPx, double yPx) { return b2Vec2(float(toMetres(xPx)), float(toMetres(yPx))); }

b2BodyType solverType(BodyType type) {
  switch (type) {
    case BodyType::Static: return b2_staticBody;
    case BodyType::Kinematic: return b2_kinematicBody;
    case BodyType::Dynamic: break;
  }
  return b2_dynamicBody;
}

double nonNegative(double v, double fallback) {
  if (!std::isfinite(v)) return fallback;
  return std::max(0.0, v);
}

bool finitePose(const Pose& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.rotation); }

bool samePose(const Pose& a, const Pose& b) {
  if (a.x == b.x && a.y == b.y && a.rotation == b.rotation) return true;
  return std::abs(a.x - b.x) <= kPoseTolerance && std::abs(a.y - b.y) <= kPoseTolerance &&
         std::abs(a.rotation - b.rotation) <= kPoseTolerance;
}

struct ListenerEntry {
  CollisionListenerId id;
  CollisionListener fn;
  bool removed = false;
};

// Body slots in ascending order, the order the steps visit them in; a step walks only the bodies it
// has work for instead of every record.
struct SlotList {
  std::vector<std::uint32_t> slots;
  std::uint64_t changes = 0;  // bumped by every add and drop, so a walk notices them

  void add(std::uint32_t slot) {
    auto it = std::lower_bound(slots.begin(), slots.end(), slot);
    if (it != slots.end() && *it == slot) return;
    slots.insert(it, slot);
    ++changes;
  }
  void drop(std::uint32_t slot) {
    auto it = std::lower_bound(slots.begin(), slots.end(), slot);
    if (it == slots.end() || *it != slot) return;
    slots.erase(it);
    ++changes;
  }
  void clear() {
    slots.clear();
    ++changes;
  }
  // Calls visit for each slot in order; bodies added or removed meanwhile are taken into account
  // as a walk over every record would (those after the current one are visited if still there).
  template <typename Visit>
  void each(Visit visit) {
    for (std::size_t k = 0; k < slots.size();) {
      const std::uint32_t slot = slots[k];
      const std::uint64_t before = changes;
      visit(slot);
      if (changes == before) {
        ++k;
      } else {
        k = std::size_t(std::upper_bound(slots.begin(), slots.end(), slot) - slots.begin());
      }
    }
  }
};

struct ContactRecord {
  CollisionPhase phase;
  BodyHandle a;
  BodyHandle b;
  int fixtureA;
  int fixtureB;
};

}  // namespace

struct World::Impl : b2ContactListener {
  // What every step reads, packed apart from the rest so the per-step passes stay in cache.
  struct Track {
    BodyHost* host = nullptr;
    b2Body* body = nullptr;
    // The pose last taken from or given to the host, in pixels and in the solver's units; the
    // solver's values tell whether the body moved in a step.
    Pose given;
    b2Vec2 givenPosition{0, 0};
    float givenAngle = 0;
    bool live = false;
    bool movesItself = false;   // dynamic, or kinematic with a velocity
    bool reportsMoves = false;  // read only when its host says it moved
  };
  struct Slot {
    std::unique_ptr<BodyHost> host;
    std::uint32_t generation = 1;
    std::vector<std::shared_ptr<ListenerEntry>> listeners;
  };

  explicit Impl(Log& l) : log(l) {}

  Log& log;
  std::unique_ptr<b2World> world;
  WorldState state = WorldState::Stopped;
  Vec gravity{};
  std::vector<Track> tracks;  // one per slot, same index
  std::vector<Slot> slots;
  std::vector<std::uint32_t> freeSlots;
  std::vector<ContactRecord> pending;
  detail::MoveMarks marks;
  SlotList polled;      // live bodies whose hosts are read before every step
  SlotList selfMoving;  // live bodies the solver moves (dynamic, or kinematic with a velocity)
  double accumulatedMs = 0;
  CollisionListenerId nextListenerId = 1;
  bool delivering = false;

  // Contacts are only written down here: the world is locked while these run.
  void BeginContact(b2Contact* contact) override { record(CollisionPhase::Began, contact); }
  void EndContact(b2Contact* contact) override { record(CollisionPhase::Ended, contact); }

  void record(CollisionPhase phase, b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    auto ia = std::uint32_t(fa->GetBody()->GetUserData().pointer);
    auto ib = std::uint32_t(fb->GetBody()->GetUserData().pointer);
    // A body being removed ends its contacts on the way out; nobody hears of those.
    if (!tracks[ia].live || !tracks[ib].live) return;
    pending.push_back({phase, BodyHandle(ia, slots[ia].generation), BodyHandle(ib, slots[ib].generation),
                       int(fa->GetUserData().pointer), int(fb->GetUserData().pointer)});
  }

  Slot* find(BodyHandle h) {
    if (!h || h.index() >= slots.size()) return nullptr;
    Slot& s = slots[h.index()];
    return tracks[h.index()].live && s.generation == h.generation() ? &s : nullptr;
  }
  Track* track(BodyHandle h) { return find(h) ? &tracks[h.index()] : nullptr; }

  // A body whose host has gone is removed the moment that is noticed.
  Slot* usable(BodyHandle h) {
    Slot* s = find(h);
    if (s && !s->host->alive()) {
      remove(h);
      return nullptr;
    }
    return s;
  }

  void remove(BodyHandle h) {
    Slot* s = find(h);
    if (!s) return;
    Track& t = tracks[h.index()];
    t.live = false;
    polled.drop(h.index());
    selfMoving.drop(h.index());
    s->listeners.clear();
    world->DestroyBody(t.body);
    t = Track{};
    if (++s->generation == 0) s->generation = 1;
    freeSlots.push_back(h.index());
    // Freed last: a host's destructor may call back into the world and must find the body gone.
    auto host = std::move(s->host);
  }

  void makeWorld() {
    world = std::make_unique<b2World>(metres(gravity.x, gravity.y));
    world->SetContactListener(this);
  }

  void endWorld() {
    std::vector<std::unique_ptr<BodyHost>> hosts;
    for (std::uint32_t i = 0; i < slots.size(); ++i) {
      Slot& s = slots[i];
      if (!tracks[i].live) continue;
      tracks[i] = Track{};
      s.listeners.clear();
      if (++s.generation == 0) s.generation = 1;
      freeSlots.push_back(i);
      hosts.push_back(std::move(s.host));
    }
    polled.clear();
    selfMoving.clear();
    if (world) world->SetContactListener(nullptr);
    world.reset();
    pending.clear();
    accumulatedMs = 0;
    state = WorldState::Stopped;
  }

  void addFixtures(b2Body* body, const BodyDef& def, const BodyHost& host) {
    const std::vector<FixtureDef> fallback(1);
    const auto& fixtures = def.fixtures.empty() ? fallback : def.fixtures;
    for (std::size_t k = 0; k < fixtures.size(); ++k) {
      const FixtureDef& f = fixtures[k];
      b2PolygonShape polygon;
      b2CircleShape circle;
      b2Shape* shape = nullptr;
      std::string reason;
      if (std::holds_alternative<PolygonOutline>(f.outline)) {
        if (buildPolygon(std::get<PolygonOutline>(f.outline).points, polygon, reason)) shape = &polygon;
      } else if (std::holds_alternative<CircleOutline>(f.outline)) {
        if (buildCircle(std::get<CircleOutline>(f.outline), circle, reason)) shape = &circle;
      } else if (buildBox(host.localBounds(), polygon, reason)) {
        shape = &polygon;
      }
      if (!shape) {
        log.line("physics: fixture " + std::to_string(k + 1) + " of a body is left out: " + reason);
        continue;
      }
      b2FixtureDef fd;
      fd.shape = shape;
      fd.density = float(nonNegative(f.density, 1.0));
      fd.friction = float(nonNegative(f.friction, 0.2));
      fd.restitution = float(std::isfinite(f.bounce) ? f.bounce : 0.0);
      fd.isSensor = f.isSensor;
      fd.filter.categoryBits = f.filter.categoryBits;
      fd.filter.maskBits = f.filter.maskBits;
      fd.filter.groupIndex = f.filter.groupIndex;
      fd.userData.pointer = k;
      body->CreateFixture(&fd);
    }
  }

  // Bodies go where their objects are: objects moved by code, tweens or their group since the
  // last step take their bodies along.
  void followHosts() {
    polled.each([this](std::uint32_t i) { follow(i); });
    // Hosts that report their moves are read only when they did; a mark may outlive its body.
    for (std::size_t k = 0; k < marks.moved.size(); ++k) {
      const std::uint32_t i = marks.moved[k];
      marks.marked[i] = 0;
      if (tracks[i].live && tracks[i].reportsMoves) follow(i);
    }
    marks.moved.clear();
  }

  void follow(std::uint32_t i) {
    Track& t = tracks[i];
    Pose p;
    if (!t.host->readPose(p)) {
      remove(BodyHandle(i, slots[i].generation));
      return;
    }
    if (samePose(p, t.given) || !finitePose(p)) return;
    t.given = p;
    t.givenPosition = metres(p.x, p.y);
    t.givenAngle = float(p.rotation * kRadiansPerDegree);
    t.body->SetTransform(t.givenPosition, t.givenAngle);
    // A body at rest sleeps; one that was moved must wake so its new contacts are seen.
    t.body->SetAwake(true);
  }

  // Objects go where their bodies moved. Values the solver did not change are handed back as
  // they came, so an unmoved coordinate never drifts through the unit conversion.
  void moveHosts() {
    // Static bodies and kinematic ones without a velocity only move when their objects do.
    selfMoving.each([this](std::uint32_t i) {
      Track& s = tracks[i];
      b2Body* b = s.body;
      if (!b->IsAwake()) return;
      const b2Vec2 pos = b->GetPosition();
      const float angle = b->GetAngle();
      if (pos == s.givenPosition && angle == s.givenAngle) return;
      Pose p = s.given;
      if (pos.x != s.givenPosition.x) p.x = toPixels(pos.x);
      if (pos.y != s.givenPosition.y) p.y = toPixels(pos.y);
      if (angle != s.givenAngle) p.rotation = angle / kRadiansPerDegree;
      s.given = p;
      s.givenPosition = pos;
      s.givenAngle = angle;
      s.host->setPose(p);
    });
  }

  void deliverTo(BodyHandle target, BodyHandle other, int targetFixture, int otherFixture, CollisionPhase phase) {
    Slot* s = usable(target);
    if (!s || s->listeners.empty()) return;
    // A copy: listeners may add or remove listeners (or the body) while this runs.
    auto listeners = s->listeners;
    const CollisionEvent event{phase, target, other, targetFixture, otherFixture};
    for (const auto& entry : listeners) {
      if (entry->removed) continue;
      if (!usable(target) || !usable(other)) return;
      entry->fn(event);
    }
  }
};

World::World(Log& log) : impl_(std::make_unique<Impl>(log)) {}

World::~World() { impl_->endWorld(); }

void World::start() {
  if (impl_->state == WorldState::Stopped) impl_->makeWorld();
  impl_->state = WorldState::Running;
}

void World::pause() {
  if (impl_->state != WorldState::Running) return;
  impl_->state = WorldState::Paused;
  impl_->accumulatedMs = 0;
}

void World::resume() {
  if (impl_->state != WorldState::Paused) return;
  impl_->state = WorldState::Running;
  impl_->accumulatedMs = 0;
}

void World::stop() { impl_->endWorld(); }

WorldState World::state() const { return impl_->state; }

void World::setGravity(Vec gravity) {
  if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y)) return;
  impl_->gravity = gravity;
  if (impl_->world) impl_->world->SetGravity(metres(gravity.x, gravity.y));
}

Vec World::gravity() const { return impl_->gravity; }

BodyHandle World::addBody(std::unique_ptr<BodyHost> host, const BodyDef& def) {
  if (!impl_->world) {
    impl_->log.line("physics: a body cannot be added while the world is stopped");
    return {};
  }
  if (!host) return {};
  Pose p;
  if (!host->readPose(p)) return {};
  if (!finitePose(p)) {
    impl_->log.line("physics: a body cannot be added at a position that is not a finite number");
    return {};
  }
  std::uint32_t index;
  if (!impl_->freeSlots.empty()) {
    index = impl_->freeSlots.back();
    impl_->freeSlots.pop_back();
  } else {
    index = std::uint32_t(impl_->slots.size());
    impl_->slots.emplace_back();
    impl_->tracks.emplace_back();
  }
  b2BodyDef bd;
  bd.type = solverType(def.type);
  bd.position = metres(p.x, p.y);
  bd.angle = float(p.rotation * kRadiansPerDegree);
  bd.fixedRotation = def.fixedRotation;
  bd.userData.pointer = index;
  b2Body* body = impl_->world->CreateBody(&bd);
  impl_->addFixtures(body, def, *host);

  Impl::Track& t = impl_->tracks[index];
  t.host = host.get();
  t.body = body;
  t.live = true;
  t.given = p;
  t.givenPosition = bd.position;
  t.givenAngle = bd.angle;
  t.movesItself = def.type == BodyType::Dynamic;
  t.reportsMoves = host->reportsMoves();
  if (!t.reportsMoves) impl_->polled.add(index);
  if (t.movesItself) impl_->selfMoving.add(index);
  if (t.reportsMoves) {
    if (impl_->marks.marked.size() < impl_->slots.size()) impl_->marks.marked.resize(impl_->slots.size(), 0);
    host->marks_ = &impl_->marks;
    host->slot_ = index;
  }
  Impl::Slot& s = impl_->slots[index];
  s.host = std::move(host);
  return BodyHandle(index, s.generation);
}

void World::removeBody(BodyHandle body) { impl_->remove(body); }

bool World::contains(BodyHandle body) const { return impl_->find(body) != nullptr; }

BodyHost* World::host(BodyHandle body) const {
  auto* s = impl_->find(body);
  return s ? s->host.get() : nullptr;
}

Pose World::bodyPose(BodyHandle body) const {
  auto* s = impl_->track(body);
  if (!s) return {};
  const b2Vec2 pos = s->body->GetPosition();
  return {toPixels(pos.x), toPixels(pos.y), s->body->GetAngle() / kRadiansPerDegree};
}

std::size_t World::bodyCount() const {
  return std::size_t(
      std::count_if(impl_->tracks.begin(), impl_->tracks.end(), [](const Impl::Track& t) { return t.live; }));
}

void World::setLinearVelocity(BodyHandle body, Vec velocity) {
  auto* s = impl_->track(body);
  if (!s || !std::isfinite(velocity.x) || !std::isfinite(velocity.y)) return;
  s->body->SetLinearVelocity(metres(velocity.x, velocity.y));
  if (s->body->GetType() != b2_kinematicBody) return;
  s->movesItself = velocity.x != 0 || velocity.y != 0;
  if (s->movesItself) {
    impl_->selfMoving.add(body.index());
  } else {
    impl_->selfMoving.drop(body.index());
  }
}

Vec World::linearVelocity(BodyHandle body) const {
  auto* s = impl_->track(body);
  if (!s) return {};
  const b2Vec2 v = s->body->GetLinearVelocity();
  return {toPixels(v.x), toPixels(v.y)};
}

CollisionListenerId World::addCollisionListener(BodyHandle body, CollisionListener listener) {
  auto* s = impl_->find(body);
  if (!s || !listener) return 0;
  CollisionListenerId id = impl_->nextListenerId++;
  s->listeners.push_back(std::make_shared<ListenerEntry>(ListenerEntry{id, std::move(listener)}));
  return id;
}

void World::removeCollisionListener(BodyHandle body, CollisionListenerId id) {
  auto* s = impl_->find(body);
  if (!s) return;
  auto& list = s->listeners;
  auto it = std::find_if(list.begin(), list.end(), [id](const auto& e) { return e->id == id; });
  if (it == list.end()) return;
  (*it)->removed = true;
  list.erase(it);
}

void World::advance(double elapsedMs) {
  stepFor(elapsedMs);
  deliverContacts();
}

void World::stepFor(double elapsedMs) {
  if (impl_->state != WorldState::Running || impl_->delivering) return;
  if (std::isfinite(elapsedMs) && elapsedMs > 0) impl_->accumulatedMs += elapsedMs;
  int steps = 0;
  while (impl_->accumulatedMs >= kStepMs - kStepToleranceMs && steps < kMaxStepsPerAdvance &&
         impl_->state == WorldState::Running) {
    step();
    impl_->accumulatedMs -= kStepMs;
    ++steps;
  }
  if (impl_->accumulatedMs > kStepMs) impl_->accumulatedMs = 0;
}

void World::step() {
  if (!impl_->world || impl_->delivering) return;
  impl_->followHosts();
  impl_->world->Step(float(kStepSeconds), kVelocityIterations, kPositionIterations);
  impl_->moveHosts();
}

void World::deliverContacts() {
  if (impl_->delivering) return;
  impl_->delivering = true;
  auto records = std::move(impl_->pending);
  impl_->pending.clear();
  for (const ContactRecord& r : records) {
    if (!impl_->usable(r.a) || !impl_->usable(r.b)) continue;
    impl_->deliverTo(r.a, r.b, r.fixtureA, r.fixtureB, r.phase);
    impl_->deliverTo(r.b, r.a, r.fixtureB, r.fixtureA, r.phase);
  }
  impl_->delivering = false;
}

}  // namespace engine::physics
