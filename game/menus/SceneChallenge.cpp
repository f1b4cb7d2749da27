/*
 * Lets the player build a stake and a distance by taps, turns them into contract terms and starts
 * the challenge run with those terms. `step_` drives it: the panel, OK and play handlers first
 * check that their step is current, so a late tap on a hidden or sliding control changes nothing.
 * The amounts have no fields of their own; they live in the two amount buttons' labels, written by
 * `setAmount` and read back by `stake()` and `distance()`. Each step forward or back swaps the
 * visible controls, slides the buttons and card through `moveX`, and shows or hides the card's
 * plates. No coins are taken until `play()`.
 */
#include "game/menus/SceneChallenge.hpp"

#include <string>

#include "engine/Engine.hpp"
#include "game/menus/ChallengeTerms.hpp"
#include "game/menus/ResultsBoard.hpp"
#include "game/shell/Audios.hpp"
#include "game/shell/GrpTop.hpp"
#include "game/shell/Localization.hpp"
#include "game/shell/MenuServices.hpp"
#include "game/shell/Registry.hpp"
#include "game/shell/Scenes.hpp"
#include "game/shell/Stashling.hpp"
#include "game/shell/Wallet.hpp"
#include "game/shell/ui/MenuWidgets.hpp"
#include "game/shell/ui/Ui.hpp"

