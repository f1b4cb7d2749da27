#pragma once
// The steps of a race that end-to-end tests take through a live game (LiveGame, KillableGame).
#include <gtest/gtest.h>

#include <string>

#include "tests/support/GameProcess.hpp"

namespace testsupport {

/// From the welcome menu through the race room into the lobby at a stake of 100, under a name when
/// one is given; returns once the room has been left (the channel may not have answered yet).
template <class Game>
void openRaceLobby(Game& game, const std::string& name = "") {
  ASSERT_TRUE(game.send("wait 2500\ntap Multiplayer\nwait 700")) << game.output();
  if (!name.empty()) {
    ASSERT_TRUE(game.send("tap input_name\ntype " + name + "\nsubmit\nwait 100")) << game.output();
  }
  ASSERT_TRUE(game.send("tap btn_100\nwait 700")) << game.output();
}

/// The same, then on until the channel's history has been read (the stake is taken then).
template <class Game>
void enterRaceLobby(Game& game, const std::string& name = "") {
  openRaceLobby(game, name);
  if (testing::Test::HasFatalFailure()) return;
  ASSERT_TRUE(runUntilLogged(game, "[Multiplayer] history read")) << game.output();
}

}  // namespace testsupport
