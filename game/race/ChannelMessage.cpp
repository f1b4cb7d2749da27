#include "game/race/ChannelMessage.hpp"

#include <algorithm>
#include <cmath>

namespace game::race {

namespace {

// Counts outside this range cannot come from a real game; they are cut so that sums stay exact.
constexpr double kLargestCount = 1e9;

std::optional<double> number(const engine::Value& value) {
  if (!value.isNumber() || !std::isfinite(value.asNumber())) return std::nullopt;
  return value.asNumber();
}

int wholeCount(const engine::Value& value) {
  const double n = number(value).value_or(0);
  return static_cast<int>(std::trunc(std::clamp(n, -kLargestCount, kLargestCount)));
}

std::string textOf(const engine::Value& value, const char* fallback) {
  if (value.isText()) return value.asText();
  if (auto n = number(value)) return engine::formatNumber(*n);
  return fallback;
}

}  // namespace

ReadResult readResultMessage(const engine::Value& message) {
  ReadResult result;
  if (!message.isTable()) {
    result.problem = "not an object";
    return result;
  }
  if (message["action"] != engine::Value("gameover")) {
    result.problem = "not a gameover message";
    return result;
  }
  const engine::Value& player = message["player"];
  if (!player.isTable()) {
    result.problem = "no player table";
    return result;
  }
  Opponent o;
  o.name = textOf(player["name"], kUnnamedPlayer);
  o.id = textOf(player["id"], "");
  o.playerNum = wholeCount(player["playerNum"]);
  o.winTimes = wholeCount(player["winTimes"]);
  o.allTimes = wholeCount(player["allTimes"]);
  o.onceTimer = number(player["onceTimer"]);
  o.runMeters = number(player["runMeters"]);
  result.opponent = std::move(o);
  return result;
}

engine::Value resultMessage(const Opponent& player) {
  engine::Value record = engine::Value::table();
  record.set("name", player.name);
  record.set("id", player.id);
  if (player.runMeters) record.set("runMeters", *player.runMeters);
  record.set("playerNum", player.playerNum);
  record.set("winTimes", player.winTimes);
  record.set("allTimes", player.allTimes);
  if (player.onceTimer) record.set("onceTimer", *player.onceTimer);
  engine::Value message = engine::Value::table();
  message.set("action", "gameover");
  message.set("player", std::move(record));
  return message;
}

}  // namespace game::race
