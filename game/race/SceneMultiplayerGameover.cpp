/*
 * Settles a finished race while its result screen is being created, then plays the outcome back in
 * timed stages. onCreate builds the screen, decides the winner, publishes, credits the run and
 * pays the prize, and only then pushes the panel, rows, strip and top bar away from their places.
 * startReveal, one timer tick later, brings them home and schedules payOut and revealLastStage,
 * which show amounts credited earlier. onExit cancels the managed timers as a whole, while the
 * plain ones carry owner(). The top bar is shared with other scenes, so onExit also puts it back.
 */
#include "game/race/SceneMultiplayerGameover.hpp"

#include <cmath>
#include <string>

#include "engine/Engine.hpp"
#include "game/race/Multiplayer.hpp"
#include "game/race/SceneMultiplayer.hpp"
#include "game/race/helper.hpp"
#include "game/run/Player.hpp"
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

namespace game::race {
namespace {

using engine::ReferencePoint;

// Where the reveal starts everything from.
constexpr double kPanelStartShift = 600;
constexpr double kRowStartShift = 400;
// Negative shifts: the strip waits to the left of its place and the top bar above its own.
// startReveal subtracts the strip's shift again to find its home.
constexpr double kStripStartShift = -500;
constexpr double kTopBarStartShift = -300;
constexpr double kSideInMs = 1000;
constexpr double kSlideMs = 500;
constexpr double kBadgeZoom = 3, kBadgeZoomMs = 250;
constexpr double kBobDepth = 5, kBobMs = 100;
constexpr int kCoinLoopChannel = 5;

// The panel's top right corner sits at the screen's right edge, this far down (of 640).
constexpr double kPanelTop = 83.0 / 640;
// The strip's top, as a share of the screen height.
constexpr double kStripTop = 0.18125;
constexpr double kButtonsY = 494.0 / 640;

// Layout in the panel's own space (its centre).
constexpr double kAircraftX = -120, kAircraftY = -125, kAircraftScale = 0.8;
constexpr double kNameY = -62;
constexpr double kSecondsRight = 40, kSecondsY = -112;
constexpr double kScoreRowY = 0, kCoinsRowY = 70, kBestY = 140;
// Both rows put their counting figure at this x, measured in the row's own group.
constexpr double kFigureX = 40;
constexpr double kSilverIconX = 120, kSilverX = 148, kSilverIconScale = 0.65;
// The badge stands in the panel's upper right corner, inside its rim.
constexpr double kBadgeX = 124, kBadgeY = -120, kBadgeScale = 0.5;

// The opponents on the strip, in the strip's space from its left edge.
constexpr double kFirstOpponentX = 105, kOpponentStep = 170, kFirstOpponentNudge = 5;
constexpr double kOpponentNameY = -95, kOpponentSecondsY = 85;

constexpr double kButtonLabelSize = 24, kButtonLabelOffset = 0;

}  // namespace

void SceneMultiplayerGameover::onCreate(engine::Group& view, const engine::Value&) {
  // These are cleared here because later code does not always overwrite them: payPrize leaves
  // paid_ alone on a loss, payOut sets badge_ only at its stage, and buildOpponents appends to
  // outMarks_.
  paid_ = 0;
  badge_ = "";
  outMarks_.clear();
  // Milliseconds become whole seconds, rounded down: 42999 gives 42. The same figure decides the
  // win, is published and is compared with the opponents' times.
  seconds_ = static_cast<int>(std::floor(r_.gameInformation.MultiplayerTime / 1000));
  // Worked out for a lost race as well; payPrize and payOut check won_ before using it. A stake of
  // 100 gives 400.
  prize_ = kPrizeFactor * r_.multiplayerMoney;

  engine::Display& display = r_.engine.display();
  newScreenBackground(r_, view, "Player/result_bg.png");
  buildButtons(view);
  buildPanel(view);
  strip_ = display.newGroup(view);
  auto strip = display.newImage(*strip_, "Player/kuang_resul.png");
  strip->setReferencePoint(ReferencePoint::TopLeft);
  strip->x = 0;
  strip->y = r_._H * kStripTop;

  // Must precede payPrize, which reads the won_ decided here.
  countRace();
  publish();
  buildOpponents(*strip_);
  credit_ = creditRun(r_);
  payPrize();
  // The race, its credit and its prize reach the disk together, beside the frames that follow.
  saveInBackground({r_.game});
  bestText_->setText(engine::formatNumber(credit_.best));
  buildBadge();

  // The run leaves right after this creation and cancels every managed item as it goes: the
  // managed parts of the reveal start with the next frame.
  setButtonsVisible(false);
  // The home is noted before the shift, since startReveal needs the unshifted x as its target.
  panelHomeX_ = panel_->x;
  panel_->x += kPanelStartShift;
  scoreRow_->x += kRowStartShift;
  coinsRow_->x += kRowStartShift;
  strip_->x += kStripStartShift;
  if (r_.grpTop) {
    if (engine::Group* bar = r_.grpTop->grp().get()) {
      // Remembered in a member because two places need it: startReveal slides the bar back to it,
      // and onExit restores it if the slide was cut short.
      topBarHomeY_ = bar->y;
      bar->y += kTopBarStartShift;
    }
  }
  r_.engine.plain().delay(
      0, [this] { startReveal(); }, owner());
  countResultScreen(r_);
}

// The race counts before anything else: the published figures already hold this race.
void SceneMultiplayerGameover::countRace() {
  // Without a race module there is nobody to compare with, and the race counts as won.
  won_ = r_.players ? r_.players->getWin(seconds_) : true;
  // won_ is already set at this point, so a missing game record skips the totals and the sound but
  // not the outcome.
  if (!r_.game) return;
  engine::Value& data = (*r_.game)["data"];
  if (won_) {
    data.set("winTimes", data.get("winTimes").asNumber() + 1);
    r_.music->success();
  } else {
    r_.music->fail();
  }
  data.set("allTimes", data.get("allTimes").asNumber() + 1);
}

void SceneMultiplayerGameover::publish() {
  if (!r_.players || !r_.game) {
    r_.engine.log().line("[SceneMultiplayerGameover]: no race module, the result is not published");
    return;
  }
  const engine::Value& data = (*r_.game)["data"];
  GameoverResult result;
  // Stays empty when no name is stored; the panel's fallback label is not published.
  result.name = storedPlayerName(r_);
  result.runMeters = static_cast<double>(r_.gameInformation.runAll);
  result.playerNum = static_cast<int>(data.get("player").asInt(1));
  result.winTimes = static_cast<int>(data.get("winTimes").asInt());
  result.allTimes = static_cast<int>(data.get("allTimes").asInt());
  result.onceTimer = seconds_;
  r_.players->gameover(result);
}

void SceneMultiplayerGameover::buildButtons(engine::Group& view) {
  const Localization* text = r_.language.get();
  // Shared recipe for the three buttons: x is a share of the screen width, so 150.0 / 960 lands at
  // 150 on a 960 wide screen. The action is moved into the tap handler, which plays the click
  // sound before running it.
  auto make = [&](const char* frame, const char* key, double x, std::function<void()> action) {
    FrameButton b = FrameButton::at(r_.other_image, frame, r_._W * x, r_._H * kButtonsY);
    b.label = text ? text->text(key) : std::string();
    b.labelSize = kButtonLabelSize;
    b.labelOffsetX = kButtonLabelOffset;
    b.onTap = [this, action = std::move(action)](const engine::TapEvent&) {
      r_.music->ui_correct();
      action();
    };
    return newFrameButton(r_, view, std::move(b));
  };
  // The multiplayer flag is cleared before the scene change, so the next scene starts without it.
  // Play again does the same, while more games stays on this screen and leaves the flag alone.
  menu_ = make("btn_menu", "menu", 150.0 / 960, [this] {
    r_.isMultiplayer = false;
    requestPlacement(r_, "click_menu");
    r_.s->gotoSceneWelcome(0);
  });
  moreGames_ =
      make("gameover_btn_moregame", "more_game", 460.0 / 960, [this] { requestPlacement(r_, "click_more_games"); });
  playAgain_ = make("btn_playagain", "playagain", 770.0 / 960, [this] {
    r_.isMultiplayer = false;
    requestPlacement(r_, "click_play_again");
    r_.s->gotoSceneMultiplayer();
  });
}

void SceneMultiplayerGameover::buildPanel(engine::Group& view) {
  engine::Display& display = r_.engine.display();
  const Localization* text = r_.language.get();
  const double size = 30 + r_.ChangeFontSize;
  panel_ = display.newGroup(view);
  engine::Group& panel = *panel_;
  auto frame = display.newImage(panel, "Player/scrores_result_M.png");
  // The frame picture is centred on the group's origin, so half its size is added or taken off to
  // place its edges. On a 960 wide screen a 400 wide frame puts the group at x 760 and its right
  // edge at 960.
  panel_->x = r_._W - frame->width / 2;
  panel_->y = r_._H * kPanelTop + frame->height / 2;

  if (r_.ui_game) {
    const int figure = r_.game ? static_cast<int>((*r_.game)["data"].get("player").asInt(1)) : 1;
    auto aircraft = display.newSprite(panel, r_.ui_game, Player::flightSequences(*r_.ui_game, figure));
    aircraft->x = kAircraftX;
    aircraft->y = kAircraftY;
    aircraft->xScale = aircraft->yScale = kAircraftScale;
    aircraft->setSequence("go");
    aircraft->play();
  }
  newGameText(r_, panel, storedPlayerName(r_).value_or(SceneMultiplayer::kNoNameLabel), kAircraftX, kNameY, size);
  // The number is anchored by its right edge and the unit by its left, 4 further on, so that extra
  // digits widen the number away from the unit.
  newGameText(r_, panel, std::to_string(seconds_), kSecondsRight, kSecondsY, 60 + r_.ChangeFontSize)
      ->setReferencePoint(ReferencePoint::CenterRight);
  newGameText(r_, panel, "s", kSecondsRight + 4, kSecondsY + 10, size)->setReferencePoint(ReferencePoint::CenterLeft);

  // Each row is a group of its own, so its picture and figures slide as one. Its home is x 0,
  // which is the target the reveal hands to slideIn.
  auto row = [&](const char* frameName, double y) {
    engine::Handle<engine::Group> g = display.newGroup(panel);
    g->y = y;
    display.newImage(*g, r_.wall_image, frameName);
    return g;
  };
  scoreRow_ = row("score_bg", kScoreRowY);
  score_ = CountingNumber(r_.engine, newGameText(r_, *scoreRow_, "0", kFigureX, 0, size), owner());
  coinsRow_ = row("coin_bg", kCoinsRowY);
  auto coins = newGameText(r_, *coinsRow_, "0", kFigureX, 0, size);
  coins_ = CountingNumber(r_.engine, coins, owner());
  auto silverIcon = display.newImage(*coinsRow_, r_.ui_game, "game_silver");
  silverIcon->x = kSilverIconX;
  silverIcon->scale(kSilverIconScale, kSilverIconScale);
  // The silver pieces are written once with their final count; only the score and the coins count
  // up.
  newGameText(r_, *coinsRow_, std::to_string(runFigures(r_.gameInformation).silverPieces), kSilverX, 0, size);

  newGameText(r_, panel, text ? text->text("best") : std::string(), -10, kBestY, 20 + r_.ChangeFontSize)
      ->setReferencePoint(ReferencePoint::CenterRight);
  // Filled in once the credit has kept the best score.
  bestText_ = newGameText(r_, panel, "0", 10, kBestY, size);
  bestText_->setReferencePoint(ReferencePoint::CenterLeft);
}

void SceneMultiplayerGameover::buildOpponents(engine::Group& strip) {
  if (!r_.players) return;
  engine::Display& display = r_.engine.display();
  const double centreY = r_._H * kStripTop + 150;
  int place = 0;
  for (const OpponentRef& rival : r_.players->nowGame) {
    // Empty slots are skipped before place goes up, so the opponents shown stand side by side
    // without gaps.
    if (!rival) continue;
    ++place;
    // Places 1, 2 and 3 land at x 110, 275 and 445; the first includes the extra nudge of 5.
    const double x = kFirstOpponentX + kOpponentStep * (place - 1) + (place == 1 ? kFirstOpponentNudge : 0);
    newGameText(r_, strip, rival->name, x, centreY + kOpponentNameY, 30 + r_.ChangeFontSize);
    if (r_.ui_game) {
      auto aircraft = display.newSprite(strip, r_.ui_game, Player::flightSequences(*r_.ui_game, rival->playerNum));
      aircraft->x = x;
      aircraft->y = centreY;
      aircraft->setSequence("go");
      aircraft->play();
    }
    // Only a strictly longer time reads as still running. With the player at 42 seconds, an
    // opponent at 43 is running, while one at 42 gets a time and an out mark.
    if (rival->seconds() > seconds_) {
      auto running = newGameText(r_, strip, "Running", x, centreY + kOpponentSecondsY, 20 + r_.ChangeFontSize);
      running->setFillColor(1, 0.85, 0.1);
      continue;
    }
    newGameText(r_, strip, engine::formatNumber(rival->seconds()) + "  S", x, centreY + kOpponentSecondsY,
                30 + r_.ChangeFontSize);
    auto out = display.newImage(strip, r_.wall_image, "out");
    out->x = x;
    out->y = centreY;
    out->isVisible = false;
    outMarks_.push_back(out);
    // The delay follows the place on the strip, not the number of marks so far: an opponent at
    // place 3 is marked after 1500 ms even if the first two are still running. It uses the plain
    // timers because it is scheduled during creation, when managed items are about to be
    // cancelled.
    r_.engine.plain().delay(
        kOutMarkStepMs * place,
        [out] {
          if (engine::Image* mark = out.get()) mark->isVisible = true;
        },
        owner());
  }
}

void SceneMultiplayerGameover::buildBadge() {
  ButtonOptions o;
  // The button's two pictures serve as the two faces of the badge: default for a win, over for a
  // loss. payOut shows one and hides the other, and the group stays hidden until revealLastStage.
  o.defaultSrc = Picture::frame(r_.wall_image, "win");
  o.overSrc = Picture::frame(r_.wall_image, "lose");
  o.parent = panel_.get();
  o.x = kBadgeX;
  o.y = kBadgeY;
  badgeImage_ = r_.ui->newImage(std::move(o));
  badgeImage_->group->xScale = badgeImage_->group->yScale = kBadgeScale;
  badgeImage_->group->isVisible = false;
}

void SceneMultiplayerGameover::startReveal() {
  engine::TimerManager& managed = r_.engine.managed();
  // These tweens have no owner; they end early through the cancelAll in onExit.
  auto slide = [&](engine::Handle<engine::Node> target, engine::TweenTo to, double delay, double time,
                   engine::Easing easing) {
    engine::TweenSpec spec;
    spec.target = std::move(target);
    spec.to = to;
    spec.delay = delay;
    spec.time = time;
    spec.easing = easing;
    managed.tween(std::move(spec));
  };
  engine::TweenTo stripHome, panelHome, barHome;
  // The strip still stands at its shifted x here, so taking off -500 gives back its home. This
  // must be worked out before its tween starts.
  stripHome.x = strip_->x - kStripStartShift;
  panelHome.x = panelHomeX_;
  barHome.y = topBarHomeY_;
  if (r_.grpTop) slide(r_.grpTop->grp(), barHome, 0, kSideInMs, engine::Easing::Linear);
  slide(strip_, stripHome, 0, kSideInMs, engine::Easing::Linear);
  // Starts at 1000 ms and lasts 500, so the panel arrives just as payOut runs at 1500.
  slide(panel_, panelHome, kPanelInAtMs, kSlideMs, engine::Easing::OutQuad);
  managed.timer(
      kPayoutMs, [this](engine::TimerHandle, int) { payOut(); }, 1, {}, owner());
  // The top bar counts to the credited balance (its count is managed as well); the prize comes in
  // with its own stage.
  if (r_.grpTop) r_.grpTop->setText(paid_);

  engine::TimerManager& plain = r_.engine.plain();
  // The rows and the last stage follow at 1500, 2000 and 2500 ms. A slide takes 500 ms, so each
  // stage begins as the previous slide ends.
  plain.delay(
      kScoreRowInAtMs, [this] { slideIn(scoreRow_, 0, kSlideMs); }, owner());
  plain.delay(
      kCoinsRowInAtMs,
      [this] {
        // The score starts counting only now, when its own row has finished sliding in.
        score_.countTo(static_cast<double>(credit_.figures.score));
        r_.music->gameover_coin();
        slideIn(coinsRow_, 0, kSlideMs);
      },
      owner());
  plain.delay(
      kLastStageAtMs, [this] { revealLastStage(); }, owner());
}

void SceneMultiplayerGameover::revealLastStage() {
  // Counts by an amount rather than to one, because a win has already counted the prize into this
  // figure: 400 and then 250 coins make 650.
  coins_.countBy(static_cast<double>(credit_.figures.wholeCoins));
  // onDestroy stops this channel too, for a scene that goes before this stage.
  r_.engine.audio().stop(kCoinLoopChannel);
  if (r_.grpTop) r_.grpTop->setText();
  r_.music->success();
  if (engine::Group* badge = badgeImage_ ? badgeImage_->group.get() : nullptr) {
    badge->isVisible = true;
    // The badge appears at 3 * 0.5 = 1.5 and shrinks to its resting scale of 0.5, like a stamp
    // coming down.
    badge->xScale = badge->yScale = kBadgeZoom * kBadgeScale;
    engine::TweenSpec zoom;
    zoom.target = badgeImage_->group;
    zoom.to.xScale = zoom.to.yScale = kBadgeScale;
    zoom.time = kBadgeZoomMs;
    zoom.owner = owner();
    zoom.onComplete = [this] {
      // The panel takes the stamp: down and back.
      engine::TweenSpec down;
      down.target = panel_;
      down.to.y = panel_->y + kBobDepth;
      down.time = kBobMs / 2;
      down.owner = owner();
      // The resting y is captured before the downward tween starts, so the way up ends exactly
      // there: 300 goes to 305 and back, 50 ms each way.
      down.onComplete = [this, home = panel_->y] {
        engine::TweenSpec up;
        up.target = panel_;
        up.to.y = home;
        up.time = kBobMs / 2;
        up.owner = owner();
        r_.engine.plain().tween(std::move(up));
      };
      r_.engine.plain().tween(std::move(down));
    };
    r_.engine.plain().tween(std::move(zoom));
  }
  // payOut normally shows the buttons 1000 ms earlier. That runs on a managed timer, so this plain
  // one brings them up even if managed items were cancelled.
  setButtonsVisible(true);
}

// The payout's stage: the badge takes its half; a win counts the prize in.
void SceneMultiplayerGameover::payOut() {
  ButtonRef& badge = badgeImage_;
  // Chosen while the badge's group is still hidden, so the change of face is not seen.
  if (engine::Node* half = badge ? badge->defaultPicture.get() : nullptr) half->isVisible = won_;
  if (engine::Node* half = badge ? badge->overPicture.get() : nullptr) half->isVisible = !won_;
  badge_ = won_ ? "win" : "lose";
  if (won_) {
    coins_.countBy(prize_);
    if (r_.grpTop) r_.grpTop->setText();
  }
  setButtonsVisible(true);
}

// A won race is paid with its credit, so that the prize is on disk before anything can end the
// app; the payout's stage only shows it coming in.
void SceneMultiplayerGameover::payPrize() {
  if (!won_ || !r_.game) return;
  // With 250 whole coins and a stake of 100, this pays 25 + 400 = 425. The sum is kept so that
  // startReveal can hand it to the top bar.
  paid_ = static_cast<double>(r_.gameInformation.wholeCoins() / 10) + prize_;
  Wallet::of(*r_.game).credit(paid_);
}

// The plain counterpart of the slide in startReveal. It needs an owner, because onExit cancels
// managed items only.
void SceneMultiplayerGameover::slideIn(engine::Handle<engine::Node> target, double x, double ms) {
  engine::TweenSpec spec;
  spec.target = std::move(target);
  spec.to.x = x;
  spec.time = ms;
  spec.easing = engine::Easing::OutQuad;
  spec.owner = owner();
  r_.engine.plain().tween(std::move(spec));
}

void SceneMultiplayerGameover::setButtonsVisible(bool visible) {
  for (const ButtonRef* b : {&menu_, &moreGames_, &playAgain_}) {
    // Tolerates a button that is not built or whose group is gone.
    if (*b && (*b)->group) (*b)->group->isVisible = visible;
  }
}

void SceneMultiplayerGameover::showTopBar() {
  if (!r_.grpTop) return;
  r_.grpTop->view();
  r_.grpTop->backView();
}

void SceneMultiplayerGameover::onEnter() {
  engine::SceneManager& scenes = r_.engine.scenes();
  if (!scenes.previousName().empty()) scenes.purgeScene(scenes.previousName());
  showTopBar();
  r_.music->gameover();
  requestPlacement(r_, "game_result");
  if (r_.RE.isIOS) showBanner(r_);
}

void SceneMultiplayerGameover::onExit() {
  // Comes before the bar is put back, or a slide still under way could move it again.
  r_.engine.managed().cancelAll();
  hideBanner(r_);
  // The top bar outlives the scene: it must not stay where the reveal left it.
  if (r_.grpTop) {
    if (engine::Group* bar = r_.grpTop->grp().get()) bar->y = topBarHomeY_;
  }
}

void SceneMultiplayerGameover::onDestroy() {
  r_.engine.audio().stop(kCoinLoopChannel);
  badgeImage_.reset();
  menu_.reset();
  moreGames_.reset();
  playAgain_.reset();
}

void SceneMultiplayerGameover::onOverlayShown(const std::string&) { hideBanner(r_); }

void SceneMultiplayerGameover::onOverlayHidden(const std::string&) {
  showTopBar();
  showBanner(r_);
}

bool SceneMultiplayerGameover::badgeShown() const {
  const engine::Group* badge = badgeImage_ ? badgeImage_->group.get() : nullptr;
  return badge && badge->isVisible;
}

int SceneMultiplayerGameover::outMarksShown() const {
  int n = 0;
  // A mark whose image is gone counts as not shown.
  for (const auto& mark : outMarks_) n += mark && mark->isVisible;
  return n;
}

bool SceneMultiplayerGameover::buttonsShown() const {
  // The menu button answers for all three, since setButtonsVisible switches them together.
  const engine::Group* menu = menu_ ? menu_->group.get() : nullptr;
  return menu && menu->isVisible;
}

}  // namespace game::race
