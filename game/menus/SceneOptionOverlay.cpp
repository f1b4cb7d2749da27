/*
 * Draws the language chooser from a layout file and applies the language picked. onCreate builds
 * the tree and gives handlers only to the close button and to the language not in use; choose then
 * switches, saves and closes. tree_ owns what was built and is emptied on destruction.
 */
#include "game/menus/SceneOptionOverlay.hpp"

#include "engine/Engine.hpp"
#include "game/shell/GrpTop.hpp"
#include "game/shell/Localization.hpp"
#include "game/shell/Registry.hpp"
#include "game/shell/Scenes.hpp"
#include "game/shell/Stashling.hpp"
#include "game/shell/ui/Ui.hpp"

namespace game {
namespace {

// Covers the whole view with black at 60% opacity. onCreate calls it before and after adding the
// panel, so the panel keeps 40% of its brightness, while the scene beneath, under both layers,
// keeps 0.4 * 0.4 = 16%.
void shade(engine::Display& display, engine::Group& view, double w, double h) {
  auto layer = display.newRect(view, w / 2, h / 2, w, h);
  layer->setFillColor(0, 0, 0, 0.6);
}

}  // namespace

void SceneOptionOverlay::onCreate(engine::Group& view, const engine::Value&) {
  engine::Display& display = r_.engine.display();
  const double w = r_._W, h = r_._H;
  shade(display, view, w, h);
  auto panel = r_.ui->newGridView("Player/itembg.png", {w / 2, h / 2, std::nullopt}, &view);
  panel->x = w / 2;
  panel->y = h / 2 - 40;
  shade(display, view, w, h);

  tree_ = {};
  UiCreate builder(r_.engine, *r_.ui);
  std::optional<engine::Value> layout = builder.loadLayout(kLayout);
  // Without a layout tree_ stays empty and the view holds just the shades and the panel.
  if (!layout) return;
  const FrameTable frames = FrameTable::load(display, "Player/OptionUI", kSheet);
  tree_ = builder.creatGrp(*layout, frames, view);
  // Centres a layout drawn for 960 by 640: on a view 1136 wide the tree moves right by 88, and on
  // a narrower one the offset turns negative.
  tree_.object->x = (w - 960) / 2;
  tree_.object->y = (h - 640) / 2;

  const UiTree& main = tree_["grp_main"];
  if (const UiTree& close = main["close"]; close.button) {
    close.object->x = w / 4 - 10;
    close.object->y = -h / 4 - 15;
    close.button->onRelease = [this](const ButtonEvent&) { this->close(); };
  }
  // Any language other than "Chinese" counts as English here, so exactly one of the two entries is
  // ticked and the other one offered.
  const std::string current = r_.language->get() == "Chinese" ? "Chinese" : "English";
  const std::string other = current == "Chinese" ? "English" : "Chinese";
  if (const UiTree& tick = main["right"]; tick && main[current]) {
    tick.object->x = main[current].object->x + 52;
    tick.object->y = main[current].object->y + 25;
  }
  // The current language's button gets no handler, so choosing it again neither saves nor rebuilds
  // anything.
  if (const UiTree& button = main[other]; button.button) {
    button.button->onRelease = [this, other](const ButtonEvent&) { choose(other); };
  }
}

void SceneOptionOverlay::onDestroy() { tree_ = {}; }

// The order matters: the language is set first, so that the top bar is built after the switch. The
// bar is hidden again straight after building, as the welcome menu keeps it hidden.
void SceneOptionOverlay::choose(const std::string& language) {
  r_.language->set(language);
  Record& game = *r_.game;
  game["language"] = language;
  game.save();
  if (r_.grpTop) {
    r_.grpTop->build();
    r_.grpTop->hide();
  }
  r_.s->gotoSceneWelcome();
  // The welcome menu is the current scene, so the router's change leaves it in place: closing
  // the chooser is what brings the menu's labels up in the new language.
  close();
}

void SceneOptionOverlay::close() { r_.engine.scenes().hideOverlay(); }

}  // namespace game
