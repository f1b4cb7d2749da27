/*
 * Moves one view group so that a focus object stays at a chosen place, and shifts named layers
 * inside that group by their depths to give parallax. `start` installs a frame listener, at once
 * or after a glide; on each frame `update` derives the view's position from the focus and then
 * that of the layers from the view, in this order. Drags and glides write the same view position,
 * and so does `transitionTo`. `cleanUp` turns the camera off, after which `start`, `update` and
 * `watchTo` return at once.
 */
#include "game/run/Camera.hpp"

#include <cmath>

namespace game {

using engine::Handle;
using engine::Node;
using engine::Point;

Camera::Camera(engine::Engine& engine, engine::Group& parent) : engine_(engine) {
  view_ = engine_.display().newGroup(parent);
}

Camera::~Camera() { cleanUp(); }

Camera::Layer& Camera::newLayer(const std::string& name, double xDepth, std::optional<double> yDepth) {
  Layer layer;
  if (engine::Group* view = view_.get()) layer._view = engine_.display().newGroup(*view);
  layer._xDepth = xDepth;
  // With no separate vertical depth the layer shifts alike on both axes.
  layer._yDepth = yDepth.value_or(xDepth);
  return layers_[name] = layer;
}

// The result tells whether the layer exists.
bool Camera::addObject(const std::string& name, const Handle<Node>& object) {
  Layer* layer = getLayer(name);
  if (!layer) {
    engine_.log().line("Camera: Layer not found - " + name);
    return false;
  }
  if (engine::Group* group = layer->_view.get()) group->insert(object);
  return true;
}

void Camera::addObject(const Handle<Node>& object) {
  if (engine::Group* view = view_.get()) view->insert(object);
}

bool Camera::removeObject(const std::string& name, const Handle<Node>& object) {
  Layer* layer = getLayer(name);
  if (!layer) {
    engine_.log().line("Camera: Layer not found - " + name);
    return false;
  }
  Node* node = object.get();
  // Only a direct child of this layer is removed. An object that sits elsewhere is left alone, and
  // the result is still true.
  if (node && node->parent() == layer->_view.get()) node->removeSelf();
  return true;
}

void Camera::removeObject(const Handle<Node>& object) {
  Node* node = object.get();
  if (node && node->parent() == view_.get()) node->removeSelf();
}

Camera::Layer* Camera::getLayer(const std::string& name) {
  auto it = layers_.find(name);
  return it == layers_.end() ? nullptr : &it->second;
}

// An unknown name is ignored here without the log line that `addObject` and `removeObject` write.
void Camera::showLayer(const std::string& name) {
  if (Layer* layer = getLayer(name); layer && layer->_view) layer->_view->isVisible = true;
}

void Camera::hideLayer(const std::string& name) {
  if (Layer* layer = getLayer(name); layer && layer->_view) layer->_view->isVisible = false;
}

void Camera::toggleVisibility(const std::string& name) {
  if (Layer* layer = getLayer(name); layer && layer->_view) layer->_view->isVisible = !layer->_view->isVisible;
}

void Camera::show() {
  if (view_) view_->isVisible = true;
}

void Camera::hide() {
  if (view_) view_->isVisible = false;
}

void Camera::setFocus(const Handle<Node>& object, Offset offset, bool keep) {
  Focus focus;
  focus.object = object;
  focus.offset = offset;
  // `offset0` is the offset as the caller gave it. Its presence makes `reviseFocus` work out a new
  // `offset` from it at each `start`; without `keep`, `offset` is used unchanged.
  if (keep) focus.offset0 = offset;
  focus_ = focus;
}

void Camera::setFocusCentred(const Handle<Node>& object) {
  Focus focus;
  focus.object = object;
  // A zero `offset0` is not the same as none: it still makes `start` revise the offset.
  focus.offset0 = Offset{};
  focus_ = focus;
}

void Camera::setClampingBounds(double x, double y, double width, double height) {
  // Only the rectangle is replaced; an offset set on the earlier bounds carries over.
  Offset offset = bounds_ ? bounds_->offset : Offset{};
  bounds_ = Bounds{x, y, width, height, offset};
}

void Camera::start(std::optional<double> steps, std::function<void()> callback) {
  if (!on_) return;
  if (steps && *steps <= 0) steps.reset();
  // `reviseFocus` has to stand first, because it also rewrites the offset. With the operands
  // swapped, a start without steps would skip that. A revised focus needs no glide, so following
  // begins at once even when steps are given.
  if (reviseFocus() || !steps) {
    beginFollowing(callback);
    return;
  }
  if (focus_) {
    watchTo(focus_->object, steps, [this, callback] { beginFollowing(callback); });
  }
}

void Camera::beginFollowing(const std::function<void()>& callback) {
  // One listener is enough: starting again while running only calls the callback.
  if (!running_) {
    frameListener_ = engine_.addFrameListener([this](const engine::FrameEvent&) { update(); }, view_.owner());
    running_ = true;
  }
  if (callback) callback();
}

void Camera::stop() {
  // The view stays where it is, and a later `start` can resume.
  if (!on_ || !running_) return;
  engine_.removeFrameListener(frameListener_);
  frameListener_ = 0;
  running_ = false;
}

void Camera::update() {
  if (!on_) return;
  if (focus_) {
    if (Node* object = focus_->object.get()) {
      setPosition(object->x + focus_->offset.x, object->y + focus_->offset.y);
    }
  }
  // The layers come after the view because their positions are derived from it. They are refreshed
  // even without a focus, so they also follow a view moved by other means.
  updateParallaxPositions();
}

// Leaves the layers as they are; they catch up at the next `updateParallaxPositions`.
void Camera::setPosition(double x, double y) {
  engine::Group* view = view_.get();
  if (!view) return;
  Point p = calculateViewpoint(x, y);
  // The viewpoint is in unscaled units, the view's position in scaled ones. With W() at 960, scale
  // 2 and x = 300, the viewpoint is 960 / 4 - 300 = -60 and the view goes to -120; the point then
  // shows at -120 + 2 × 300 = 480, half of W().
  p.x *= view->xScale;
  p.y *= view->yScale;
  if (bounds_) p = clampPosition(p.x, p.y, bounds_);
  view->x = p.x;
  view->y = p.y;
}

Point Camera::getPosition() const {
  const engine::Group* view = view_.get();
  return view ? Point{view->x, view->y} : Point{};
}

Point Camera::calculateViewpoint(std::optional<double> x, std::optional<double> y) const {
  const engine::Group* view = view_.get();
  if (!view) return {};
  // A missing coordinate is replaced by the view's position plus half the extent of its content,
  // with an empty box counting as 0.
  if (!x || !y) {
    const engine::Box box = view->localBox();
    if (!x) x = view->x + (box.empty() ? 0 : box.width()) / 2;
    if (!y) y = view->y + (box.empty() ? 0 : box.height()) / 2;
  }
  return {W() / (2 * view->xScale) - *x, H() / (2 * view->yScale) - *y};
}

Point Camera::clampPosition(double x, double y, const std::optional<Bounds>& bounds) const {
  if (!bounds) return {x, y};
  const Bounds& b = *bounds;
  // The view moves against the scroll direction, so `b.x` is its upper limit and the far edge a
  // negative lower one. With x 0, width 2000, offset 0 and W() at 960, a position of 50 becomes 0,
  // -500 stays and -1500 becomes -1040.
  if (b.x < x) {
    x = b.x;
  } else if (std::abs(x) > b.width - b.offset.x - W()) {
    x = -(b.width - b.offset.x - W());
  }
  if (b.y < y) {
    y = b.y;
  } else if (std::abs(y) > b.height - b.offset.y - H()) {
    y = -(b.height - b.offset.y - H());
  }
  return {x, y};
}

void Camera::updateParallaxPositions() {
  const engine::Group* view = view_.get();
  if (!view) return;
  for (auto& [name, layer] : layers_) {
    if (engine::Group* group = layer._view.get()) {
      // The layer lies inside the view, so this shift adds to the view's own. At scale 1 with the
      // view at -100, depth 0 moves fully with the view, depth -0.5 puts the layer at +50 and so
      // shows it at -50, and depth -1 holds it still.
      group->x = view->x * layer._xDepth * view->xScale;
      group->y = view->y * layer._yDepth * view->yScale;
    }
  }
}

Point Camera::getDeltaXY(double x, double y, bool withOffset) const {
  if (withOffset && focus_) {
    // The given offset is preferred to the revised one, so that repeated revisions start from the
    // same base and do not add up.
    const Offset& offset = focus_->offset0 ? *focus_->offset0 : focus_->offset;
    x += offset.x;
    y += offset.y;
  }
  const Point target = calculateViewpoint(x, y);
  const Point now = getPosition();
  return {target.x - now.x, target.y - now.y};
}

bool Camera::reviseFocus() {
  if (!focus_ || !focus_->offset0) return false;
  Node* object = focus_->object.get();
  if (!object) return false;
  const Point delta = getDeltaXY(object->x, object->y, true);
  // Chosen so that following begins without a jump at scale 1. With W() at 960, the view at 0, the
  // object at x = 200 and `offset0` 0, the delta is 480 - 200 - 0 = 280. The next `update` then
  // computes 480 - (200 + 280) = 0, where the view already stands.
  focus_->offset = Offset{focus_->offset0->x + delta.x, focus_->offset0->y + delta.y};
  return true;
}

void Camera::watchTo(const Handle<Node>& object, std::optional<double> stepLimit, std::function<void()> callback) {
  if (!on_) return;
  Node* node = object.get();
  if (!node) return;
  const double limit = stepLimit.value_or(32);
  // Set when the target is the current focus and a callback was given, as in the glide from
  // `start`. Only then is the focus offset counted, the object held in place and the callback run.
  const bool snap = focus_ && focus_->object == object && callback;
  const Point delta = getDeltaXY(node->x, node->y, snap);
  double n = std::max(std::abs(delta.x), std::abs(delta.y));
  // The limit bounds the number of steps, not their length. A delta of (100, 40) with limit 32
  // gives 32 steps of (3.125, 1.25).
  n = std::min(n, limit);
  const int steps = static_cast<int>(std::ceil(n));
  // A view already in place gives n = 0; returning here also avoids the division by n below.
  if (steps <= 0) {
    if (snap) callback();
    return;
  }
  glideStep(object, Point{node->x, node->y}, snap, delta.x / n, delta.y / n, steps, 0,
            snap ? std::move(callback) : std::function<void()>{});
}

// Makes one step as a 1 ms tween, whose completion starts the next until `n` are done. If the view
// has gone, the chain ends without the callback.
void Camera::glideStep(Handle<Node> object, Point home, bool snap, double dx, double dy, int n, int done,
                       std::function<void()> callback) {
  engine::Group* view = view_.get();
  if (!view) return;
  // The step sizes were computed for the object's place at the start, so an object that moves
  // meanwhile is put back before each step.
  if (snap) {
    if (Node* node = object.get()) {
      node->x = home.x;
      node->y = home.y;
    }
  }
  engine::TweenSpec spec;
  spec.target = view_;
  spec.to.x = view->x + dx;
  spec.to.y = view->y + dy;
  spec.time = 1;
  spec.owner = view_.owner();
  spec.onComplete = [this, object, home, snap, dx, dy, n, done, callback] {
    if (bounds_) {
      if (engine::Group* v = view_.get()) {
        const Point p = clampPosition(v->x, v->y);
        v->x = p.x;
        v->y = p.y;
      }
    }
    updateParallaxPositions();
    if (done + 1 < n) {
      glideStep(object, home, snap, dx, dy, n, done + 1, callback);
    } else if (callback) {
      callback();
    }
  };
  // The engine's own tweens, not the application's manager: a glide is not held by a pause.
  engine_.plain().tween(spec);
}

// Applies neither bounds nor parallax, and while a focus object is being followed the next
// `update` overwrites the result.
void Camera::move(double dx, double dy) {
  if (view_) {
    view_->x += dx;
    view_->y += dy;
  }
}

void Camera::setScale(double sx, std::optional<double> sy) {
  if (view_) {
    view_->xScale = sx;
    view_->yScale = sy.value_or(sx);
  }
}

void Camera::scale(double sx, std::optional<double> sy) {
  if (view_) view_->scale(sx, sy.value_or(sx));
}

Point Camera::getScale() const {
  const engine::Group* view = view_.get();
  return view ? Point{view->xScale, view->yScale} : Point{1, 1};
}

void Camera::setRotation(double degrees) {
  if (view_) view_->rotation = degrees;
}

void Camera::rotate(double degrees) {
  if (view_) view_->rotation += degrees;
}

double Camera::getRotation() const {
  const engine::Group* view = view_.get();
  return view ? view->rotation : 0;
}

void Camera::setContentSize(double width, double height) { contentSize_ = Point{width, height}; }

Point Camera::getContentSize() const {
  if (contentSize_) return *contentSize_;
  const engine::Group* view = view_.get();
  if (!view) return {};
  const engine::Box box = view->localBox();
  return box.empty() ? Point{} : Point{box.width(), box.height()};
}

engine::TweenHandle Camera::transitionTo(Transition params) {
  // One transition at a time: the earlier one is cancelled so that two tweens do not pull at the
  // same view.
  engine_.plain().cancel(transition_);
  engine::Group* view = view_.get();
  if (!view) return {};
  engine::TweenSpec spec;
  spec.target = view_;
  // Uses the scale at the time of the call, even when the same transition also changes the scale.
  if (params.x) spec.to.x = *params.x * view->xScale;
  if (params.y) spec.to.y = *params.y * view->yScale;
  spec.to.xScale = params.xScale;
  spec.to.yScale = params.yScale;
  spec.to.rotation = params.rotation;
  spec.to.alpha = params.alpha;
  spec.time = params.time;
  spec.delay = params.delay;
  spec.onComplete = std::move(params.onComplete);
  spec.owner = view_.owner();
  transition_ = engine_.plain().tween(spec);
  return transition_;
}

void Camera::drag(const engine::TouchEvent& event) {
  engine_.plain().cancel(transition_);
  engine::Group* view = view_.get();
  if (!view) return;
  if (event.phase == engine::TouchPhase::Began) {
    // Keeps the distance from the view to the finger, so the view does not jump when grabbed. A
    // touch at 300 with the view at -50 stores 350; moving to 320 puts the view at -30.
    dragFrom_ = Point{event.x - view->x, event.y - view->y};
  } else if (event.phase == engine::TouchPhase::Moved) {
    // A move that arrives without a beginning takes its grab point here, so this first event
    // leaves the view in place.
    if (!dragFrom_) dragFrom_ = Point{event.x - view->x, event.y - view->y};
    Point p{event.x - dragFrom_->x, event.y - dragFrom_->y};
    if (bounds_) p = clampPosition(p.x, p.y);
    view->x = p.x;
    view->y = p.y;
    updateParallaxPositions();
  }
}

void Camera::cleanUp() {
  // Has to come before `on_` is cleared, because `stop` does nothing once the camera is off.
  stop();
  on_ = false;
  if (frameListener_) engine_.removeFrameListener(frameListener_);
  frameListener_ = 0;
  running_ = false;
  engine_.plain().cancel(transition_);
  for (auto& [name, layer] : layers_) {
    if (engine::Group* group = layer._view.get()) group->removeSelf();
  }
  layers_.clear();
  if (engine::Group* view = view_.get()) view->removeSelf();
  // With the handles and layers emptied, a second call, such as the destructor's after an explicit
  // one, finds nothing left to remove.
  view_.reset();
  focus_.reset();
}

}  // namespace game