namespace game {
namespace {

// Used by both panels, for coins and for metres. Each value also begins a picture frame's name
// (100 with "coins"), so a changed value needs matching frames.
constexpr double kSteps[3] = {100, 500, 1000};
// Layout: the amount buttons and the play button in a column on the left, the panels beside
// the amount buttons, the card on the right; heights from the content's middle, so that taller
// screens keep the column centred.
constexpr double kStakeDy = 0, kDistanceDy = 130, kPlayDy = 255;
// Each step panel lies in the left column under its amount button (the distance button is hidden
// while the stake panel shows), so neither covers the card; the card keeps to the right edge.
constexpr double kPanelX = 225, kStakePanelDy = 135, kDistancePanelDy = 258;
constexpr double kPanelStepY = -26, kPanelStepDx = 138, kPanelOkY = 28;
// The card's x is measured from the right edge: at width 960 its home is 960 - 270 = 690.
constexpr double kCardFromRight = 270, kCardDy = 45;
constexpr double kAmountLabelSize = 30, kAmountLabelDy = 20;
constexpr double kOkLabelSize = 20, kPlayLabelSize = 24;

// What an amount button's label holds: no label, or one that is not a number, counts 0.
double labelAmount(const ButtonRef& button) {
  const engine::Text* label = button ? button->text.get() : nullptr;
  double amount = 0;
  if (!label || !engine::readsAsNumber(label->text(), &amount)) return 0;
  return amount;
}

// A null node is skipped, so callers can pass a handle's `get()` untested.
void setShown(engine::Node* node, bool shown) {
  if (node) node->isVisible = shown;
}

void setShown(const ButtonRef& button, bool shown) { setShown(button ? button->group.get() : nullptr, shown); }

}  // namespace

void SceneChallenge::onCreate(engine::Group& view, const engine::Value&) {
  step_ = Step::Stake;
  newScreenBackground(r_, view, "Player/bg_first.png");

  // Kept in a field because the card leaves this place when the terms are ready and has to come
  // back to it. At width 960 it moves between 690 and 670.
  cardHomeX_ = r_._W - kCardFromRight;
  card_.build(r_, view, cardHomeX_, r_._H / 2 + kCardDy);
  buildAmountButtons(view);
  stakePanel_ = buildPanel(view, "coinsbg", "coins", r_._H / 2 + kStakePanelDy, &SceneChallenge::addStake,
                           &SceneChallenge::confirmStake);
  distancePanel_ = buildPanel(view, "metersbg", "meters", r_._H / 2 + kDistancePanelDy, &SceneChallenge::addDistance,
                              &SceneChallenge::confirmDistance);
  setShown(distancePanel_.group.get(), false);
  buildPlayButton(view);
  showTopBar();
}

void SceneChallenge::buildAmountButtons(engine::Group& view) {
  auto make = [&](const char* frame, double x, double y, void (SceneChallenge::*onTap)()) {
    ButtonOptions o;
    o.defaultSrc = Picture::frame(r_.other_image, frame);
    o.overSrc = Picture::frame(r_.other_image, frame);
    o.size = kAmountLabelSize + r_.ChangeFontSize;
    o.font = r_.ChangeFont;
    o.offset = {0, kAmountLabelDy};
    o.x = x;
    o.y = y;
    o.parent = &view;
    // `onTap` is captured by value, since the tap comes long after `make` and its arguments are
    // gone.
    o.onTap = [this, onTap](const engine::TapEvent&) { (this->*onTap)(); };
    return r_.ui->newButton(std::move(o));
  };
  // At width 960 the button is built at x 138, but stepping back from a later step brings it to
  // 132.
  stakeButton_ = make("btn_coins", r_._W * kStakeBuiltX, r_._H / 2 + kStakeDy, &SceneChallenge::onStakeButton);
  distanceButton_ = make("btn_meters", r_._W * kLeftX, r_._H / 2 + kDistanceDy, &SceneChallenge::onDistanceButton);
  setShown(distanceButton_, false);
}

// Builds either panel; the two member pointers decide which amount its buttons change and confirm.
// The panel comes back visible, so the caller hides the one that has to wait.
SceneChallenge::Panel SceneChallenge::buildPanel(engine::Group& view, const char* background, const char* unit,
                                                 double y, void (SceneChallenge::*onStep)(double),
                                                 void (SceneChallenge::*onOk)()) {
  engine::Display& display = r_.engine.display();
  Panel panel;
  panel.group = display.newGroup(view);
  panel.group->x = kPanelX;
  panel.group->y = y;
  display.newImage(*panel.group, r_.ui_Image, background);
  for (int i = 0; i < 3; ++i) {
    const double amount = kSteps[i];
    const std::string frame = engine::formatNumber(amount) + unit;
    // Positions are relative to the panel's group: the three buttons stand at x -138, 0 and 138.
    FrameButton b = FrameButton::at(r_.ui_Image, frame, (i - 1) * kPanelStepDx, kPanelStepY);
    b.onRelease = [this, onStep, amount](const ButtonEvent&) { (this->*onStep)(amount); };
    panel.steps[i] = newFrameButton(r_, *panel.group, std::move(b));
  }
  ButtonOptions ok;
  ok.defaultSrc = Picture::frame(r_.other_image, "ok");
  ok.overSrc = Picture::frame(r_.other_image, "ok");
  ok.isScale = true;
  ok.text = r_.language->text("ok");
  ok.size = kOkLabelSize;
  ok.y = kPanelOkY;
  ok.parent = panel.group.get();
  ok.onRelease = [this, onOk](const ButtonEvent&) { (this->*onOk)(); };
  panel.ok = r_.ui->newButton(std::move(ok));
  return panel;
}

void SceneChallenge::buildPlayButton(engine::Group& view) {
  ButtonOptions o;
  o.defaultSrc = Picture::frame(r_.other_image, "btn_play");
  o.overSrc = Picture::frame(r_.other_image, "btn_play");
  o.isScale = true;
  o.text = r_.language->text("play");
  o.size = kPlayLabelSize;
  o.x = r_._W * kBesideCardX;
  o.y = r_._H / 2 + kPlayDy;
  o.parent = &view;
  o.onRelease = [this](const ButtonEvent&) { play(); };
  play_ = r_.ui->newButton(std::move(o));
  setShown(play_, false);
}

double SceneChallenge::stake() const { return labelAmount(stakeButton_); }
double SceneChallenge::distance() const { return labelAmount(distanceButton_); }

// The label is the stored amount, so the text written here has to stay readable as a number;
// otherwise the next read counts it as 0.
void SceneChallenge::setAmount(const ButtonRef& button, double amount) {
  if (button) button->setText(engine::formatNumber(amount));
}

void SceneChallenge::moveX(engine::Handle<engine::Node> target, engine::TweenHandle& running, double x, double time,
                           std::function<void()> then) {
  // A newer move of the same thing wins over one still under way.
  engine::TimerManager& plain = r_.engine.plain();
  plain.cancel(running);
  engine::TweenSpec spec = engine::tweenSpec(std::move(target), xTo(x), time);
  spec.owner = owner();
  spec.onComplete = std::move(then);
  // `running` refers to the caller's handle field, so a later move, or `backToStake`, can cancel
  // this one.
  running = plain.tween(std::move(spec));
}

void SceneChallenge::addStake(double coins) {
  if (step_ != Step::Stake) return;
  // The whole new stake is tested, not just the step: with 500 set, tapping 1000 asks for 1500
  // coins. A refusal leaves the label as it was.
  if (!r_.game || !Wallet::of(*r_.game).canAfford(stake() + coins)) {
    r_.s->gotoSceneEnough(engine::Value("stake"));
    r_.music->ui_incorrect();
    return;
  }
  r_.music->ui_correct();
  setAmount(stakeButton_, stake() + coins);
}

void SceneChallenge::confirmStake() {
  if (step_ != Step::Stake) return;
  if (stake() <= 0) {
    r_.music->ui_incorrect();
    return;
  }
  r_.music->ui_correct();
  step_ = Step::Distance;
  moveX(stakeButton_->group, stakeMove_, r_._W * kBesideCardX, kStakeMoveMs);
  setShown(stakePanel_.group.get(), false);
  setShown(distancePanel_.group.get(), true);
  setShown(distanceButton_, true);
  card_.show(ContractCard::Plate::Stake, stake());
}

// Metres cost nothing, so there is no check against the wallet as there is for the stake.
void SceneChallenge::addDistance(double metres) {
  if (step_ != Step::Distance) return;
  r_.music->ui_correct();
  setAmount(distanceButton_, distance() + metres);
}

void SceneChallenge::confirmDistance() {
  if (step_ != Step::Distance) return;
  if (distance() <= 0) {
    r_.music->ui_incorrect();
    return;
  }
  r_.music->ui_correct();
  step_ = Step::Ready;
  setShown(distancePanel_.group.get(), false);
  moveX(distanceButton_->group, distanceMove_, r_._W * kBesideCardX, kMoveMs);
  moveX(card_.group, cardMove_, cardHomeX_ - r_._W * kCardShift, kMoveMs);
  setShown(play_, true);
  // In the Ready step neither amount can change without stepping back, so `play()` makes its terms
  // from the same two numbers the card shows here.
  const ChallengeTerms terms = ChallengeTerms::make(stake(), distance());
  card_.show(ContractCard::Plate::Distance, terms.distance);
  card_.show(ContractCard::Plate::Odds, terms.odds);
  card_.show(ContractCard::Plate::Payout, terms.payout);
}

void SceneChallenge::onStakeButton() {
  r_.music->ui_correct();
  // From Ready this goes straight back to the stake, passing over the distance step. In the Stake
  // step the tap only makes its sound.
  if (step_ == Step::Distance || step_ == Step::Ready) backToStake();
}

void SceneChallenge::onDistanceButton() {
  r_.music->ui_correct();
  if (step_ == Step::Ready) backToDistance();
}

void SceneChallenge::backToStake() {
  step_ = Step::Stake;
  setShown(play_, false);
  setAmount(stakeButton_, 0);
  setAmount(distanceButton_, 0);
  // The stake panel returns only when the slide has ended.
  moveX(stakeButton_->group, stakeMove_, r_._W * kLeftX, kMoveMs, [this] { setShown(stakePanel_.group.get(), true); });
  // A slide started by `backToDistance` may still be under way if both buttons are tapped within
  // 300 ms. Left running, it would go on moving the button placed by hand below and end by showing
  // the distance panel during the stake step.
  r_.engine.plain().cancel(distanceMove_);
  setShown(distanceButton_, false);
  distanceButton_->group->x = r_._W * kLeftX;
  for (auto plate : {ContractCard::Plate::Stake, ContractCard::Plate::Distance, ContractCard::Plate::Odds,
                     ContractCard::Plate::Payout}) {
    card_.hide(plate);
  }
  setShown(distancePanel_.group.get(), false);
  moveX(card_.group, cardMove_, cardHomeX_, kMoveMs);
}

// The stake survives this step back: its label, its plate on the card and its button's place are
// left alone.
void SceneChallenge::backToDistance() {
  step_ = Step::Distance;
  setShown(play_, false);
  setAmount(distanceButton_, 0);
  moveX(distanceButton_->group, distanceMove_, r_._W * kLeftX, kMoveMs,
        [this] { setShown(distancePanel_.group.get(), true); });
  moveX(card_.group, cardMove_, cardHomeX_, kMoveMs);
  for (auto plate : {ContractCard::Plate::Distance, ContractCard::Plate::Odds, ContractCard::Plate::Payout}) {
    card_.hide(plate);
  }
}

void SceneChallenge::play() {
  if (step_ != Step::Ready) return;
  // Set before anything else, so a second tap on Play cannot start the run or take the stake
  // twice.
  step_ = Step::Started;
  r_.music->ui_correct();
  const ChallengeTerms terms = ChallengeTerms::make(stake(), distance());
  r_.s->gotoSceneGame(terms.toValue());
  if (r_.game && Wallet::of(*r_.game).spend(terms.stake)) {
    // On disk at once, so that leaving the app during the run does not hand the stake back.
    saveInBackground({r_.game});
  }
  if (r_.grpTop) r_.grpTop->setText();
}

void SceneChallenge::showTopBar() {
  if (!r_.grpTop) return;
  r_.grpTop->view();
  r_.grpTop->back([this] {
    // Until Play is pressed no coins have been spent, so leaving from here has nothing to give
    // back.
    r_.music->ui_correct();
    r_.s->gotoSceneWelcome();
  });
}

void SceneChallenge::onEnter() {
  engine::SceneManager& scenes = r_.engine.scenes();
  // Purged here and not in `onCreate`, where the scene being left is still the current one. The
  // name is empty when no scene came before.
  if (!scenes.previousName().empty()) scenes.purgeScene(scenes.previousName());
  // The screen left behind has cancelled its counts by now, the top bar's among them.
  if (r_.grpTop) r_.grpTop->setText();
  showBanner(r_);
}

void SceneChallenge::onExit() { hideBanner(r_); }

// The banner shows only while this screen is in front: it goes under an overlay and on exit, and
// returns on entry and when the overlay closes.
void SceneChallenge::onOverlayShown(const std::string&) { hideBanner(r_); }

void SceneChallenge::onOverlayHidden(const std::string&) {
  showTopBar();
  showBanner(r_);
}

}  // namespace game
