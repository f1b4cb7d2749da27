#pragma once
// The race module on a headless engine with the platform stand-ins: a channel filled with
// results before the lobby, a lobby whose callbacks record when they came, and the time of day.
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/Value.hpp"
#include "game/race/Multiplayer.hpp"
#include "game/shell/ServiceParams.hpp"
#include "tests/game/shell/FacadeHarness.hpp"

namespace racetest {

/// A result message as another device publishes it.
inline engine::Value resultFrom(const std::string& id, double seconds, const std::string& name = "Pilot") {
  engine::Value player = engine::Value::table();
  player.set("name", name);
  player.set("id", id);
  player.set("runMeters", seconds * 10);
  player.set("playerNum", 2);
  player.set("winTimes", 3);
  player.set("allTimes", 5);
  player.set("onceTimer", seconds);
  engine::Value message = engine::Value::table();
  message.set("action", "gameover");
  message.set("player", std::move(player));
  return message;
}

/// Writes the race channel as earlier sessions left it in a documents folder (before the
/// messaging service first reads the channel).
inline void writeChannel(engine::Engine& engine, const std::vector<engine::Value>& messages) {
  engine::Value list = engine::Value::table();
  for (const engine::Value& m : messages) list.push(m);
  const std::string file =
      std::string(game::platform::LocalMessaging::kFilePrefix) + game::race::Multiplayer::publishChannel + ".json";
  engine.services().files().write(engine::joinPath(engine.services().folders().documents, file), engine::toJson(list));
}

struct RaceHarness : testsupport::FacadeHarness {
  /// settings: a replacement settings file (one that points the channel at a test server).
  explicit RaceHarness(std::string settings = "") : FacadeHarness("samsung", "", std::move(settings)) {
    players = &r->players.make(*r);
  }

  game::platform::LocalMessaging& service() { return platform().messaging; }
  std::vector<std::string> keys() const {
    game::ServiceParams params(engine->services().settings());
    return {params.pubNubPublishKey(), params.pubNubSubscribeKey()};
  }
  const std::string& deviceId() const { return r->RE.deviceId; }
  double now() const { return engine->clock().now(); }

  void fillChannel(const std::vector<engine::Value>& messages) { writeChannel(*engine, messages); }

  /// Enters a lobby whose callbacks note when they ran.
  void enterLobby() {
    game::race::LobbyParams p;
    p.contect = keys();
    p.callback = [this](const game::race::OpponentRef& o) { joins.push_back({now(), o}); };
    p.success = [this] { successAt = now(); };
    p.start = [this] { startAt = now(); };
    p.errorback = [this] { errors.push_back(now()); };
    players->goin_in_lobby(std::move(p));
  }
  /// Runs frames until the history has been answered (or failed) and the time it happened.
  double untilHistoryAnswered() {
    for (int i = 0; i < 600; ++i) {
      frames(1);
      if (loggedContaining("[Multiplayer] history")) return now();
    }
    return -1;
  }
  void runFor(double ms) {
    const double until = now() + ms;
    while (now() < until) frames(1);
  }

  struct Join {
    double at;
    game::race::OpponentRef opponent;
  };
  game::race::Multiplayer* players = nullptr;
  std::vector<Join> joins;
  std::optional<double> successAt, startAt;
  std::vector<double> errors;
};

}  // namespace racetest
