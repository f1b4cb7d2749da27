#pragma once
// The whole game in-process, led into the race room from the welcome menu, with a stand-in for
// the race lobby so that a stake the balance covers has somewhere to go.
#include <memory>
#include <string>

#include "engine/native/Native.hpp"
#include "game/race/SceneMultiplayer.hpp"
#include "game/shell/Scenes.hpp"
#include "game/shell/Stashling.hpp"
#include "tests/game/menus/MenuGame.hpp"

namespace racetest {

struct RaceRoomGame : menutest::MenuGame {
  /// Stands in for the lobby: it only frees the room, as every full-screen scene does.
  class Lobby : public engine::Scene {
    void onEnter() override { engine().scenes().purgeScene(engine().scenes().previousName()); }
  };

  explicit RaceRoomGame(const testsupport::TempFolder* docsFrom = nullptr) : MenuGame({}, std::nullopt, docsFrom) {
    engine->scenes().registerScene(game::Scenes::SceneContect, [] { return std::make_unique<Lobby>(); });
  }

  engine::Value& data() { return (*game->game)["data"]; }
  engine::Native& native() { return engine->native(); }

  /// From the welcome menu through its multiplayer button into the room.
  void openRoom() {
    wait(2500);
    ASSERT_TRUE(tap("Multiplayer"));
    wait(600);
    ASSERT_EQ(engine->scenes().currentName(), game::Scenes::SceneMultiplayer);
  }
  game::race::SceneMultiplayer& room() {
    return *static_cast<game::race::SceneMultiplayer*>(engine->scenes().scene(game::Scenes::SceneMultiplayer));
  }
  std::string nameLabel() { return room().nameField().label->text(); }
  /// Opens the name field, types into it and ends editing by Enter.
  void enterName(const std::string& text) {
    ASSERT_TRUE(tap("input_name"));
    ASSERT_TRUE(native().typeText(text));
    ASSERT_TRUE(native().submitText());
    frames(1);
  }
};

}  // namespace racetest
