#pragma once
// `audiobase`, the volume store: three levels (master, music, sound) kept in "audiobase.db",
// applied to the audio channels, and whether each group is audible. Levels run from 0 to 10; a
// negative level is a muted group that keeps its level as the absolute value. The volume applied
// is level / 10.
//
// Channels: 1 and 2 are music; 3, 4, 5 and 6 to 32 follow the sound level. Channels 1 to 5 are
// reserved (never taken for a sound played without a channel).
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/core/ListenerList.hpp"
#include "engine/storage/Value.hpp"

namespace engine {
class Database;
class Engine;
}  // namespace engine

namespace game {

class AudioBase {
 public:
  /// The group names (`type`).
  static constexpr const char* master = "master";
  static constexpr const char* music = "music";
  static constexpr const char* sound = "sound";
  /// The directions of `adjust`.
  static constexpr const char* up = "up";
  static constexpr const char* down = "down";
  static constexpr const char* kDatabase = "audiobase.db";
  static constexpr int kReservedChannels = 5;

  /// Loads the store: reserves channels 1 to 5, pauses all audio on suspend and resumes it on
  /// resume, opens the database (creating what is missing), reads the levels and applies them.
  /// A database that cannot be used now is logged and left as it is; the levels stay at 10 in
  /// memory, and each change tries it again.
  explicit AudioBase(engine::Engine& engine);
  ~AudioBase();
  AudioBase(const AudioBase&) = delete;
  AudioBase& operator=(const AudioBase&) = delete;

  /// The group's level becomes its absolute value; stored and applied.
  void on(const std::string& group);
  /// The group's level becomes minus its absolute value; stored and applied.
  void off(const std::string& group);
  /// "up" raises the level by 1 (to at most 10), "down" lowers it by 1 (to at least 0), a
  /// number from 0 to 10 sets it rounded, anything else sets 0; stored and applied.
  void adjust(const std::string& group, const engine::Value& direction);

  /// True when the group is audible (its level is above 0); all true until the levels are applied.
  bool state(const std::string& group) const;
  /// The group's level (negative while muted); 10 for an unknown group.
  double level(const std::string& group) const;

 private:
  bool openStore(bool quietly);
  void tryStoreAgain();
  void readLevels();
  void apply(const std::string& group);
  void store(const std::string& group);
  bool knows(const std::string& group, const char* operation) const;

  engine::Engine& engine_;
  std::unique_ptr<engine::Database> db_;
  std::map<std::string, double> levels_;
  std::map<std::string, bool> state_;
  /// Groups changed while the store could not be used.
  std::set<std::string> changedWithoutStore_;
  engine::ListenerId suspendListener_ = 0;
};

}  // namespace game
