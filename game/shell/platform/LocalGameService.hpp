#pragma once
// A local stand-in for the platform's game service (Game Center, Google Play games services and
// GameCircle alike). It signs the player in (or refuses, when told to), keeps submitted scores
// (the best per leaderboard) and unlocked achievements in "LocalGameService.json" in the
// documents folder, and shows them in a plain engine-drawn panel. Answers arrive on a later
// frame, as a real service's would.
#include <map>
#include <optional>
#include <string>

#include "game/shell/platform/PlatformEvent.hpp"
#include "game/shell/platform/ServicePanel.hpp"

namespace engine {
class FileSystem;
}

namespace game::platform {

class LocalGameService {
 public:
  static constexpr const char* kFileName = "LocalGameService.json";

  /// Reads the kept scores and achievements from the documents folder.
  LocalGameService(engine::Engine& engine, engine::FileSystem& files, std::string documentsFolder,
                   const PanelTexts& texts);

  /// From now on every sign-in is refused (or accepted again).
  void setRefuseSignIn(bool refuse) { refuseSignIn_ = refuse; }
  bool refusesSignIn() const { return refuseSignIn_; }
  bool signedIn() const { return signedIn_; }

  /// Signs in for a provider ("gamecenter" or "google"). The answer's `data` carries the player
  /// (`playerID`, `alias`) when it worked; otherwise it is an error.
  void init(const std::string& provider, PlatformListener listener);
  /// "login" (params `userInitiated`), "setHighScore" (params `localPlayerScore` with `category`
  /// and `value`) or "unlockAchievement" (params `achievement` with `identifier` and an optional
  /// `percentComplete`). Scores and achievements need a signed-in player.
  void request(const std::string& kind, const engine::Value& params, PlatformListener listener);
  /// Keeps a score for a leaderboard without asking for a sign-in (the GameCircle path).
  void submitScore(const std::string& leaderboard, double value);
  /// Opens the panel: "leaderboards", "achievements" or "friendRequest".
  void show(const std::string& kind);
  ServicePanel& panel() { return panel_; }

  std::optional<double> bestScore(const std::string& leaderboard) const;
  /// The parameters of the last score or achievement request (for tests).
  const engine::Value& lastRequest() const { return lastRequest_; }
  std::optional<double> achievementPercent(const std::string& achievement) const;

 private:
  void answer(PlatformListener listener, PlatformEvent event);
  void keepScore(const std::string& leaderboard, double value);
  void load();
  void save();

  engine::Engine& engine_;
  engine::FileSystem& files_;
  std::string path_;
  Later later_;
  ServicePanel panel_;
  bool refuseSignIn_ = false;
  bool signedIn_ = false;
  std::map<std::string, double> scores_;
  std::map<std::string, double> achievements_;
  engine::Value lastRequest_;
};

}  // namespace game::platform
