#pragma once
// `rivalNames`: the given names made-up rivals race under. 338 distinct names of 3 to 10 ASCII
// letters, nearly all capitalised, so each also passes the player-name rule.
#include <string>
#include <vector>

namespace game::race {

const std::vector<std::string>& rivalNames();

}  // namespace game::race
