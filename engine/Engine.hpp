#pragma once
// The one context the game reaches every engine service through. It owns the services and
// runs the frame loop:
//   input and device events, [Network], timers, tweens, animations, frame listeners,
//   [Physics], [Contacts], scene requests, [Audio], deferred frees, [Render]
// where the bracketed stages are hooks that other services register.
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/Audio.hpp"
#include "engine/core/AppEvents.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/Config.hpp"
#include "engine/core/FrameLog.hpp"
#include "engine/core/ListenerList.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/ResourcePaths.hpp"
#include "engine/device/Services.hpp"
#include "engine/display/Display.hpp"
#include "engine/input/DeviceEvents.hpp"
#include "engine/input/KeyTouches.hpp"
#include "engine/input/TouchDispatcher.hpp"
#include "engine/native/Native.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/timing/TimerManager.hpp"

namespace engine {

/// Slots of the frame for services written elsewhere.
enum class Stage { Input, Network, Physics, Contacts, Audio, Render };

struct FrameEvent {
  /// Application time at this frame, in ms.
  double time = 0;
  /// Length of this frame in ms.
  double delta = 0;
  long long frame = 0;
};

class Engine {
 public:
  explicit Engine(Config config);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  const Config& config() const { return config_; }
  Log& log() { return log_; }
  /// The frame-time record (inactive unless opened).
  FrameLog& frameLog() { return frameLog_; }
  const Clock& clock() const { return clock_; }
  Random& random() { return random_; }
  const ResourcePaths& resources() const { return resources_; }
  Display& display() { return *display_; }
  TouchDispatcher& touch() { return *touch_; }
  /// Keys bound to a touch held on an object (see keyEvent).
  KeyTouches& keyTouches() { return *keyTouches_; }
  DeviceEvents& device() { return device_; }
  AppEvents& events() { return events_; }
  /// The application-wide manager: pause, resume and cancel all.
  TimerManager& managed() { return *managed_; }
  /// Plain delayed calls and tweens, untouched by the managed manager's pause and cancel.
  TimerManager& plain() { return *plain_; }
  SceneManager& scenes() { return *scenes_; }
  /// Alerts, the text field, the list widget and web addresses.
  Native& native() { return *native_; }
  /// Files, HTTP, the device profile and clock, and the service settings. They exist once
  /// startServices() has succeeded; asking before that throws std::logic_error.
  Services& services();
  bool hasServices() const { return services_ != nullptr; }
  /// Builds the services from the configuration (folders, --device keys, settings file) and runs
  /// HTTP at the network stage of each frame. False, with a message naming the option or file at
  /// fault, when they cannot start.
  bool startServices(std::string* error = nullptr);
  /// Bodies on display objects; the world steps at the physics stage and its contacts are
  /// delivered at the contacts stage of each frame.
  physics::Physics& physics() { return *physics_; }
  /// Channels, volumes and sounds. Until startAudio() it plays nothing and only logs.
  audio::Audio& audio() { return *audio_; }
  /// Opens the sound output for the run: `output` (the backend's choice) unless headless, which
  /// keeps the silent output. Call before any sound is loaded.
  void startAudio(std::unique_ptr<audio::AudioBackend> output = nullptr);

  // The content area.
  int contentWidth() const { return display_->contentWidth(); }
  int contentHeight() const { return display_->contentHeight(); }
  void setContentSize(int width, int height) { display_->setContentSize(width, height); }
  /// The picture's size in pixels: the named screen of the device, turned on its side (the game
  /// runs in landscape), or else the content area. The content is stretched to fill it.
  ScreenSize screenPixels() const;
  bool screenNamed() const { return services_ && services_->device().screenNamed; }

  /// Called once per frame after timers and tweens, in attach order.
  ListenerId addFrameListener(std::function<void(const FrameEvent&)> listener, Owner owner = {});
  void removeFrameListener(ListenerId id);
  /// A service's hook in one slot of the frame; it receives the frame's length in ms.
  ListenerId addStageHook(Stage stage, std::function<void(double deltaMs)> hook);
  void removeStageHook(Stage stage, ListenerId id);

  /// Ends everything an owner holds: its timers and tweens in both managers and its listeners.
  void releaseOwner(Owner owner);

  // Events from the backend or a script, handled at once.
  void touchEvent(TouchPhase phase, double x, double y, int id = 1);
  /// A key bound in keyTouches() begins or ends its touch; any other key goes to the key
  /// listeners. Returns true when the key was handled.
  bool keyEvent(const KeyEvent& event);
  /// Suspend stops the frames (no time passes for the game), resume starts them again,
  /// exit runs the exit listeners and asks the backend to end.
  void systemEvent(SystemEvent event);
  bool suspended() const { return suspended_; }

  /// Time from the backend: ms of real (or scripted) time. While suspended it is only counted;
  /// otherwise it runs one frame of that length.
  void advance(double deltaMs);
  /// Runs one frame (even while suspended; tests use it).
  void runFrame(double deltaMs);

  /// Asks the backend to end with a status.
  void requestQuit(int status = 0);
  bool quitRequested() const { return quitRequested_; }
  int exitStatus() const { return exitStatus_; }

 private:
  void runStage(Stage stage, double delta);

  Config config_;
  Log log_;
  FrameLog frameLog_;
  Clock clock_;
  Random random_;
  ResourcePaths resources_;
  std::unique_ptr<Display> display_;
  std::unique_ptr<TouchDispatcher> touch_;
  std::unique_ptr<KeyTouches> keyTouches_;
  DeviceEvents device_;
  AppEvents events_;
  std::unique_ptr<TimerManager> managed_;
  std::unique_ptr<TimerManager> plain_;
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<Native> native_;
  ListenerList<std::function<void(const FrameEvent&)>> frameListeners_;
  ListenerList<std::function<void(double)>> stageHooks_[6];
  std::unique_ptr<Services> services_;
  // After the display: bodies and their hosts go before the nodes they follow.
  std::unique_ptr<physics::Physics> physics_;
  std::unique_ptr<audio::Audio> audio_;
  bool suspended_ = false;
  bool quitRequested_ = false;
  int exitStatus_ = 0;
};

}  // namespace engine
