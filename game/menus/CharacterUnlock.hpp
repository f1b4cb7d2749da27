#pragma once
// Unlocking a character with coins: the coins go and the character becomes owned and current in
// one step, or nothing changes at all.
#include <string>

#include "engine/storage/Value.hpp"

namespace game {

class Record;

/// Why an unlock was refused.
enum class UnlockRefusal { None, NoSuchCharacter, AlreadyOwned, TooFewCoins, BadPrice };

/// The unlock price `payMoney` of character k in the character record's fields; nothing usable
/// gives a negative number.
double unlockPrice(const engine::Value& fingure, int k);

/// Takes character k's price from `game.data.coin`, marks it owned (`isPay`) and makes it the
/// current character (`data.player`). Checks first, so that either all three change or none: an
/// unknown character, one already owned, a price that is not a number of at least 0, or a balance
/// below the price refuses the unlock and leaves both records as they were.
UnlockRefusal unlockCharacter(engine::Value& game, engine::Value& fingure, int k);

/// The name of character k's achievement in the service settings (`GameService.achievements`,
/// "023" for character 2 to "031" for character 10); empty for character 1, which has none.
std::string characterAchievementName(int k);

}  // namespace game
