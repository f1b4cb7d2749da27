/*
 * Carries scenes through their states from queued requests, with scene objects made on demand by
 * registered factories. Public calls only append to one queue; applyPending takes requests off its
 * front and hands each to an apply method, which builds or destroys views, moves the current and
 * overlay pointers and calls the hooks. A fade is the one change that spans frames: applyGoto
 * starts it, update advances it, finishFade ends it, and the queue waits meanwhile. The current,
 * overlay and fade pointers point into scenes_, whose objects are freed in clear, so purging a
 * view leaves those pointers valid.
 */
#include "engine/scene/SceneManager.hpp"

#include <algorithm>

#include "engine/Engine.hpp"

namespace engine {

SceneManager::SceneManager(Engine& engine) : engine_(engine) {}
SceneManager::~SceneManager() = default;

// The queue, the fade and the scene pointers are emptied first, so nothing refers to a scene while
// the views and then the objects go.
void SceneManager::clear() {
  queue_.clear();
  navigatingInput_ = 0;
  fade_ = Fade{};
  current_ = nullptr;
  overlay_ = nullptr;
  overlayModal_ = false;
  for (auto& [name, scene] : scenes_) destroyView(*scene);
  // Scenes go before the factories, whose captures they may use while being destroyed.
  scenes_.clear();
  factories_.clear();
}

void SceneManager::registerScene(const std::string& name, SceneFactory factory) {
  factories_[name] = std::move(factory);
}

void SceneManager::gotoScene(const std::string& name, GotoOptions options) {
  if (!admitNavigation(name)) return;
  queue_.push_back(Request{Request::Goto, name, std::move(options), {}});
}
void SceneManager::showOverlay(const std::string& name, OverlayOptions options) {
  if (!admitNavigation(name)) return;
  queue_.push_back(Request{Request::Show, name, {}, std::move(options)});
}
void SceneManager::hideOverlay() {
  if (!admitNavigation("hide overlay")) return;
  queue_.push_back(Request{Request::Hide, "", {}, {}});
}

// Calls may nest: only the outermost one takes a new serial. Serials start at 1, which leaves 0
// free to mean that no event has navigated.
void SceneManager::beginInputEvent() {
  if (inputDepth_++ == 0) ++inputSerial_;
}
void SceneManager::endInputEvent() {
  if (inputDepth_ > 0) --inputDepth_;
}

// The first event to ask claims the frame until update resets the claim. If event 7 asks, its
// further requests pass while those of event 8 are dropped. Outside an input event the depth is 0,
// so the request passes and claims nothing.
bool SceneManager::admitNavigation(const std::string& what) {
  if (inputDepth_ == 0) return true;
  if (navigatingInput_ == 0 || navigatingInput_ == inputSerial_) {
    navigatingInput_ = inputSerial_;
    return true;
  }
  engine_.log().line("scene request dropped: " + what + " (another came first this frame)");
  return false;
}
bool SceneManager::changePending() const {
  for (const Request& request : queue_) {
    if (request.kind == Request::Goto || request.kind == Request::Show || request.kind == Request::Hide) return true;
  }
  return false;
}

// Loads and purges skip admitNavigation, so they neither claim the frame for an input event nor
// get dropped, and changePending does not count them.
void SceneManager::loadScene(const std::string& name) { queue_.push_back(Request{Request::Load, name, {}, {}}); }
void SceneManager::purgeScene(const std::string& name) { queue_.push_back(Request{Request::Purge, name, {}, {}}); }

std::string SceneManager::currentName() const { return current_ ? current_->name_ : std::string(); }
std::string SceneManager::overlayName() const { return overlay_ ? overlay_->name_ : std::string(); }

// A factory that returns null leaves nothing stored, so the next call tries it again.
Scene* SceneManager::scene(const std::string& name) {
  if (auto it = scenes_.find(name); it != scenes_.end()) return it->second.get();
  auto factory = factories_.find(name);
  if (factory == factories_.end() || !factory->second) return nullptr;
  std::unique_ptr<Scene> made = factory->second();
  if (!made) return nullptr;
  // Name, engine and owner are set after the factory has run, so a scene's constructor cannot use
  // them; the hooks can. The owner stays the same when the view is rebuilt.
  made->name_ = name;
  made->engine_ = &engine_;
  made->owner_ = Owner{++lastOwner_};
  Scene* raw = made.get();
  scenes_[name] = std::move(made);
  return raw;
}

const Scene* SceneManager::find(const std::string& name) const {
  auto it = scenes_.find(name);
  return it == scenes_.end() ? nullptr : it->second.get();
}

Scene* SceneManager::need(const std::string& name) {
  Scene* s = scene(name);
  if (!s) engine_.log().line("scene not built: " + name);
  return s;
}

// The fade is tested first, so it decides even while a modal overlay is up. A non-modal overlay
// gets the same gate as no overlay.
TouchGate SceneManager::gate() const {
  if (fade_.active) return TouchGate{Layer::Native, false};
  if (overlay_ && overlayModal_) return TouchGate{Layer::Overlay, false};
  return TouchGate{};
}

void SceneManager::update() {
  navigatingInput_ = 0;  // a new frame's input may ask again
  if (fade_.active) {
    // Progress runs from 0 to 1. With a 500 ms fade, 125 ms in gives t = 0.25: the old view is at
    // alpha 0.5 and the new one hidden. At 375 ms, t = 0.75: the old one is at 0 and the new one
    // visible at 0.5.
    const double t = fade_.time > 0 ? (engine_.clock().now() - fade_.start) / fade_.time : 1;
    Group* from = fade_.from ? fade_.from->view_.get() : nullptr;
    Group* to = fade_.to->view_.get();
    if (from) from->alpha = std::clamp(1 - 2 * t, 0.0, 1.0);
    if (to) {
      to->isVisible = t >= 0.5;
      to->alpha = std::clamp(2 * t - 1, 0.0, 1.0);
    }
    if (t < 1) return;  // requests wait for the fade
    finishFade();
  }
  applyPending();
}

void SceneManager::applyPending() {
  // Hooks may queue more requests; they are applied in this same pass, with a guard against
  // scenes that keep asking.
  for (int guard = 0; guard < 64 && !queue_.empty() && !fade_.active; ++guard) {
    // Taken off the queue before it is applied, since the hooks it runs may add to the queue.
    // Whatever is left after 64 rounds, or once a goto starts a fade, waits for a later call.
    Request request = std::move(queue_.front());
    queue_.pop_front();
    apply(request);
  }
}

void SceneManager::apply(Request& request) {
  switch (request.kind) {
    case Request::Goto: applyGoto(request.name, request.gotoOptions); break;
    case Request::Show: applyShow(request.name, request.overlayOptions); break;
    case Request::Hide: closeOverlay(true); break;
    case Request::Load:
      // A scene that already has a view is left as it is, so loading twice runs onCreate once.
      if (Scene* s = need(request.name); s && s->state_ == SceneState::Destroyed) build(*s, Layer::Scene, Value());
      break;
    case Request::Purge: applyPurge(request.name); break;
  }
}

void SceneManager::build(Scene& scene, Layer layer, const Value& params) {
  Display& display = engine_.display();
  scene.view_ = display.newGroup(display.layer(layer));
  scene.view_->isVisible = false;
  scene.state_ = SceneState::Created;
  // Counted before onCreate, so that what the hook arms comes after the mark; applyGoto relies on
  // this to spare it.
  scene.builtMark_ = {engine_.managed().itemsMade(), engine_.plain().itemsMade()};
  scene.onCreate(*scene.view_, params);
  // Its pictures are readied as soon as it is made (a pre-load's long before it shows, a goto's
  // while the fade hides it), so its first frames decode little or nothing.
  if (Group* view = scene.view_.get()) display.warmTextures(*view);
}

// Runs no hook: a caller that wants onDestroy calls it first, while the view still exists. The
// owner's timers and listeners are released before the view they may use.
void SceneManager::destroyView(Scene& scene) {
  engine_.releaseOwner(scene.owner_);
  if (Group* view = scene.view_.get()) view->removeSelf();
  scene.view_.reset();
  scene.state_ = SceneState::Destroyed;
}

// An unknown name or the current scene returns before anything is touched, so an open overlay
// stays up.
void SceneManager::applyGoto(const std::string& name, const GotoOptions& options) {
  Scene* next = need(name);
  if (!next || next == current_) return;
  engine_.display().noteSceneChange();
  // The parent is not told, as it is about to exit itself. If the overlay is the scene being gone
  // to, this destroys its view and the test below builds it again on the scene layer.
  if (overlay_) closeOverlay(false);
  if (next->state_ == SceneState::Destroyed || !next->view_) {
    build(*next, Layer::Scene, options.params);
  }
  Scene* old = current_;
  if (old) {
    old->state_ = SceneState::Exiting;
    // The newcomer is built already (now or by a pre-load): what it armed then outlives this
    // exit's cancel-all. A hidden scene shown again armed nothing new.
    if (next->state_ == SceneState::Created) {
      engine_.managed().spareFromCancelAll(next->builtMark_.managed);
      engine_.plain().spareFromCancelAll(next->builtMark_.plain);
    }
    old->onExit();
    // The exemption must end right after onExit, or it would also hold for later cancel-alls.
    engine_.managed().spareNone();
    engine_.plain().spareNone();
  }
  previous_ = old ? old->name_ : std::string();
  current_ = next;
  // A pre-loaded or hidden view was added earlier and may lie beneath others.
  if (Group* view = next->view_.get()) view->toFront();
  if (options.effect == Transition::Fade && options.time > 0) {
    next->state_ = SceneState::Entering;
    fade_ = Fade{true, old, next, engine_.clock().now(), options.time};
    if (Group* view = next->view_.get()) {
      view->isVisible = false;
      view->alpha = 0;
    }
    return;
  }
  // Without a fade the same record is filled in but left inactive, so finishFade serves both
  // cases.
  fade_ = Fade{false, old, next, 0, 0};
  finishFade();
}

void SceneManager::finishFade() {
  fade_.active = false;
  if (Scene* old = fade_.from; old && old->view_) {
    old->view_->isVisible = false;
    // The fade left this alpha at 0; it is restored for the next time the scene is shown.
    old->view_->alpha = 1;
    old->state_ = SceneState::Hidden;
  } else if (old) {
    old->state_ = SceneState::Destroyed;
  }
  Scene* next = fade_.to;
  // Cleared before onEnter, so requests made in that hook can be applied in the same pass.
  fade_ = Fade{};
  if (!next) return;
  if (Group* view = next->view_.get()) {
    view->isVisible = true;
    view->alpha = 1;
  }
  next->state_ = SceneState::Shown;
  next->onEnter();
}

// Showing the overlay that is already up closes it and builds it anew with the new parameters. The
// current scene cannot be its own overlay.
void SceneManager::applyShow(const std::string& name, const OverlayOptions& options) {
  Scene* next = need(name);
  if (!next || next == current_) return;
  if (overlay_) closeOverlay(true);
  // A pre-load sits on the scene layer and had no parameters, so its view cannot be reused here.
  if (next->state_ != SceneState::Destroyed) destroyView(*next);  // a pre-loaded copy is rebuilt
  build(*next, Layer::Overlay, options.params);
  overlay_ = next;
  overlayModal_ = options.isModal;
  next->view_->isVisible = true;
  next->state_ = SceneState::Shown;
  next->onEnter();
  if (current_ && overlay_ == next) current_->onOverlayShown(name);
}

void SceneManager::closeOverlay(bool tellParent) {
  Scene* old = overlay_;
  if (!old) return;
  // Cleared before the hooks, so overlayName() is already empty while they run. The object
  // outlives its view, which keeps its name usable for the parent's hook.
  overlay_ = nullptr;
  overlayModal_ = false;
  old->state_ = SceneState::Exiting;
  old->onExit();
  old->onDestroy();
  destroyView(*old);
  if (tellParent && current_) current_->onOverlayHidden(old->name_);
}

// Looks only among scenes already made, so purging an unused name neither makes it nor logs. A
// fade's outgoing scene needs no test, because requests wait until the fade ends.
void SceneManager::applyPurge(const std::string& name) {
  auto it = scenes_.find(name);
  if (it == scenes_.end()) return;
  Scene& s = *it->second;
  if (&s == current_ || &s == overlay_ || s.state_ == SceneState::Destroyed) return;
  s.onDestroy();
  destroyView(s);
}

}  // namespace engine
