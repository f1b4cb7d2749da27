#pragma once
// Results of other players, as a race channel holds them, for tests that seed a stand-in of the
// messaging service before a game reads its history.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace testsupport {

/// How many foreign results the race tests seed: more than a lobby shows.
inline constexpr int kSeededPlayers = 35;

/// The name of the k-th seeded player ("Seed01" .. "Seed35"), as the lobby shows it.
inline std::string seededName(int k) { return "Seed" + std::string(k < 10 ? "0" : "") + std::to_string(k); }

/// The seeded players' results as raw channel messages, oldest first.
inline std::vector<std::string> seededResults() {
  std::vector<std::string> seeded;
  for (int k = 1; k <= kSeededPlayers; ++k) {
    nlohmann::json player = {{"name", seededName(k)}, {"id", "seed-device-" + std::to_string(k)},
                             {"runMeters", 300 + k},  {"playerNum", 1 + k % 10},
                             {"winTimes", k},         {"allTimes", 2 * k},
                             {"onceTimer", 30 + k}};
    seeded.push_back(nlohmann::json{{"action", "gameover"}, {"player", player}}.dump());
  }
  return seeded;
}

}  // namespace testsupport
