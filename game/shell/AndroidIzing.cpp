#include "game/shell/AndroidIzing.hpp"

#include "engine/Engine.hpp"
#include "game/shell/IADS/AdsApi.hpp"
#include "game/shell/Registry.hpp"

namespace game {

BackKey::BackKey(Registry& r) : r_(r) {
  listener_ = r_.engine.device().addKeyListener([this](const engine::KeyEvent& event) { return onKey(event); });
}

BackKey::~BackKey() {
  r_.engine.device().removeKeyListener(listener_);
  r_.engine.native().cancelAlert(question_);
}

bool BackKey::questionShown() const { return r_.engine.native().isOpen(question_); }

bool BackKey::onKey(const engine::KeyEvent& event) {
  if (event.keyName != "back" || event.phase != engine::KeyPhase::Up) return false;
  if (!questionShown()) ask();
  return true;
}

void BackKey::ask() {
  // The ad facade comes later in the start-up; a press before it exists asks all the same.
  if (r_.iAds) r_.iAds->InterstitialAds().show("game_exit");
  question_ = r_.engine.native().showAlert("Attention!", "Are you sure that you want to exit the game?",
                                           {"Return", "Exit"}, [this](int button) {
                                             question_ = {};
                                             // Exit runs the exit listeners first, so every record is saved before the
                                             // app ends.
                                             if (button == 2) r_.engine.systemEvent(engine::SystemEvent::Exit);
                                           });
}

}  // namespace game
