/*
 * Builds one slider card and switches it between its small and large drawing. The constructor
 * reads ownership once and creates either the lock and price or the play image and label, so a
 * card does not follow a later change of ownership by itself. The other methods work through
 * handles and do nothing when the object behind one is gone or was not created.
 */
#include "game/menus/figure/FigureCard.hpp"

#include "engine/Engine.hpp"
#include "game/menus/figure/Skills.hpp"
#include "game/shell/Localization.hpp"
#include "game/shell/Registry.hpp"
#include "game/shell/Stashling.hpp"
#include "game/shell/ui/MenuWidgets.hpp"

namespace game::figure {

namespace {

// Places on the card, from its centre.
constexpr double kLockInsetX = 34, kLockInsetY = 36;
constexpr double kPriceDy = 62;
constexpr double kPlayDy = 72;
constexpr double kPriceSize = 30, kPlaySize = 24;
// The price reads dark on the card's light plate, under the coin.
const engine::Color kPriceColour{0.1, 0.16, 0.32, 1};

}  // namespace

FigureCard::FigureCard(Registry& r, engine::Group& parent, int k) : character_(k) {
  engine::Display& display = r.engine.display();
  group_ = display.newGroup(parent);
  engine::Group& card = *group_;
  auto background = display.newImage(card, r.ui_Image, "player_bg");
  // The blank card keeps its group and its hidden background, and returns before any character
  // data is read; owned_ stays false and the play handles stay empty.
  if (k == 0) {
    background->isVisible = false;
    drawSmall();
    return;
  }
  const engine::Value& fingure = r.Fingure->fields();
  const engine::Value& character = fingure.get("player").get(k);
  owned_ = isOwned(fingure, k);
  const engine::Value& portrait = character.get("idImage");
  if (portrait.isText()) {
    display.newImage(card, r.ui_Image, portrait.asText());
  } else {
    r.engine.log().line("[SceneFigure]: character " + std::to_string(k) + " has no portrait");
  }
  // Offsets count from the card's centre, so the lock sits 34 in from the right edge and 36 down
  // from the top.
  const double halfW = background->width / 2, halfH = background->height / 2;
  if (!owned_) {
    auto lock = display.newImage(card, r.ui_Image, "lock");
    lock->x = halfW - kLockInsetX;
    lock->y = -halfH + kLockInsetY;
    display.newImage(card, r.ui_Image, "buyMoney");
    const engine::Value& price = character.get("payMoney");
    // A price that is not a number shows as a question mark instead of stopping the build.
    auto text = newGameText(r, card, price.isNumber() ? engine::formatNumber(price.asNumber()) : "?", 0, kPriceDy,
                            kPriceSize + r.ChangeFontSize);
    text->color = kPriceColour;
  } else {
    play_ = display.newImage(card, r.other_image, "choosePlay");
    play_->y = kPlayDy;
    playLabel_ = newGameText(r, card, r.language->text("play"), 0, kPlayDy, kPlaySize + r.ChangeFontSize);
    // Hidden until showPlay(true) is called; drawLarge() does not reveal it.
    showPlay(false);
  }
  drawSmall();
}

bool FigureCard::large() const {
  const engine::Group* g = group_.get();
  // Exact comparison works because drawLarge() assigns exactly 1, while drawSmall() assigns 0.88,
  // 0.8 and 0.7.
  return g && g->xScale == 1 && g->yScale == 1 && g->alpha == 1;
}

void FigureCard::drawLarge() {
  if (engine::Group* g = group_.get()) {
    g->xScale = g->yScale = 1;
    g->alpha = 1;
  }
}

void FigureCard::drawSmall() {
  if (engine::Group* g = group_.get()) {
    g->xScale = kSmallWidth;
    g->yScale = kSmallHeight;
    g->alpha = kSmallAlpha;
  }
}

void FigureCard::showPlay(bool shown) {
  // Locked and blank cards have neither object, so the call changes nothing there.
  if (engine::Image* play = play_.get()) play->isVisible = shown;
  if (engine::Text* label = playLabel_.get()) label->isVisible = shown;
}

bool FigureCard::playShown() const {
  const engine::Image* play = play_.get();
  return play && play->isVisible;
}

void FigureCard::onTap(std::function<bool(const engine::TapEvent&)> handler) {
  if (engine::Group* g = group_.get()) g->addTapListener(std::move(handler));
}

void FigureCard::onPlay(std::function<bool(const engine::TapEvent&)> handler) {
  // On a card without a play image the handler is dropped.
  if (engine::Image* play = play_.get()) play->addTapListener(std::move(handler));
}

}  // namespace game::figure
