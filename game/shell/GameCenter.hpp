#pragma once
// `G_plugin/gameCenter`, the game-service facade: signs the player in, submits the two leaderboard
// scores, unlocks achievements and opens the service's screens. Game Center on iOS, Google Play
// games services on Google Play builds, GameCircle (the native side `amazonCall`) on Amazon
// builds; on every other build it does nothing.
//
// The consent record "GPGS" keeps, across launches, whether a Google Play build has asked its
// first-launch question (`isInited`) and whether the player agreed (`GGC`). `isLoggedToGC` in the
// registry says whether the player is signed in; it is set only when the service says so.
#include <optional>
#include <string>
#include <string_view>

#include "engine/native/Native.hpp"
#include "engine/storage/Value.hpp"
#include "game/shell/platform/PlatformEvent.hpp"

namespace game {

class Registry;
class Record;
struct RE;

class GameCenter {
 public:
  /// Creates or loads the "GPGS" record and sets `isLoggedToGC` to false. Needs `Stashling`.
  explicit GameCenter(Registry& r);
  ~GameCenter();
  GameCenter(const GameCenter&) = delete;
  GameCenter& operator=(const GameCenter&) = delete;

  /// Enables Game Center (gc) and Google Play games services (google), only for the value true,
  /// and signs in as the build calls for.
  void init(const engine::Value& gc, const engine::Value& google);
  /// "setHighScore" (value: the score) or "unlockAchievement" (value: an optional percentage)
  /// for the item of an identifier table; the listener hears the service's answer.
  void request(std::string_view kind, const engine::Value& ids, const engine::Value& value = {},
               platform::PlatformListener listener = {});
  /// Opens "leaderboards", "achievements" or "friendRequest", or signs in first.
  void show(std::string_view kind);

  /// The identifier of the running platform in a table (Game Center's, Google's, GameCircle's
  /// in this order); nothing when the item does not exist there or the build has no service.
  static std::optional<std::string> identifierFor(const RE& re, const engine::Value& ids);

  Record& consent() { return consent_; }

 private:
  void signInToGameCenter();
  void signInToGoogle();
  void connectToGoogle();
  void failed(const char* message);
  bool serviceEnabled() const;

  Registry& r_;
  Record& consent_;
  bool gameCenterEnabled_ = false;
  bool googleEnabled_ = false;
  engine::AlertHandle question_;
};

}  // namespace game
