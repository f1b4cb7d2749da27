#pragma once
// `grpStake`: an early stand-alone maker of the challenge's contract card. The set-up and the
// result build their cards themselves (ContractCard); nothing calls this.
#include "engine/display/Group.hpp"

namespace game {

class Registry;

namespace grpStake {

/// Makes a group and a contract-card image in `parent`, the image outside the group; returns
/// neither.
void init(Registry& r, engine::Group& parent);

}  // namespace grpStake
}  // namespace game
