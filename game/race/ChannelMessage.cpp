/*
 * Translates between an Opponent and the channel's "gameover" message. Reading narrows step by
 * step, from the message's shape to its action to the kinds of its fields, and the first failure
 * fills `problem` and leaves `opponent` empty. Only after these checks are values taken out and
 * brought into bounds, so the conversions there can rely on the kinds.
 */
#include "game/race/ChannelMessage.hpp"

#include <algorithm>

#include "game/race/ChannelBounds.hpp"

namespace game::race {

namespace {

/// Why the player record cannot be used, or nothing when every field has its kind.
std::optional<std::string> wrongKind(const engine::Value& player) {
  for (const char* text : {"name", "id"}) {
    if (!player[text].isText()) return std::string("player field ") + text + " is not text";
  }
  for (const char* number : {"playerNum", "winTimes", "allTimes"}) {
    if (!player[number].isNumber()) return std::string("player field ") + number + " is not a number";
  }
  for (const char* optional : {"onceTimer", "runMeters"}) {
    const engine::Value& value = player[optional];
    // An optional field may be absent, but one present with the wrong kind refuses the whole
    // message.
    if (!value.isNil() && !value.isNumber()) return std::string("player field ") + optional + " is not a number";
  }
  return std::nullopt;
}

}  // namespace

ReadResult readResultMessage(const engine::Value& message, CheckedNumbers& numbers) {
  ReadResult result;
  if (!message.isTable()) {
    result.problem = "not an object";
    return result;
  }
  if (!message["action"].isText() || !message["player"].isTable()) {
    result.problem = "no action or player";
    return result;
  }
  if (message["action"] != engine::Value("gameover")) {
    result.problem = "not a gameover message";
    return result;
  }
  const engine::Value& player = message["player"];
  if (auto problem = wrongKind(player)) {
    result.problem = *problem;
    return result;
  }
  Opponent o;
  // A name with nothing left after cleaning becomes kUnnamedPlayer.
  o.name = shownName(player["name"].asText(), kUnnamedPlayer);
  o.id = player["id"].asText();
  o.playerNum = boundedCharacter(player["playerNum"].asNumber());
  o.allTimes = static_cast<int>(numbers.whole(player["allTimes"], "allTimes", kCountRange, 0));
  // Needs allTimes to be set first: wins are capped by races run, so 50 wins in 20 races reads as
  // 20.
  o.winTimes = std::min(static_cast<int>(numbers.whole(player["winTimes"], "winTimes", kCountRange, 0)), o.allTimes);
  // An absent time stays absent instead of turning into 0 seconds.
  if (player["onceTimer"].isNumber()) o.onceTimer = numbers.number(player["onceTimer"], "onceTimer", kSecondsRange, 0);
  if (player["runMeters"].isNumber()) o.runMeters = player["runMeters"].asNumber();
  result.opponent = std::move(o);
  return result;
}

engine::Value resultMessage(const Opponent& player) {
  engine::Value record = engine::Value::table();
  record.set("name", player.name);
  record.set("id", player.id);
  // Left out when absent, which wrongKind accepts as nil on the reading side.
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
