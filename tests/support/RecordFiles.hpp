#pragma once
// Setting up a documents folder for end-to-end tests: a first launch makes the records, and a
// record file can then be changed by hand (the game does not check the digests in this build).
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <string>

#include "tests/support/GameProcess.hpp"

namespace testsupport {

inline nlohmann::json readRecord(const std::string& docs, const std::string& id) {
  std::ifstream in(docs + "/" + id + ".json");
  return nlohmann::json::parse(in, nullptr, false);
}

inline void editRecord(const std::string& docs, const std::string& id,
                       const std::function<void(nlohmann::json&)>& edit) {
  nlohmann::json record = readRecord(docs, id);
  edit(record);
  std::ofstream(docs + "/" + id + ".json") << record.dump();
}

/// A first launch on `docs`, then the tutorial marked done (and any other change to the game
/// record's data), so the next run goes straight into the course.
inline void launchOnce(const std::string& docs, const std::function<void(nlohmann::json& data)>& change = {}) {
  runGame(docs, "wait 100\nquit\n");
  editRecord(docs, "Game", [&](nlohmann::json& game) {
    game["data"]["isHelp"] = 1;
    if (change) change(game["data"]);
  });
}

}  // namespace testsupport
