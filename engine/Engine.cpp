/*
 * Builds the engine's services in dependency order and turns time and input from outside into
 * frames. advance() feeds the clock and, unless the engine is suspended or a quit was requested,
 * calls runFrame(), which runs timers, tweens, animations, frame listeners, scene requests and
 * stage hooks in a fixed order. Physics and audio join the frame as stage hooks from the
 * constructor, the network once startServices() has succeeded. Touch, key and system events are
 * handled as they arrive, without waiting for a frame.
 */
#include "engine/Engine.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/audio/NullAudioBackend.hpp"
#include "engine/native/Native.hpp"

namespace engine {

// Members are initialised in the order the header declares them, and several take a reference to
// an earlier one. The scene manager and Native receive the engine while physics_ and audio_ are
// still null, so their constructors must not use those. Without a configured seed the generator
// gets 0.
Engine::Engine(Config config)
    : config_(std::move(config)),
      random_(config_.seed.value_or(0)),
      resources_(config_.resourcesDir),
      display_(std::make_unique<Display>(log_, resources_)),
      touch_(std::make_unique<TouchDispatcher>(*display_, clock_)),
      keyTouches_(std::make_unique<KeyTouches>(*touch_)),
      managed_(std::make_unique<TimerManager>(clock_)),
      plain_(std::make_unique<TimerManager>(clock_)),
      scenes_(std::make_unique<SceneManager>(*this)),
      native_(std::make_unique<Native>(*this)) {
  display_->setContentSize(config_.contentWidth, config_.contentHeight);
  // A node that goes takes its timers, tweens and listeners with it.
  display_->onNodeGone([this](Node& node) { releaseOwner(node.owner()); });
  // Native is asked first: while it blocks touches, its layer is the gate whatever the scenes
  // would answer.
  touch_->setGate([this] {
    if (native_->blocksTouches()) return TouchGate{Layer::Native, false};
    return scenes_->gate();
  });
  physics_ = std::make_unique<physics::Physics>(log_, *display_);
  addStageHook(Stage::Physics, [this](double delta) { physics_->world().stepFor(delta); });
  addStageHook(Stage::Contacts, [this](double) { physics_->world().deliverContacts(); });
  audio_ = std::make_unique<audio::Audio>(log_, std::make_unique<audio::NullAudioBackend>(log_), config_.resourcesDir);
  addStageHook(Stage::Audio, [this](double delta) { audio_->update(delta); });
}

void Engine::startAudio(std::unique_ptr<audio::AudioBackend> output) {
  // A headless run or a null output keeps the NullAudioBackend given in the constructor.
  if (!config_.headless && output) audio_->useBackend(std::move(output));
}

Engine::~Engine() {
  // Scenes first: their hooks may still reach the display and the timers.
  scenes_.reset();
  native_.reset();
}

ListenerId Engine::addFrameListener(std::function<void(const FrameEvent&)> listener, Owner owner) {
  return frameListeners_.add(std::move(listener), owner);
}

void Engine::removeFrameListener(ListenerId id) { frameListeners_.remove(id); }

ListenerId Engine::addStageHook(Stage stage, std::function<void(double)> hook) {
  return stageHooks_[static_cast<int>(stage)].add(std::move(hook));
}

ScreenSize Engine::screenPixels() const {
  if (!screenNamed()) return {contentWidth(), contentHeight()};
  const ScreenSize screen = services_->device().screen;
  // The longer side becomes the width: a device screen of 1080 by 1920 gives 1920 by 1080.
  return {std::max(screen.width, screen.height), std::min(screen.width, screen.height)};
}

Services& Engine::services() {
  if (!services_) throw std::logic_error("engine services used before startServices()");
  return *services_;
}

bool Engine::startServices(std::string* error) {
  // A second call changes nothing. After a failure services_ stays null, so the call can be
  // repeated, and the network hook is added just once, on success.
  if (services_) return true;
  ServicesConfig services;
  services.folders = {config_.docsDir, config_.resourcesDir};
  services.settingsPath = config_.settingsFile;
  services.device = config_.device;
  services.headless = config_.headless;
  // The device's date moves on while the app is suspended, so it follows all the time fed.
  services.appClockMs = [this] { return clock_.fedTotal(); };
  services.log = &log_;
  services_ = Services::create(services, error);
  if (!services_) return false;
  addStageHook(Stage::Network, [this](double) { services_->poll(); });
  return true;
}

void Engine::removeStageHook(Stage stage, ListenerId id) { stageHooks_[static_cast<int>(stage)].remove(id); }

void Engine::releaseOwner(Owner owner) {
  // Stage hooks are added without an owner, so they stay until removeStageHook().
  if (!owner) return;
  managed_->cancelOwnedBy(owner);
  plain_->cancelOwnedBy(owner);
  frameListeners_.removeOwnedBy(owner);
  events_.removeOwnedBy(owner);
  device_.removeOwnedBy(owner);
  touch_->removeOwnedBy(owner);
}

void Engine::touchEvent(TouchPhase phase, double x, double y, int id) {
  scenes_->beginInputEvent();
  touch_->dispatch(phase, x, y, id);
  scenes_->endInputEvent();
}

bool Engine::keyEvent(const KeyEvent& event) {
  scenes_->beginInputEvent();
  // A key that keyTouches_ handles never reaches the device's key listeners.
  const bool handled = keyTouches_->handle(event) || device_.dispatchKey(event);
  scenes_->endInputEvent();
  return handled;
}

void Engine::systemEvent(SystemEvent event) {
  switch (event) {
    case SystemEvent::Suspend:
      if (suspended_) return;
      touch_->cancelAll();
      device_.dispatchSystem(event);
      // What the listeners asked for (a game's pause screen) is in place before the app sleeps,
      // so no frame of the old screen runs when it comes back.
      scenes_->applyPending();
      // Set after the listeners have run, and cleared before them on resume, so in both cases they
      // see suspended() as false.
      suspended_ = true;
      break;
    case SystemEvent::Resume:
      if (!suspended_) return;
      suspended_ = false;
      device_.dispatchSystem(event);
      break;
    case SystemEvent::Exit:
      device_.dispatchSystem(event);
      requestQuit(0);
      break;
    case SystemEvent::MemoryWarning: device_.dispatchSystem(event); break;
  }
}

void Engine::advance(double deltaMs) {
  // Fed before the test, so 5000 ms spent suspended still count in fedTotal(), though
  // advanceFrame() never receives them.
  clock_.feed(deltaMs);
  if (suspended_ || quitRequested_) return;
  runFrame(deltaMs);
}

void Engine::runStage(Stage stage, double delta) {
  stageHooks_[static_cast<int>(stage)].dispatch([delta](std::function<void(double)>& hook) {
    hook(delta);
    return false;
  });
}

// The order matters: contacts come before scenes_->update(), so a scene change requested by a
// contact is seen in the same frame, and deferred frees are flushed before the render stage.
void Engine::runFrame(double deltaMs) {
  frameLog_.updateBegins();
  clock_.advanceFrame(deltaMs);
  runStage(Stage::Input, deltaMs);
  runStage(Stage::Network, deltaMs);
  managed_->updateTimers();
  plain_->updateTimers();
  managed_->updateTweens();
  plain_->updateTweens();
  display_->advanceAnimations(clock_.now());
  const FrameEvent frame{clock_.now(), deltaMs, clock_.frames()};
  frameListeners_.dispatch([&](std::function<void(const FrameEvent&)>& fn) {
    fn(frame);
    return false;
  });
  runStage(Stage::Physics, deltaMs);
  runStage(Stage::Contacts, deltaMs);
  scenes_->update();
  runStage(Stage::Audio, deltaMs);
  display_->flushFrees();
  runStage(Stage::Render, deltaMs);
  frameLog_.updateEnds(clock_.frames());
}

void Engine::requestQuit(int status) {
  // A frame in progress still runs to its end; advance() starts no further one. The last call
  // decides the status.
  quitRequested_ = true;
  exitStatus_ = status;
}

}  // namespace engine
