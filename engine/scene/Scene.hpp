#pragma once
// A screen or popup. The scene manager makes its view (a group it owns) and calls the six hooks,
// each exactly once per transition. The scene object itself lives as long as the manager: its
// view can be destroyed (purge) and built again by a later onCreate.
#include <cstdint>
#include <string>

#include "engine/core/Owner.hpp"
#include "engine/display/Group.hpp"
#include "engine/storage/Value.hpp"

namespace engine {

class Engine;
class SceneManager;

enum class SceneState {
  /// No view.
  Destroyed,
  /// View built (pre-loaded or entering), not yet shown.
  Created,
  /// Fading in.
  Entering,
  /// The current scene, or the overlay shown.
  Shown,
  /// Fading out.
  Exiting,
  /// Replaced but not purged: the view exists, hidden.
  Hidden,
};

class Scene {
 public:
  virtual ~Scene() = default;

  /// The view does not exist and is needed: build it. Parameters come only with the go-to or
  /// show request that creates the scene (a pre-loaded scene gets none).
  virtual void onCreate(Group& view, const Value& params) {
    (void)view;
    (void)params;
  }
  /// On screen, after the transition.
  virtual void onEnter() {}
  /// About to be replaced (or hidden, for an overlay).
  virtual void onExit() {}
  /// The view is being destroyed.
  virtual void onDestroy() {}
  /// An overlay has been shown above this scene.
  virtual void onOverlayShown(const std::string& overlayName) { (void)overlayName; }
  /// The overlay above this scene has been hidden.
  virtual void onOverlayHidden(const std::string& overlayName) { (void)overlayName; }

  const std::string& name() const { return name_; }
  Handle<Group> view() const { return view_; }
  SceneState state() const { return state_; }
  /// Timers, tweens and listeners owned by the scene end when its view is destroyed.
  Owner owner() const { return owner_; }
  Engine& engine() const { return *engine_; }

 private:
  friend class SceneManager;
  std::string name_;
  Handle<Group> view_;
  SceneState state_ = SceneState::Destroyed;
  Owner owner_;
  Engine* engine_ = nullptr;
  // The timing managers' item counts when the view was last built.
  struct BuiltMark {
    uint64_t managed = 0, plain = 0;
  } builtMark_;
};

}  // namespace engine
