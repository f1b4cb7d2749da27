#pragma once
// The in-run tutorial's prompts: a picture that shows how to steer, a word of praise, and at the
// stick a hand and an animated hint. The segment choice calls the three steps when it picks the
// first top-target segment, the first bottom-target segment and its first regular segment; each
// step happens once per run. The end marks the tutorial done in the game record (`isHelp` 1).
#include "engine/display/Display.hpp"
#include "engine/timing/TimerManager.hpp"

namespace game::run {

class SceneGame;

class Tutorial {
 public:
  /// The praise shows this long, and at the end switches to "enjoy" after the first interval.
  static constexpr double kPraiseMs = 1000;
  static constexpr double kEndPraiseMs = 2000;
  /// One rocking swing of the tilt picture: to ±20° and back.
  static constexpr double kRockMs = 3000;
  static constexpr double kRockDegrees = 20;

  /// Hooks itself into the run's world, whose segment choice calls the steps.
  explicit Tutorial(SceneGame& scene);

  /// `showTopPrompt`: builds the prompts and asks for a climb to the top target.
  void showTopPrompt();
  /// `showBottomPrompt`: praise, then asks for a dive to the bottom target.
  void showBottomPrompt();
  /// The prompts' part of `endTutorial`: praise, the prompts hidden, `isHelp` 1. Nothing when the
  /// tutorial did not run in this run.
  void endTutorial();
  /// The run's view is freed: the next run builds the prompts afresh.
  void drop();

  // The prompts (empty before the first top prompt of a run).
  engine::Handle<engine::Sprite> picture, praise, stickHint;
  engine::Handle<engine::Image> hand;

 private:
  bool build();
  bool tiltSteering() const;
  void rock(double degrees);
  void stopRocking();
  void showPraise(const char* sequence);

  SceneGame& scene_;
  engine::TimerHandle rocking_;
  engine::TimerHandle praiseSwitch_, praiseHide_;
};

}  // namespace game::run
