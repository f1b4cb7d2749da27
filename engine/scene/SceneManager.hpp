#pragma once
// Scenes by name: full-screen scenes (with no transition or a fade), modal and non-modal
// overlays (one at a time), pre-load, purge and the previous scene's name. Requests are queued
// and applied at one point of the frame; the hooks run there.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/input/TouchDispatcher.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/storage/Value.hpp"

namespace engine {

using SceneFactory = std::function<std::unique_ptr<Scene>()>;

enum class Transition { None, Fade };

struct GotoOptions {
  Transition effect = Transition::None;
  /// Fade length in ms (out for the first half, in for the second).
  double time = 500;
  Value params;
};

struct OverlayOptions {
  /// Modal: touches never reach what lies below the overlay.
  bool isModal = false;
  Value params;
};

class SceneManager {
 public:
  explicit SceneManager(Engine& engine);
  ~SceneManager();

  /// Registers the factory of a scene name; the scene object is made at its first use.
  void registerScene(const std::string& name, SceneFactory factory);
  bool hasScene(const std::string& name) const { return factories_.count(name) > 0; }

  // Requests, applied at the frame's scene point. A name without a factory logs
  // "scene not built: NAME" and changes nothing.
  void gotoScene(const std::string& name, GotoOptions options = {});
  void showOverlay(const std::string& name, OverlayOptions options = {});
  void hideOverlay();
  /// Builds a scene's view ahead of its entry (onCreate without parameters).
  void loadScene(const std::string& name);
  /// Destroys a scene's view (onDestroy); the current scene and the overlay are never purged.
  void purgeScene(const std::string& name);

  /// The current full-screen scene's name ("" when none).
  std::string currentName() const;
  /// The shown overlay's name ("" when none).
  std::string overlayName() const;
  bool overlayIsModal() const { return overlayModal_; }
  /// The scene that was current before the current one ("" when none).
  const std::string& previousName() const { return previous_; }
  bool transitioning() const { return fade_.active; }
  /// A change of scene or overlay has been asked for and waits for the frame's scene point.
  bool changePending() const;
  /// The scene object of a name, made on demand; nullptr without a factory.
  Scene* scene(const std::string& name);
  const Scene* find(const std::string& name) const;

  /// Brackets the handling of one touch or key event. Of the input events of one frame, only the
  /// first that asks to change scene or overlay is heard: later ones' requests are dropped with a
  /// log line (two fingers lifted on two buttons start one navigation). Requests made in one
  /// event, by timers or by hooks are never dropped.
  void beginInputEvent();
  void endInputEvent();

  /// Frees every scene and its view without running hooks, and forgets the factories and the
  /// queue. The game calls it when it shuts down, while the modules its scenes use still exist.
  void clear();

  /// Applies the queued requests and moves a fade on (frame loop).
  void update();
  /// Applies the queued requests now, unless a fade is under way (they then wait for it). A
  /// suspend calls it, so that what its listeners asked for is on screen when the app comes back.
  void applyPending();
  /// Where touches may go: nowhere below native during a fade, not below a modal overlay.
  TouchGate gate() const;

 private:
  struct Request {
    enum Kind { Goto, Show, Hide, Load, Purge } kind;
    std::string name;
    GotoOptions gotoOptions;
    OverlayOptions overlayOptions;
  };
  struct Fade {
    bool active = false;
    Scene* from = nullptr;
    Scene* to = nullptr;
    double start = 0;
    double time = 0;
  };
  void apply(Request& request);
  /// False when another input event of this frame has asked for a change already.
  bool admitNavigation(const std::string& what);
  void applyGoto(const std::string& name, const GotoOptions& options);
  void applyShow(const std::string& name, const OverlayOptions& options);
  void closeOverlay(bool tellParent);
  void applyPurge(const std::string& name);
  void build(Scene& scene, Layer layer, const Value& params);
  void destroyView(Scene& scene);
  void finishFade();
  Scene* need(const std::string& name);

  Engine& engine_;
  std::map<std::string, SceneFactory> factories_;
  std::map<std::string, std::unique_ptr<Scene>> scenes_;
  std::deque<Request> queue_;
  Scene* current_ = nullptr;
  Scene* overlay_ = nullptr;
  bool overlayModal_ = false;
  std::string previous_;
  Fade fade_;
  uint64_t lastOwner_ = 0;
  int inputDepth_ = 0;
  uint64_t inputSerial_ = 0;
  uint64_t navigatingInput_ = 0;  // the input event that asked for a change this frame, 0 none
};

}  // namespace engine
