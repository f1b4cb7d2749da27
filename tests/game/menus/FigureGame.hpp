#pragma once
// The whole game in-process, led to the character screen: the records are set up first (which
// characters are owned, the current one, the coins), then the screen is opened from the router as
// the welcome menu's character button opens it. Helpers touch the cards and the buy buttons where
// they stand on screen and count the sounds played.
#include <initializer_list>
#include <string>

#include "game/menus/SceneFigure.hpp"
#include "tests/game/menus/ResultsGame.hpp"

namespace menutest {

struct FigureGame : ResultsGame {
  explicit FigureGame(const testsupport::TempFolder* docsFrom = nullptr) : ResultsGame({}, std::nullopt, docsFrom) {
    wait(2100);
  }

  engine::Value& character(int k) { return (*game->Fingure)["player"].at(k); }
  /// Exactly these characters owned; `current` the current one.
  void own(std::initializer_list<int> owned, int current) {
    for (int k = 1; k <= 10; ++k) character(k).set("isPay", false);
    for (int k : owned) character(k).set("isPay", true);
    data().set("player", current);
  }
  void setLevel(int k, int skill, int level) { character(k).at("skill").set(skill, level); }
  int level(int k, int skill) { return static_cast<int>(character(k).get("skill").get(skill).asNumber()); }

  /// Opens the screen and lets its fade and its entry's steps end.
  void open(double ms = 1200) {
    game->s->gotoSceneFigure();
    wait(ms);
  }
  game::SceneFigure& screen() {
    return *static_cast<game::SceneFigure*>(engine->scenes().scene(game::Scenes::SceneFigure));
  }
  std::string current() const { return engine->scenes().currentName(); }

  /// A press and a release at the centre of what is shown of a node.
  void touch(const engine::Node& node) {
    const engine::Box b = node.contentBounds();
    const double x = (b.left + b.right) / 2, y = (b.top + b.bottom) / 2;
    engine->touchEvent(engine::TouchPhase::Began, x, y, 1);
    frames(1);
    engine->touchEvent(engine::TouchPhase::Ended, x, y, 1);
    frames(1);
  }
  void touchCard(int k) { touch(*screen().card(k).group()); }
  /// Scrolls skill k's row into view and presses its buy button; false when it is not shown.
  bool pressBuy(int skill) {
    screen().skillList()->scrollToIndex(skill - 1);
    const game::figure::SkillRow* row = screen().row(skill);
    if (!row || !row->buyShown()) return false;
    touch(*row->buyButton()->group);
    return true;
  }
  /// A drag of the cards by dy, in a few moves.
  void dragCards(double dy) {
    const double x = 190, y = 400;
    engine->touchEvent(engine::TouchPhase::Began, x, y, 1);
    frames(1);
    for (int i = 1; i <= 4; ++i) {
      engine->touchEvent(engine::TouchPhase::Moved, x, y + dy * i / 4, 1);
      frames(1);
    }
    engine->touchEvent(engine::TouchPhase::Ended, x, y + dy, 1);
    frames(1);
  }

  /// How many times a sound file started.
  int played(const std::string& file) const {
    int count = 0;
    for (const auto& l : log) count += l.rfind("audio: play music/" + file + " ", 0) == 0;
    return count;
  }
};

}  // namespace menutest
