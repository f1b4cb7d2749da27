#pragma once
// A stand-in for a display object carrying a body: a pose inside an optional parent group
// (offset and rotation), a size, and an alive flag the test can clear.
#include <cmath>
#include <memory>
#include <numbers>

#include "engine/physics/BodyHost.hpp"

namespace fake {

using engine::physics::Bounds;
using engine::physics::Pose;

struct Group {
  double x = 0, y = 0, rotation = 0;
};

struct Object {
  Pose local;
  double width = 20, height = 20;
  bool alive = true;
  std::shared_ptr<Group> parent;
  int poseWrites = 0;
};

class Host : public engine::physics::BodyHost {
 public:
  explicit Host(std::shared_ptr<Object> object) : o_(std::move(object)) {}
  bool readPose(Pose& out) const override {
    out = o_->local;
    if (o_->parent) {
      const Group& g = *o_->parent;
      const double c = std::cos(rad(g.rotation)), s = std::sin(rad(g.rotation));
      out = {g.x + c * o_->local.x - s * o_->local.y, g.y + s * o_->local.x + c * o_->local.y,
             g.rotation + o_->local.rotation};
    }
    return o_->alive;
  }
  void setPose(const Pose& p) override {
    ++o_->poseWrites;
    if (!o_->parent) {
      o_->local = p;
      return;
    }
    const Group& g = *o_->parent;
    const double c = std::cos(rad(g.rotation)), s = std::sin(rad(g.rotation));
    const double dx = p.x - g.x, dy = p.y - g.y;
    o_->local = {c * dx + s * dy, -s * dx + c * dy, p.rotation - g.rotation};
  }
  Bounds localBounds() const override { return {-o_->width / 2, -o_->height / 2, o_->width / 2, o_->height / 2}; }

 private:
  static double rad(double deg) { return deg * std::numbers::pi / 180; }
  std::shared_ptr<Object> o_;
};

inline std::shared_ptr<Object> object(double x, double y, double size = 20) {
  auto o = std::make_shared<Object>();
  o->local = {x, y, 0};
  o->width = o->height = size;
  return o;
}

inline std::unique_ptr<Host> host(const std::shared_ptr<Object>& o) { return std::make_unique<Host>(o); }

}  // namespace fake
