/*
 * Builds a column of four buttons from a table and sends their taps through one gate, which lets a
 * single choice act for each build of the view. The gate is opened in onCreate and closed by the
 * first tap. Entering requests the ad placement and the banner, leaving hides the banner, and
 * destroying drops the button references.
 */
#include "game/run/overlays/ScenePause.hpp"

#include "engine/Engine.hpp"
#include "game/run/overlays/OverlayParts.hpp"
#include "game/shell/MenuServices.hpp"
#include "game/shell/Registry.hpp"
#include "game/shell/Scenes.hpp"
#include "game/shell/ui/MenuWidgets.hpp"

namespace game::run {

namespace {

constexpr double kLabelSize = 30;
// The four buttons one under another, then the hint below them.
constexpr double kFirstButtonFromCentre = -215;
// The rows stand at -215, -120, -25 and 70 from the centre, which leaves 130 units between the
// last button and the hint at 200.
constexpr double kButtonStep = 95;
constexpr double kTipFromCentre = 200;
constexpr double kTipWidth = 800;
constexpr double kTipSize = 35;

}  // namespace

void ScenePause::onCreate(engine::Group& view, const engine::Value&) {
  // Nothing else reopens the gate, so a view built again on the same object would ignore its
  // buttons without this.
  chosen_ = false;
  overlayBackdrop(r_, view);
  const double cx = r_.engine.contentWidth() / 2.0, cy = r_.engine.contentHeight() / 2.0;
  struct Entry {
    const char* frame;
    const char* label;
    void (ScenePause::*action)();
    ButtonRef* button;
  };
  const Entry entries[] = {{"btn_resume", "resume", &ScenePause::resume, &resume_},
                           {"btn_restart", "restart", &ScenePause::restart, &restart_},
                           {"btn_pausemenu", "menu", &ScenePause::menu, &menu_},
                           {"option", "option", &ScenePause::options, &option_}};
  double y = cy + kFirstButtonFromCentre;
  for (const Entry& entry : entries) {
    FrameButton b = FrameButton::at(r_.other_image, entry.frame, cx, y);
    b.label = textOf(r_, entry.label);
    b.labelSize = kLabelSize;
    // Copied out of the table because the tap handler outlives `entries`, which ends with
    // onCreate.
    auto action = entry.action;
    b.onTap = [this, action](const engine::TapEvent&) { choose(action); };
    *entry.button = newFrameButton(r_, view, std::move(b));
    y += kButtonStep;
  }
  newGameText(r_, view, textOf(r_, "pause_tip"), cx, cy + kTipFromCentre, kTipSize, kTipWidth);
}

void ScenePause::choose(void (ScenePause::*action)()) {
  if (chosen_) return;
  // Set before the action runs, so a second tap during the scene change finds the gate closed.
  chosen_ = true;
  click(r_);
  (this->*action)();
}

void ScenePause::resume() { r_.s->gotoScene321(); }

void ScenePause::restart() {
  requestPlacement(r_, "click_play_again");
  r_.s->restart();
}

void ScenePause::menu() { r_.s->gotoSceneWelcome(); }

void ScenePause::options() { r_.s->gotoSceneOption(true); }

void ScenePause::onEnter() {
  requestPlacement(r_, "pause_screen");
  if (!r_.RE.isChina) showBanner(r_);
}

// Runs even when isChina kept the banner from being shown.
void ScenePause::onExit() { hideBanner(r_); }

void ScenePause::onDestroy() {
  resume_.reset();
  restart_.reset();
  menu_.reset();
  option_.reset();
}

}  // namespace game::run
