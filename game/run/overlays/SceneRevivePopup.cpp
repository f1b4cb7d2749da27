#include "game/run/overlays/SceneRevivePopup.hpp"

#include <cmath>

#include "engine/Engine.hpp"
#include "game/run/SceneGame.hpp"
#include "game/run/overlays/OverlayParts.hpp"
#include "game/shell/GrpTop.hpp"
#include "game/shell/Registry.hpp"
#include "game/shell/Scenes.hpp"
#include "game/shell/Stashling.hpp"
#include "game/shell/Wallet.hpp"
#include "game/shell/ui/MenuWidgets.hpp"

namespace game::run {

namespace {

constexpr double kCaptionSize = 35;
constexpr double kPriceSize = 25;
constexpr double kBarScale = 0.8;
// From the screen's centre: the caption on the revive button's upper half (its pictures fill the
// lower one), then below the button the price and the bar; the give-up button under the bar,
// clear of the run's ammunition row along the bottom edge.
constexpr double kCaptionDy = -42;
constexpr double kPriceDy = 128;
constexpr double kPlateMargin = 10, kPlateMarginY = 2;
constexpr double kBarDy = 172;
constexpr double kGiveUpFromBottom = 94;

}  // namespace

int64_t revivePrice(int64_t runAll, double reviveequipment, double revive) {
  const double price = std::floor((std::floor(double(runAll) / 2) + reviveequipment) * revive);
  if (!(price > 0) || !std::isfinite(price)) return 1;
  return static_cast<int64_t>(price);
}

void SceneRevivePopup::onCreate(engine::Group& view, const engine::Value&) {
  engine::Engine& e = r_.engine;
  engine::Display& d = e.display();
  settled_ = false;
  if (r_.grpTop) r_.grpTop->hide();
  price_ = revivePrice(r_.gameInformation.runAll, r_.playerType.reviveequipment, r_.playerType.revive);

  const double cx = e.contentWidth() / 2.0, cy = e.contentHeight() / 2.0;
  const engine::SheetRef game = r_.ui_game ? r_.ui_game : d.sheet("Player/ui_game.png");
  const engine::SheetRef image = r_.ui_Image ? r_.ui_Image : d.sheet("Player/ui_image.png");

  FrameButton revive = FrameButton::at(game, "saveme", cx, cy);
  revive.onTap = [this](const engine::TapEvent&) { tapRevive(); };
  revive_ = newFrameButton(r_, view, std::move(revive));
  newGameText(r_, view, textOf(r_, "urgent_repairs"), cx, cy + kCaptionDy, kCaptionSize + r_.ChangeFontSize);

  // The price stands on the run itself, bright sky or a white lighthouse alike: a dark plate
  // (the race heads' name plate) keeps it readable.
  const engine::SheetRef wall = r_.wall_image ? r_.wall_image : d.sheet("Player/wall.png");
  auto plate = d.newImage(view, wall, "name_bg");
  auto coin = d.newImage(view, game, "game_coin");
  coin->x = cx - 12;
  coin->y = cy + kPriceDy;
  auto price = newGameText(r_, view, std::to_string(price_), coin->x + coin->width / 2 + 8, coin->y,
                           kPriceSize + r_.ChangeFontSize);
  price->setReferencePoint(engine::ReferencePoint::CenterLeft);
  price->x = coin->x + coin->width / 2 + 8;
  price->y = coin->y;
  price->setName("revivePrice");
  const double left = coin->x - coin->width / 2 - kPlateMargin, right = price->x + price->width() + kPlateMargin;
  plate->x = (left + right) / 2;
  plate->y = coin->y;
  plate->xScale = (right - left) / plate->width;
  plate->yScale = (coin->height + kPlateMarginY) / plate->height;

  if (r_.progressbar) {
    BarParts parts;
    parts.parent = &view;
    parts.bg = Picture::frame(image, "bar_bg");
    parts.fg = Picture::frame(image, "bar");
    parts.border = Picture::frame(image, "bar_border");
    parts.mask = "Player/bar_mask.png";
    bar_ = r_.progressbar->create(parts, cx, cy + kBarDy, kSteps, kSteps);
    if (bar_) {
      bar_->scale(kBarScale, kBarScale);
      // Ran out: the offer ends as a give-up, without a sound.
      bar_->onComplete = [this](Progress&) {
        if (settled_) return;
        settled_ = true;
        giveUp();
      };
      bar_->auto_(0, -1, kStepMs);
    }
  }

  FrameButton quit = FrameButton::at(image, "ship", cx, e.contentHeight() - kGiveUpFromBottom);
  quit.onTap = [this](const engine::TapEvent&) { tapGiveUp(); };
  giveUp_ = newFrameButton(r_, view, std::move(quit));
}

SceneGame* SceneRevivePopup::runToRevive() const {
  engine::SceneManager& scenes = r_.engine.scenes();
  if (scenes.currentName() != Scenes::SceneGame || scenes.overlayName() != name()) return nullptr;
  // Another change already asked for (the results, another overlay) would leave the run after
  // the purchase: the coins are not taken then.
  if (scenes.changePending() || scenes.transitioning()) return nullptr;
  return dynamic_cast<SceneGame*>(scenes.scene(Scenes::SceneGame));
}

void SceneRevivePopup::tapRevive() {
  if (settled_) return;
  click(r_);
  Wallet wallet = Wallet::of(*r_.game);
  if (wallet.canAfford(double(price_))) {
    SceneGame* run = runToRevive();
    if (!run) {
      r_.engine.log().line("[SceneRevivePopup] no run to revive: nothing bought");
      return;
    }
    settled_ = true;
    destroyBar();
    // The coins and what they buy, together.
    // On disk at once, so that leaving the app during the revived run does not hand them back.
    if (wallet.spend(double(price_))) saveInBackground({r_.game});
    run->revive();
    if (r_.grpTop) r_.grpTop->setText();
    r_.s->continue_();
    return;
  }
  settled_ = true;
  destroyBar();
  r_.s->gotoSceneEnough();
}

void SceneRevivePopup::tapGiveUp() {
  if (settled_) return;
  settled_ = true;
  click(r_);
  destroyBar();
  giveUp();
}

void SceneRevivePopup::giveUp() { r_.s->gameOver(); }

void SceneRevivePopup::destroyBar() {
  if (bar_ && bar_->valid) bar_->dest();
  bar_.reset();
}

void SceneRevivePopup::onExit() { destroyBar(); }

void SceneRevivePopup::onDestroy() {
  destroyBar();
  revive_.reset();
  giveUp_.reset();
}

}  // namespace game::run
