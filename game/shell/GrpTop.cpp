/*
 * Draws the top bar and animates its coin number. build creates the group and its parts, and the
 * other methods reach them through handles tested before use, so a part that does not exist is
 * passed over. setText compares the wallet with shown_, countTo turns the difference into timer
 * steps, and showCoins writes both shown_ and the text. Because shown_ follows the visible number,
 * an interrupted count can go on from it.
 */
#include "game/shell/GrpTop.hpp"

#include <cmath>
#include <cstdlib>

#include "engine/Engine.hpp"
#include "game/shell/Localization.hpp"
#include "game/shell/Registry.hpp"
#include "game/shell/Stashling.hpp"
#include "game/shell/Wallet.hpp"
#include "game/shell/ui/Ui.hpp"

namespace game {
namespace {

// With kStepMs at 10, the longest count takes about 300 ms, however large the difference.
constexpr int kMostSteps = 30;

double silver(Registry& r) { return r.game ? r.game->fields().get("data").get("silver").asNumber() : 0; }

}  // namespace

// A difference of 7 gives 7 steps of 1 and no remainder; 95 gives 30 steps of 3 and remainder 5;
// -95 gives 30 steps of -3 and remainder -5.
CountSteps countSteps(double difference) {
  const double sign = difference < 0 ? -1 : 1;
  if (std::abs(difference) < kMostSteps) {
    // A fraction of a coin, which whole balances never have, is left for the last step.
    const int steps = static_cast<int>(std::abs(difference));
    return {steps, sign, difference - steps * sign};
  }
  const double step = std::trunc(difference / kMostSteps);
  return {kMostSteps, step, difference - kMostSteps * step};
}

GrpTop::~GrpTop() {
  // The timer's callbacks capture this, so the count must end before the object does.
  r_.engine.managed().cancel(count_);
  if (engine::Group* group = group_.get()) group->removeSelf();
}

void GrpTop::build() {
  engine::Display& display = r_.engine.display();
  // A count still running would go on adding its old steps to the balance shown by the new bar.
  r_.engine.managed().cancel(count_);
  if (engine::Group* old = group_.get()) old->removeSelf();
  group_ = display.newGroup(display.layer(engine::Layer::Topbar));
  engine::Group& bar = *group_;

  auto top = display.newImage(bar, r_.ui_Image, "top");
  top->setReferencePoint(engine::ReferencePoint::TopCenter);
  top->x = r_._W * 0.5;
  top->y = 0;
  const double h = top->height;

  auto money = display.newImage(bar, r_.ui_Image, "money");
  money->x = r_._W - 166;
  money->y = 40;

  const double backX = r_._W * 80 / 960, backY = h * 0.5 - 15;
  ButtonOptions options;
  options.defaultSrc = Picture::frame(r_.other_image, "back");
  options.overSrc = Picture::frame(r_.other_image, "back");
  options.isScale = true;
  options.x = backX;
  options.y = backY;
  options.parent = &bar;
  // The handler is looked up at each press, so scenes can swap it at any time.
  options.onPress = [this](const ButtonEvent&) {
    if (onBack_) onBack_();
  };
  backButton_ = r_.ui->newButton(std::move(options));

  const std::string& font = r_.ChangeFont;
  engine::TextOptions label{r_.language ? r_.language->text("back") : std::string(), backX, backY, font,
                            34 + r_.ChangeFontSize};
  backLabel_ = display.newText(bar, label);

  coinRight_ = money->x + 55 + r_.ChangeFontOffsetX;
  // A fresh bar starts at the full balance, with no count towards it.
  shown_ = Wallet::balanceOf(r_.game);
  coinText_ = display.newText(
      bar, engine::TextOptions{"", coinRight_, h * 0.5 - 20 + r_.ChangeFontOffsetY, font, 40 + r_.ChangeFontSize});
  // The number is anchored at its right edge, so more digits extend it to the left.
  coinText_->setReferencePoint(engine::ReferencePoint::CenterRight);
  showCoins(shown_);

  silverText_ = display.newText(
      bar, engine::TextOptions{engine::formatNumber(silver(r_)), money->x + 120, h * 0.5 - 20, font, 40});
}

void GrpTop::view() {
  engine::Group* group = group_.get();
  if (!group) return;
  // This undoes backView, so a scene without a back button calls backView after view.
  if (engine::Group* button = backButton_ ? backButton_->group.get() : nullptr) button->isVisible = true;
  if (engine::Text* label = backLabel_.get()) label->isVisible = true;
  group->isVisible = true;
  group->toFront();
}

void GrpTop::hide() {
  if (engine::Group* group = group_.get()) group->isVisible = false;
}

void GrpTop::back(std::function<void()> handler) { onBack_ = std::move(handler); }

void GrpTop::backView() {
  if (engine::Group* button = backButton_ ? backButton_->group.get() : nullptr) button->isVisible = false;
  if (engine::Text* label = backLabel_.get()) label->isVisible = false;
}

void GrpTop::setText(double notShownYet) {
  // With a balance of 500 and 50 not shown yet, the count goes to 450; a later call without the
  // argument counts the last 50.
  const double coins = Wallet::balanceOf(r_.game) - notShownYet;
  if (coins != shown_) countTo(coins);
  if (engine::Text* text = silverText_.get()) text->setText(engine::formatNumber(silver(r_)));
}

bool GrpTop::counting() const { return r_.engine.managed().alive(count_); }

// A running count stops where it is, and the new one starts from the number shown.
void GrpTop::countTo(double target) {
  engine::TimerManager& managed = r_.engine.managed();
  managed.cancel(count_);
  count_ = {};
  const CountSteps steps = countSteps(target - shown_);
  // A difference below one coin has no step to animate, so it is shown at once without a timer.
  if (steps.steps == 0) {
    showCoins(shown_ + steps.remainder);
    return;
  }
  // The steps are whole numbers, and the remainder added at the end brings the number to the
  // target.
  count_ = managed.timer(
      kStepMs, [this, step = steps.step](engine::TimerHandle, int) { showCoins(shown_ + step); }, steps.steps,
      [this, remainder = steps.remainder] { showCoins(shown_ + remainder); });
}

void GrpTop::showCoins(double coins) {
  shown_ = coins;
  if (engine::Text* text = coinText_.get()) {
    text->setText(engine::formatNumber(coins));
    text->x = coinRight_;
  }
}

}  // namespace game
