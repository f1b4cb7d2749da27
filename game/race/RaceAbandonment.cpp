/*
 * Ends a race on a delay: one handle in the registry guards the wait, so a further call neither
 * restarts the 2000 ms nor adds a second alert.
 */
#include "game/race/RaceAbandonment.hpp"

#include "engine/Engine.hpp"
#include "game/race/Multiplayer.hpp"
#include "game/shell/Registry.hpp"
#include "game/shell/Scenes.hpp"

namespace game::race {

void armAbandonment(Registry& r) {
  engine::TimerManager& plain = r.engine.plain();
  if (plain.alive(r.errorTimer)) return;
  r.errorTimer = plain.delay(kAbandonAfterMs, [&r] {
    // Cleared before the check below, so the early return leaves no spent handle behind.
    r.errorTimer = {};
    if (!r.isMultiplayer) return;
    r.engine.log().line("[Multiplayer] race abandoned");
    r.s->gotoSceneWelcome();
    r.isMultiplayer = false;
    if (r.players) r.players->leaveChanel();
    r.engine.native().showAlert("", kLostConnectionText, {"ok"});
  });
}

}  // namespace game::race
