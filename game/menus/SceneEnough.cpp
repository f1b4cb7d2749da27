/*
 * Turns the popup's one parameter into an offer, shows it, and carries out the single answer the
 * player gives. `onCreate` stores what `decide` returns in `offer_`, and `close` and
 * `unlockFigure` act on that stored offer rather than on the parameter. Both share `done_`:
 * whichever runs first sets it, and later taps do nothing.
 */
#include "game/menus/SceneEnough.hpp"

#include <cmath>

#include "engine/Engine.hpp"
#include "game/menus/CharacterUnlock.hpp"
#include "game/shell/Audios.hpp"
#include "game/shell/GrpTop.hpp"
#include "game/shell/Localization.hpp"
#include "game/shell/MenuServices.hpp"
#include "game/shell/Registry.hpp"
#include "game/shell/Scenes.hpp"
#include "game/shell/ServiceParams.hpp"
#include "game/shell/Stashling.hpp"
#include "game/shell/Wallet.hpp"
#include "game/shell/ui/MenuWidgets.hpp"

namespace game {

namespace {

constexpr double kMessageSize = 28;
// The message's box is this much narrower than the panel; it sits a little above the centre so
// that the confirm button fits below it.
constexpr double kMessageInset = 120;
constexpr double kMessageDy = -30;
constexpr double kConfirmFromBottom = 70;

}  // namespace

SceneEnough::Offer SceneEnough::decide(const engine::Value& num, double coins, const engine::Value& fingure,
                                       bool isChina) {
  Offer offer;
  const char* short_ = isChina ? "less_coin" : "more_coin";
  if (num.isNumber()) {
    const double k = num.asNumber();
    // A number with a fraction is no character: 2.5 differs from its floor 2, so the price becomes
    // -1 and the message is the one for too few coins. A balance equal to the price is enough:
    // with a price of 500, 500 coins give the unlock offer and 499 do not.
    const double price = k == std::floor(k) ? unlockPrice(fingure, int(k)) : -1;
    if (price >= 0 && coins >= price) {
      offer.message = "unlock";
      offer.unlock = int(k);
    } else {
      offer.message = short_;
    }
  } else if (num.isNil()) {
    offer.message = "more_feature";
    offer.fromRevive = true;
  } else {
    offer.message = short_;
  }
  return offer;
}

void SceneEnough::onCreate(engine::Group& view, const engine::Value& params) {
  engine::Engine& e = r_.engine;
  engine::Display& d = e.display();
  // Cleared on creation, or the answer given to an earlier popup would block both buttons of this
  // one.
  done_ = false;
  static const engine::Value none;
  const double coins = Wallet::balanceOf(r_.game);
  offer_ = decide(params.get("Num"), coins, r_.Fingure ? r_.Fingure->fields() : none, r_.RE.isChina);

  const engine::SheetRef image = r_.ui_Image ? r_.ui_Image : d.sheet("Player/ui_image.png");
  const double cx = e.contentWidth() / 2.0, cy = e.contentHeight() / 2.0;
  auto panel = d.newImage(view, image, "popup_bg");
  panel->x = cx;
  panel->y = cy;
  const double halfW = panel->width / 2, halfH = panel->height / 2;

  const std::string message = r_.language ? r_.language->text(offer_.message) : std::string();
  auto text = newGameText(r_, view, message, cx, cy + kMessageDy, kMessageSize + r_.ChangeFontSize,
                          panel->width - kMessageInset);
  text->setFillColor(0.36, 0.22, 0.12);

  // Centred on the panel's top right corner, so the button overhangs the panel by half its size.
  FrameButton closeButton = FrameButton::at(image, "enoughno", cx + halfW, cy - halfH);
  closeButton.onTap = [this](const engine::TapEvent&) { close(); };
  close_ = newFrameButton(r_, view, std::move(closeButton));
  // Without an unlock to offer there is no confirm button, and `confirm_` stays empty.
  if (offer_.unlock) {
    FrameButton confirm = FrameButton::at(image, "btn_engok", cx, cy + halfH - kConfirmFromBottom);
    confirm.onTap = [this](const engine::TapEvent&) { unlockFigure(); };
    confirm_ = newFrameButton(r_, view, std::move(confirm));
  }
}

void SceneEnough::close() {
  if (done_) return;
  done_ = true;
  if (r_.music) r_.music->ui_correct();
  if (offer_.fromRevive) {
    r_.s->Revive();
  } else {
    r_.s->continue_();
  }
}

void SceneEnough::unlockFigure() {
  if (done_ || !offer_.unlock) return;
  // Set before the purchase, so a second tap on confirm cannot pay twice and a tap on close cannot
  // leave by another way.
  done_ = true;
  if (r_.music) r_.music->ui_correct();
  const int k = *offer_.unlock;
  if (!r_.game || !r_.Fingure) return;
  // The stored offer is not proof enough to take coins: the records are checked again here, and a
  // refusal leads back to the screen below.
  const UnlockRefusal refusal = unlockCharacter(r_.game->fields(), r_.Fingure->fields(), k);
  if (refusal != UnlockRefusal::None) {
    // The balance or the character changed since the offer was made: nothing is taken.
    r_.engine.log().line("[SceneEnough] unlock of character " + std::to_string(k) + " refused");
    r_.s->continue_();
    return;
  }
  // The character and its price are one change on disk: a cut never leaves one without the other.
  saveTogether({r_.Fingure, r_.game});
  const std::string achievement = characterAchievementName(k);
  if (r_.isLoggedToGC && !achievement.empty())
    unlockAchievement(r_, ServiceParams(r_.engine.services().settings()).achievementIds(achievement));
  r_.s->gotoScene(Scenes::SceneFigure);
  // The coins have just changed, so the top bar's figures are written again.
  if (r_.grpTop) r_.grpTop->setText();
}

void SceneEnough::onDestroy() {
  close_.reset();
  confirm_.reset();
}

}  // namespace game
