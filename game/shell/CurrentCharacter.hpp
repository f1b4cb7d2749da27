#pragma once
// The current character (`data.player` of the game record) is always one the player owns: a
// stored one that is not a character number from 1 to 10, or names a character not owned, gives
// way to the first owned character (character 1 when the record owns none).
namespace engine {
class Log;
}

namespace game {

struct GameRecords;

/// Puts the current character right at start-up, before the record ranges are applied; logs the
/// change.
void keepOwnedCurrentCharacter(GameRecords& records, engine::Log& log);

}  // namespace game
