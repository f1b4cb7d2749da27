/*
 * Keeps three signed volume levels in memory, mirrors them to a database and turns them into
 * channel volumes. Each change takes the same path: check the group name, retry a store that is
 * not open, alter the level, write it, apply it. While there is no store the levels in memory go
 * on working, and the changed groups are remembered for the moment it opens.
 */
#include "game/shell/AudioBase.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Engine.hpp"
#include "engine/storage/Database.hpp"
#include "game/shell/StoreFile.hpp"

namespace game {
namespace {

constexpr const char* kGroups[] = {AudioBase::master, AudioBase::music, AudioBase::sound};
constexpr double kFullLevel = 10;

}  // namespace

AudioBase::AudioBase(engine::Engine& engine) : engine_(engine) {
  // The defaults come first, so the three groups exist in `levels_` even when the store gives no
  // value for them.
  for (const char* group : kGroups) {
    levels_[group] = kFullLevel;
    state_[group] = true;
  }
  engine::audio::Audio& audio = engine_.audio();
  audio.reserveChannels(kReservedChannels);
  suspendListener_ = engine_.device().addSystemListener([&audio](engine::SystemEvent event) {
    if (event == engine::SystemEvent::Suspend) audio.pauseAll();
    if (event == engine::SystemEvent::Resume) audio.resumeAll();
  });
  // Only this first attempt logs a failure; the retries are quiet, otherwise each volume change
  // would repeat the line.
  openStore(false);
  readLevels();
  for (const char* group : kGroups) apply(group);
}

AudioBase::~AudioBase() { engine_.device().removeSystemListener(suspendListener_); }

// Each part is made only when it is missing, so a first launch cut at any point leaves a store
// that the next launch completes.
bool AudioBase::openStore(bool quietly) {
  std::string error;
  db_ = game::openStore(engine_, "[audiobase]:", kDatabase, {"audios", {"name", "value"}}, &error);
  engine::QueryResult made;
  if (db_) made = db_->run("CREATE TABLE IF NOT EXISTS audios (name text PRIMARY KEY, value)");
  for (const char* group : kGroups) {
    if (!made) break;
    // The name is the primary key, so a level saved earlier is kept and only a missing row gets
    // 10.
    made = db_->run("INSERT OR IGNORE INTO audios (name, value) VALUES (?, ?)", {group, kFullLevel});
  }
  if (db_ && made) return true;
  if (!quietly) {
    engine_.log().line("[audiobase]: cannot use " + std::string(kDatabase) + " now (" + (db_ ? made.error : error) +
                       "); it is left as it is, the volumes live in memory until it can be used");
  }
  // A database that opened but could not get its table or rows is dropped too, because the other
  // methods take a non-null `db_` as a usable store.
  db_.reset();
  return false;
}

// A store that could not be opened (a full disk, a folder made read-only) is tried again at each
// change. Once it opens, the saved levels apply again, except those the player changed meanwhile,
// which it takes.
void AudioBase::tryStoreAgain() {
  // Callers run this before they alter the level, so an "up" that reopens the store steps from the
  // saved level, not from the default.
  if (db_ || !openStore(true)) return;
  // readLevels overwrites `levels_`, hence the copy. Example: music 6 and sound 8 are saved, and
  // the player set music to 9 without the store. Reading gives 6 and 8, then music goes back to 9
  // and is written, while sound stays 8.
  const std::map<std::string, double> meanwhile = levels_;
  readLevels();
  for (const std::string& group : changedWithoutStore_) {
    levels_[group] = meanwhile.at(group);
    store(group);
  }
  changedWithoutStore_.clear();
  engine_.log().line("[audiobase]: " + std::string(kDatabase) + " can be used again");
  for (const char* group : kGroups) apply(group);
}

void AudioBase::readLevels() {
  if (!db_) return;
  for (const char* group : kGroups) {
    engine::QueryResult row = db_->run("SELECT value FROM audios WHERE name = ?", {group});
    const engine::Value& value = row.scalar();
    // A failed query or an empty value leaves the level in memory as it was.
    if (!row || value.isNil()) continue;
    if (!value.isNumber()) {
      engine_.log().line("[audiobase]: the " + std::string(group) + " level \"" + engine::logSafe(value.toString()) +
                         "\" is not a number; it counts as 10");
      continue;
    }
    // A stored 25 becomes 10 and -12 becomes -10; the sign survives, so a muted group stays muted.
    levels_[group] = std::clamp(value.asNumber(), -kFullLevel, kFullLevel);
  }
}

// A level of 7 gives volume 0.7. Both -7 and 0 give volume 0 and a false state, but -7 still holds
// the level to return to.
void AudioBase::apply(const std::string& group) {
  const double level = levels_[group];
  const bool audible = level > 0;
  const float volume = audible ? static_cast<float>(level / kFullLevel) : 0.0f;
  engine::audio::Audio& audio = engine_.audio();
  if (group == master) {
    audio.setMasterVolume(volume);
  } else if (group == music) {
    for (int channel : {1, 2}) audio.setVolume(channel, volume);
  } else {
    for (int channel = 3; channel <= engine::audio::kChannelCount; ++channel) audio.setVolume(channel, volume);
  }
  state_[group] = audible;
}

void AudioBase::store(const std::string& group) {
  if (!db_) {
    changedWithoutStore_.insert(group);
    return;
  }
  // The signed level is written, so muting lasts over a restart.
  engine::QueryResult done = db_->run("UPDATE audios SET value = ? WHERE name = ?", {levels_[group], group});
  if (!done) engine_.log().line("[audiobase]: the " + group + " level was not stored: " + done.error);
}

// Must come before any change: `levels_[group]` would add an entry for an unknown name, and apply
// would treat that name as the sound group.
bool AudioBase::knows(const std::string& group, const char* operation) const {
  if (levels_.count(group)) return true;
  engine_.log().line("[audiobase]: " + std::string(operation) + " of an unknown group \"" + group + "\"");
  return false;
}

void AudioBase::on(const std::string& group) {
  if (!knows(group, "on")) return;
  tryStoreAgain();
  // -7 becomes 7 again; a level of 0 stays 0 and so remains inaudible.
  levels_[group] = std::abs(levels_[group]);
  store(group);
  apply(group);
}

void AudioBase::off(const std::string& group) {
  if (!knows(group, "off")) return;
  tryStoreAgain();
  levels_[group] = -std::abs(levels_[group]);
  store(group);
  apply(group);
}

void AudioBase::adjust(const std::string& group, const engine::Value& direction) {
  if (!knows(group, "adjust")) return;
  tryStoreAgain();
  double& level = levels_[group];
  if (direction == engine::Value(up)) {
    level = std::min(level + 1, kFullLevel);
  } else if (direction == engine::Value(down)) {
    level = std::max(level - 1, 0.0);
  } else if (direction.isNumber() && direction.asNumber() >= 0 && direction.asNumber() <= kFullLevel) {
    // 3.6 is stored as 4. A number outside the range is not clamped but falls to the last branch,
    // so 12 gives 0.
    level = std::round(direction.asNumber());
  } else {
    level = 0;
  }
  store(group);
  apply(group);
}

bool AudioBase::state(const std::string& group) const {
  // An unknown group counts as not audible, and find keeps the lookup from adding it.
  auto it = state_.find(group);
  return it != state_.end() && it->second;
}

double AudioBase::level(const std::string& group) const {
  auto it = levels_.find(group);
  return it == levels_.end() ? kFullLevel : it->second;
}

}  // namespace game
