#pragma once
// The race channel's one kind of message, a race result:
//   {"action": "gameover", "player": {"name", "id", "runMeters", "playerNum", "winTimes",
//    "allTimes", "onceTimer"}}
// Messages come from other players' devices, so reading them trusts nothing: anything that is
// not a "gameover" message whose `player` fields have the right kinds is refused with a reason,
// and what is kept is brought into the bounds the screens can show (see ChannelBounds).
#include <optional>
#include <string>

#include "engine/storage/Value.hpp"
#include "game/race/Opponent.hpp"
#include "game/shell/CheckedNumber.hpp"

namespace game::race {

/// The name published for a player who never stored one.
inline constexpr const char* kUnnamedPlayer = "unknow";

/// The opponent a message carries, or why it carries none.
struct ReadResult {
  std::optional<Opponent> opponent;
  std::string problem;
};

/// `numbers` brings the counts and times into range (and logs the first of each field it had to).
ReadResult readResultMessage(const engine::Value& message, CheckedNumbers& numbers);

/// The message publishing a player's own result (onceTimer left out when absent).
engine::Value resultMessage(const Opponent& player);

}  // namespace game::race
