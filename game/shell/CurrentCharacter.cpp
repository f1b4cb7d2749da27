/*
 * Checks the stored current character against the owned ones and replaces it when it fails. The
 * change is made in the record only; nothing here saves it.
 */
#include "game/shell/CurrentCharacter.hpp"

#include <cmath>

#include "engine/core/Log.hpp"
#include "game/shell/Db.hpp"

namespace game {
namespace {

constexpr int kCharacters = 10;

bool owns(const engine::Value& fingure, int k) { return fingure.get("player").get(k).get("isPay").truthy(); }

int firstOwned(const engine::Value& fingure) {
  for (int k = 1; k <= kCharacters; ++k) {
    if (owns(fingure, k)) return k;
  }
  return 1;
}

}  // namespace

void keepOwnedCurrentCharacter(GameRecords& records, engine::Log& log) {
  engine::Value& data = records.game["data"];
  if (!data.isTable()) return;
  const engine::Value& stored = data.get("player");
  // An unset one is character 1 wherever it is read.
  if (stored.isNil()) return;
  const engine::Value& fingure = records.Fingure.fields();
  if (stored.isNumber()) {
    const double k = stored.asNumber();
    // The range test comes before the cast, so owns() is only asked about 1 to 10. NaN fails it,
    // and 2.5 fails the comparison with its floor.
    if (k >= 1 && k <= kCharacters && k == std::floor(k) && owns(fingure, static_cast<int>(k))) return;
  }
  const int chosen = firstOwned(fingure);
  // Logged before the set below, while `stored` still shows the old value.
  log.line("[Data/db]: the current character " + engine::logSafe(stored.toString()) +
           " is not one the player owns; character " + std::to_string(chosen) + " is");
  data.set("player", chosen);
}

}  // namespace game
