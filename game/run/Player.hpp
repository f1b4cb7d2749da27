#pragma once
// `Player` (`grpPlayer`): draws the player's aircraft. For every run it builds one group: the
// animated flight sprite of the character and, around it, the effect sprites that the run
// switches on and off by name ("shield", "X2", "magnet", "hit", "electric", "headstart", "power",
// "aoe", "hurt"). It keeps no game state: no life, no power-up durations, no timers other than
// those of its own blinks, hiding and smoke.
#include <array>
#include <string>
#include <vector>

#include "engine/Engine.hpp"

namespace game {

class Camera;
class Registry;

class Player {
 public:
  explicit Player(Registry& registry);
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  /// Builds the aircraft of character `figure` (1 to 10; others fly as 1) in `parent`, starts its
  /// flight and returns its group. Replaces every reference to an earlier aircraft. Smoke puffs
  /// go into the camera's layer "smoke" (none without a camera).
  engine::Handle<engine::Group> init(int figure, engine::Group& parent, Camera* camera = nullptr);

  /// The camera whose layer "smoke" takes the hurt smoke (null: no smoke).
  void setCamera(Camera* camera) { camera_ = camera; }

  /// The flight sprite (the run sizes the aircraft's body from it).
  engine::Handle<engine::Sprite> imgPlayer() const { return flight_; }
  engine::Handle<engine::Group> group() const { return group_; }
  /// `imgEffectShield`: the shield bubble.
  engine::Handle<engine::Sprite> imgEffectShield() const { return shield_; }

  /// Switch an effect on, off, or into its 2000 ms warning blink; unknown names do nothing.
  void play(const std::string& effect);
  void stop(const std::string& effect);
  void special(const std::string& effect);

  /// Stop and restart the flight sprite's animation.
  void pause();
  void resume();

  /// Whether the hurt smoke is being made.
  bool hurt() const { return smokeListener_ != 0; }
  /// The fire sprites' offsets drawn at init.
  const std::array<engine::Point, 3>& fireOffsets() const { return fireOffsets_; }
  engine::Handle<engine::Sprite> effect(const std::string& name) const;

  /// The flight frames of a character: "go" and "electric" frame names with their pass times.
  struct FlightFrames {
    std::vector<std::string> go;
    double goTime = 200;
    std::vector<std::string> electric;
    double electricTime = 200;
  };
  static FlightFrames flightFrames(int figure);
  /// The two flight sequences of a character on the game sheet ("go" first).
  static std::vector<engine::SpriteSequence> flightSequences(const engine::SpriteSheet& sheet, int figure);

 private:
  engine::Handle<engine::Sprite> makeEffect(engine::Group& group, const engine::SheetRef& sheet,
                                            const std::vector<std::string>& frames, double time, int loops,
                                            double scale, engine::Point offset, double alpha, bool hidden);
  void blink(engine::Handle<engine::Sprite> sprite, engine::TimerHandle& handle, double low, double normal);
  void startSmoke();
  void stopSmoke();
  void puff();
  engine::SheetRef gameSheet() const;

  Registry& r_;
  engine::Engine& engine_;
  engine::SheetRef special_;
  Camera* camera_ = nullptr;
  engine::Handle<engine::Group> group_;
  engine::Handle<engine::Sprite> flight_;
  engine::Handle<engine::Sprite> headstart_, aoe_, double_, magnet_, electric_, hit_, shield_, power_;
  std::array<engine::Handle<engine::Sprite>, 3> fire_;
  std::array<engine::Point, 3> fireOffsets_{};
  engine::TimerHandle magnetBlink_, doubleBlink_, shieldBlink_;
  engine::ListenerId smokeListener_ = 0;
  engine::Point lastPuffAt_{};
};

}  // namespace game
